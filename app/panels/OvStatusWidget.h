#pragma once

#include <QStringList>
#include <QWidget>

class QLabel;

// The status-bar read-out: the name of the object under the cursor, and the cursor's
// window and world coordinates.
class OvStatusWidget : public QWidget
{
    Q_OBJECT

public:
    explicit OvStatusWidget(QWidget* parent = nullptr);

    // One to three texts, in label order; any other count changes nothing.
    void SetTexts(const QStringList& texts);
    QStringList GetTexts() const;

private:
    QLabel* m_pLabels[3];
};
