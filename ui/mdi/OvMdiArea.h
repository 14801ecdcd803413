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

protected:
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* object, QEvent* event) override;

protected slots:
    void slotSubWindowActivated(QMdiSubWindow* window);

private:
    int tabCount() const;
    void activateFrontWindow();
};
