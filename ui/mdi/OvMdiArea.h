#pragma once

#include <QMdiArea>

// The tabbed central area of the main window, its windows all maximised; it announces
// which view became active.
class OvMdiArea : public QMdiArea
{
    Q_OBJECT

public:
    explicit OvMdiArea(QWidget* parent = nullptr);

public slots:
    virtual bool HandleHelper();

protected slots:
    void slotSubWindowActivated(QMdiSubWindow* window);
};
