#pragma once

#include <QColor>
#include <QFrame>

// One cell of the colour palette; its colour is the Window brush of its palette.
class OvColorCell : public QFrame
{
    Q_OBJECT

public:
    explicit OvColorCell(QWidget* parent = nullptr);

signals:
    void SigColorSelected(const QColor& cr);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    // Empty: a cell changes its look only when the pointer leaves.
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
};
