#pragma once

#include <QDialog>

class QBoxLayout;
class QHBoxLayout;
class QPushButton;
class QShowEvent;
class QVBoxLayout;

// A dialog with a body above a row of OK, Cancel, Apply and Help buttons. OK
// applies and closes only when applying succeeded; Apply applies and stays.
class OvBaseDialog : public QDialog
{
    Q_OBJECT

public:
    explicit OvBaseDialog(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    QVBoxLayout* GetWidgetLayout();
    QBoxLayout* GetButtonLayout();

    virtual void SetApplyVisible(bool visible);
    virtual void SetCancelVisible(bool visible);
    virtual void SetHelpVisible(bool visible);
    virtual void SetOkVisible(bool visible);

    void SetButtonWidth(int width);
    void SetButtonWidth(QPushButton* button);
    // Makes Enter press apply while it is shown, else ok. Left to itself a dialog makes its
    // first button the default, shown or not, or the first after the focus (a page's colour
    // selector or Restore button), and Enter in a field would press that, or nothing,
    // instead of telling of a refused text.
    static void KeepDefaultShown(QPushButton* apply, QPushButton* ok);
    void SetButtonsSameWidth();

public slots:
    virtual bool HandleHelper();

protected slots:
    void accept() override;
    virtual bool OnApply();
    virtual void OnHelp();

protected:
    void showEvent(QShowEvent* event) override;

    QPushButton* m_pBtnApply;
    QPushButton* m_pBtnOk;
    QPushButton* m_pBtnCancel;
    QPushButton* m_pBtnHelp;
    QVBoxLayout* m_pWidgetLayout;
    QHBoxLayout* m_pButtonLayout;
};
