/*
 * Gives dialogs a common button row and a shared apply-then-close flow. OK runs accept, which
 * calls OnApply and closes the dialog if that returns true; Apply calls OnApply and ignores its
 * result. Both stop beforehand when OvNumberField::FocusRefused returns true. Button widths are
 * levelled on each show, because they depend on which buttons are visible by then.
 */
#include "OvBaseDialog.h"

#include "OvImageResource.h"
#include "OvNumberField.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

OvBaseDialog::OvBaseDialog(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setSizeGripEnabled(true);

    m_pWidgetLayout = new QVBoxLayout(this);
    m_pWidgetLayout->setAlignment(Qt::AlignBottom);

    m_pButtonLayout = new QHBoxLayout;
    m_pButtonLayout->addStretch(120);

    m_pBtnApply = new QPushButton(tr("Apply"), this);
    m_pBtnOk = new QPushButton(tr("OK"), this);
    m_pBtnCancel = new QPushButton(tr("Cancel"), this);
    m_pBtnHelp = new QPushButton(tr("Help"), this);

    // This order, not the order of creation, is the order on screen.
    const struct
    {
        QPushButton* button;
        const char* icon;
    } row[] = {{m_pBtnOk, "orve_ok"}, {m_pBtnCancel, "orve_cancel"}, {m_pBtnApply, "orve_apply"},
               {m_pBtnHelp, "orve_help"}};
    for (const auto& entry : row) {
        m_pButtonLayout->addWidget(entry.button, 10);
        // ClickFocus keeps the buttons out of the Tab chain, yet a click still takes the focus
        // from a field being edited before released is sent.
        entry.button->setFocusPolicy(Qt::ClickFocus);
        entry.button->setIcon(GetPngIcon(QLatin1String(entry.icon)));
    }

    connect(m_pBtnApply, &QPushButton::released, this, [this] {
        if (!OvNumberField::FocusRefused(this))
            OnApply();
    });
    connect(m_pBtnHelp, &QPushButton::released, this, &OvBaseDialog::OnHelp);
    connect(m_pBtnOk, &QPushButton::released, this, &OvBaseDialog::accept);
    connect(m_pBtnCancel, &QPushButton::released, this, &OvBaseDialog::reject);

    // Content that subclasses insert at position 0 later stands above this row.
    m_pWidgetLayout->insertLayout(0, m_pButtonLayout, 0);

    resize(QSize(300, 400).expandedTo(minimumSizeHint()));

    m_pBtnApply->setVisible(false);
    m_pBtnHelp->setVisible(false);
    m_pBtnOk->setVisible(true);
    m_pBtnCancel->setVisible(true);
    // Has to follow the visibility calls above, whose result it reads.
    KeepDefaultShown(m_pBtnApply, m_pBtnOk);
}

QVBoxLayout* OvBaseDialog::GetWidgetLayout()
{
    return m_pWidgetLayout;
}

QBoxLayout* OvBaseDialog::GetButtonLayout()
{
    return m_pButtonLayout;
}

void OvBaseDialog::SetApplyVisible(bool visible)
{
    m_pBtnApply->setVisible(visible);
    KeepDefaultShown(m_pBtnApply, m_pBtnOk);
}

void OvBaseDialog::SetCancelVisible(bool visible)
{
    m_pBtnCancel->setVisible(visible);
}

void OvBaseDialog::SetHelpVisible(bool visible)
{
    m_pBtnHelp->setVisible(visible);
}

void OvBaseDialog::SetOkVisible(bool visible)
{
    m_pBtnOk->setVisible(visible);
    KeepDefaultShown(m_pBtnApply, m_pBtnOk);
}

void OvBaseDialog::KeepDefaultShown(QPushButton* apply, QPushButton* ok)
{
    // isHidden reflects each button's own setting, whereas isVisible would be false for both until
    // the dialog is shown. Apply wins when both are shown; with both hidden, OK loses its default
    // state.
    QPushButton* button = !apply->isHidden() ? apply : ok;
    button->setDefault(!button->isHidden());
}

void OvBaseDialog::SetButtonWidth(int width)
{
    for (QPushButton* button : {m_pBtnApply, m_pBtnOk, m_pBtnCancel, m_pBtnHelp})
        button->setFixedWidth(width);
}

void OvBaseDialog::SetButtonWidth(QPushButton* button)
{
    if (!button)
        return;
    button->adjustSize();
    SetButtonWidth(button->width());
}

// Measures the visible buttons of the row and applies the widest to the four standard ones, hidden
// ones included: widths of 75 and 90 give 90. It needs a shown dialog, since before that no button
// counts as visible.
void OvBaseDialog::SetButtonsSameWidth()
{
    int width = 0;
    for (QPushButton* button : findChildren<QPushButton*>()) {
        if (m_pButtonLayout->indexOf(button) >= 0 && button->isVisible())
            width = std::max(width, button->width());
    }
    SetButtonWidth(width);
}

bool OvBaseDialog::HandleHelper()
{
    return false;
}

void OvBaseDialog::accept()
{
    if (OvNumberField::FocusRefused(this))
        return;
    // Keeps a second OK or Apply click from starting OnApply again if it runs an event loop of its
    // own, as a message box does.
    m_pBtnOk->setEnabled(false);
    m_pBtnApply->setEnabled(false);
    if (OnApply())
        QDialog::accept();
    // Done after success too, so a dialog object that is shown again has working buttons.
    m_pBtnOk->setEnabled(true);
    m_pBtnApply->setEnabled(true);
}

bool OvBaseDialog::OnApply()
{
    // True lets OK close a dialog that has nothing to apply.
    return true;
}

void OvBaseDialog::OnHelp()
{
}

void OvBaseDialog::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    SetButtonsSameWidth();
}
