#pragma once

#include <QDialog>

class QListWidget;
class QListWidgetItem;
class QPushButton;
class QStackedWidget;

// A dialog of pages: a column of page icons beside the page shown, and Apply, OK,
// Cancel and Help below. OK closes it only when Apply succeeds.
class OvConfigPropertiesBase : public QDialog
{
    Q_OBJECT

public:
    explicit OvConfigPropertiesBase(QWidget* parent = nullptr);
    ~OvConfigPropertiesBase() override;

    virtual void AddPage(QWidget* page, const QString& title, const QString& iconName);
    // Takes the page out of the stack; the widget itself stays a child of the dialog.
    virtual bool RemovePage(QWidget* page);
    virtual QString GetGeneralIconName() const;
    virtual QString GetColormapIconName() const;
    virtual bool HandleHelper();

    int GetPageCount() const;
    QWidget* GetPageWidget(int index) const;
    QWidget* GetCurrentPageWidget() const;
    QString GetPageTitle(int index) const;

public slots:
    void changePage(QListWidgetItem* current, QListWidgetItem* previous);
    void accept() override;
    virtual bool slotApply();
    virtual void slotOK();
    virtual void slotCancel();
    virtual void slotHelp();
    virtual void slotEnableApply(bool bEnable);
    virtual void slotEnableOK(bool bEnable);
    virtual void slotEnableCancel(bool bEnable);
    virtual void slotEnableHelp(bool bEnable);

protected:
    // The first resize widens a tall dialog to a height/width ratio of 0.9; later ones are left alone.
    void resizeEvent(QResizeEvent* event) override;

    void SetApplyVisible(bool on);
    void SetOkVisible(bool on);
    void SetCancelVisible(bool on);
    void SetHelpVisible(bool on);
    void ActivePage(int index);

    QListWidget* m_pPageList;
    QStackedWidget* m_pPageStack;
    QPushButton* m_pBtnApply;
    QPushButton* m_pBtnOK;
    QPushButton* m_pBtnCancel;
    QPushButton* m_pBtnHelp;
    bool m_bFirstResize = true;
};
