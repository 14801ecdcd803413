#pragma once

#include "OvBaseDialog.h"

class QIcon;
class QMoveEvent;
class QResizeEvent;
class QTabWidget;

// A dialog made of tabbed pages above the OK, Cancel and Apply buttons.
class OvSheetDialogBase : public OvBaseDialog
{
    Q_OBJECT

public:
    explicit OvSheetDialogBase(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    // Both return the new number of pages.
    int AddPage(QWidget* page, const QString& title);
    int AddPage(QWidget* page, const QIcon& icon, const QString& title);

    QTabWidget* GetTabWidget() const { return m_pTabWidget; }

protected slots:
    virtual void slotCurrentPageActived(int nIndex);

protected:
    void resizeEvent(QResizeEvent* event) override;
    // Empty: moving the dialog needs no relayout, unlike resizing.
    void moveEvent(QMoveEvent* event) override;

    QTabWidget* m_pTabWidget;
    bool m_bFirstResized;
};
