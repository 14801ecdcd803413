#pragma once

#include <QTableWidgetItem>

#include <memory>

class OvEventsLog;

// A cell of the events-log table that owns the entry of its row, so that removing the row frees the entry.
class OvEventsLogTableItem : public QTableWidgetItem
{
public:
    explicit OvEventsLogTableItem(const QString& text, const OvEventsLog* entry = nullptr);
    ~OvEventsLogTableItem() override;

    const OvEventsLog* GetEventsLog() const { return m_pEntry.get(); }

private:
    std::unique_ptr<const OvEventsLog> m_pEntry;
};
