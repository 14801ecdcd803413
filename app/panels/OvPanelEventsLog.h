#pragma once

#include <QPointer>
#include <QWidget>

class OvEventsLog;
class OvEventsLogManager;
class QTableWidget;

// The Events Log dock's panel: the entries of the project's events log, newest last,
// at most 500 (the oldest goes first). It owns the entries it shows.
class OvPanelEventsLog : public QWidget
{
    Q_OBJECT

public:
    explicit OvPanelEventsLog(QWidget* parent = nullptr);
    ~OvPanelEventsLog() override;

    // Empties the table and listens to the current project's events log.
    void ResetEventsLog();
    QTableWidget* GetTable() const { return m_pTable; }

    static constexpr int kMaxRows = 500;

public slots:
    void _slotEventsLog(const OvEventsLog* pEventsLog);

private:
    QTableWidget* m_pTable;
    // Kept per panel, so that a new panel listens too; it forgets a manager gone with its project.
    QPointer<OvEventsLogManager> m_pConnectedManager;
};
