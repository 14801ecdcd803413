/*
 * Supplies the frame for paged dialogs: an icon list that selects, a stack that shows, and the
 * four buttons. A page has the same index in the list and in the stack, and adding, removing and
 * switching all rely on that. Selection runs both ways through signals, so either side may start a
 * change. OK and accept both lead to slotOK, which closes the dialog only if the virtual slotApply
 * returns true.
 */
#include "OvConfigPropertiesBase.h"

#include "OvBaseDialog.h"
#include "OvImageResource.h"
#include "OvNumberField.h"

#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QResizeEvent>
#include <QStackedWidget>
#include <QVBoxLayout>

OvConfigPropertiesBase::OvConfigPropertiesBase(QWidget* parent) : QDialog(parent)
{
    m_pPageList = new QListWidget(this);
    m_pPageList->setObjectName(QStringLiteral("PageList"));
    m_pPageList->setViewMode(QListView::IconMode);
    m_pPageList->setIconSize(QSize(64, 64));
    m_pPageList->setMovement(QListView::Static);
    m_pPageList->setSpacing(12);
    m_pPageList->setMinimumWidth(96);
    m_pPageList->setMaximumWidth(96);

    m_pPageStack = new QStackedWidget(this);
    m_pPageStack->setObjectName(QStringLiteral("PageStack"));

    auto makeButton = [this](const QString& name, const QString& text, const QString& icon) {
        auto* button = new QPushButton(GetPngIcon(icon), text, this);
        button->setObjectName(name);
        return button;
    };
    m_pBtnApply = makeButton(QStringLiteral("BtnApply"), tr("&Apply"), QStringLiteral("orve_apply"));
    m_pBtnOK = makeButton(QStringLiteral("BtnOK"), tr("&OK"), QStringLiteral("orve_ok"));
    m_pBtnCancel = makeButton(QStringLiteral("BtnCancel"), tr("&Cancel"), QStringLiteral("orve_cancel"));
    m_pBtnHelp = makeButton(QStringLiteral("BtnHelp"), tr("&Help"), QStringLiteral("orve_help"));

    auto* pages = new QHBoxLayout;
    pages->addWidget(m_pPageList);
    pages->addWidget(m_pPageStack, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_pBtnApply);
    buttons->addWidget(m_pBtnOK);
    buttons->addWidget(m_pBtnCancel);
    buttons->addWidget(m_pBtnHelp);

    auto* main = new QVBoxLayout(this);
    main->addLayout(pages);
    main->addStretch(1);
    main->addSpacing(12);
    main->addLayout(buttons);

    m_pPageList->setCurrentRow(0);
    OvBaseDialog::KeepDefaultShown(m_pBtnApply, m_pBtnOK);

    // Apply has the same guard as slotOK: nothing is applied while the focused number field is
    // refused. The result of slotApply is not needed, as the dialog stays open either way.
    connect(m_pBtnApply, &QPushButton::clicked, this, [this] {
        if (!OvNumberField::FocusRefused(this))
            slotApply();
    });
    connect(m_pBtnOK, &QPushButton::clicked, this, &OvConfigPropertiesBase::slotOK);
    connect(m_pBtnCancel, &QPushButton::clicked, this, &OvConfigPropertiesBase::slotCancel);
    connect(m_pBtnHelp, &QPushButton::clicked, this, &OvConfigPropertiesBase::slotHelp);
    // This connection and the next form a loop that ends by itself: choosing row 2 sets stack
    // index 2, which sets row 2 again, and an unchanged row emits nothing.
    connect(m_pPageList, &QListWidget::currentItemChanged, this, &OvConfigPropertiesBase::changePage);
    // A page brought forward for a refused field shows as chosen in the list too.
    connect(m_pPageStack, &QStackedWidget::currentChanged, m_pPageList,
            QOverload<int>::of(&QListWidget::setCurrentRow));
}

OvConfigPropertiesBase::~OvConfigPropertiesBase() = default;

void OvConfigPropertiesBase::AddPage(QWidget* page, const QString& title, const QString& iconName)
{
    if (!page)
        return;
    // The item joins the list before the page joins the stack. The first page added makes the
    // stack emit currentChanged(0), and row 0 must exist by then to be selected.
    auto* item = new QListWidgetItem(GetPngIcon(iconName), title, m_pPageList);
    item->setTextAlignment(Qt::AlignHCenter);
    item->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
    m_pPageStack->addWidget(page);
}

bool OvConfigPropertiesBase::RemovePage(QWidget* page)
{
    // The index is read while the page is still in the stack, since it also names the list row to
    // drop.
    const int index = page ? m_pPageStack->indexOf(page) : -1;
    if (index < 0)
        return false;
    m_pPageStack->removeWidget(page);
    // takeItem hands the item over to the caller, so it has to be deleted here.
    delete m_pPageList->takeItem(index);
    return true;
}

QString OvConfigPropertiesBase::GetGeneralIconName() const
{
    return QStringLiteral("orve_general");
}

QString OvConfigPropertiesBase::GetColormapIconName() const
{
    return QStringLiteral("orve_colormap");
}

bool OvConfigPropertiesBase::HandleHelper()
{
    return false;
}

int OvConfigPropertiesBase::GetPageCount() const
{
    return m_pPageStack->count();
}

QWidget* OvConfigPropertiesBase::GetPageWidget(int index) const
{
    return m_pPageStack->widget(index);
}

QWidget* OvConfigPropertiesBase::GetCurrentPageWidget() const
{
    return m_pPageStack->currentWidget();
}

// Titles are kept only in the list items; an index out of range gives an empty string.
QString OvConfigPropertiesBase::GetPageTitle(int index) const
{
    QListWidgetItem* item = m_pPageList->item(index);
    return item ? item->text() : QString();
}

void OvConfigPropertiesBase::changePage(QListWidgetItem* current, QListWidgetItem* previous)
{
    // The current item is null when the list loses its selection; the previous one then decides
    // the page. With neither, the stack stays as it is.
    QListWidgetItem* item = current ? current : previous;
    if (item)
        m_pPageStack->setCurrentIndex(m_pPageList->row(item));
}

// Routes every accept, such as one from the keyboard, through slotOK so that none skips the apply.
// slotOK must therefore call QDialog::accept by its full name, or the two would call each other
// without end.
void OvConfigPropertiesBase::accept()
{
    slotOK();
}

// Returns false by default, so OK does not close a dialog whose class leaves this unchanged.
bool OvConfigPropertiesBase::slotApply()
{
    return false;
}

void OvConfigPropertiesBase::slotOK()
{
    if (OvNumberField::FocusRefused(this))
        return;
    // An apply may open a message box, which runs its own event loop; with both buttons disabled,
    // a second click cannot start another apply meanwhile.
    m_pBtnOK->setEnabled(false);
    m_pBtnApply->setEnabled(false);
    // A delete-on-close dialog is only scheduled for deletion here, so the buttons are still there.
    if (slotApply())
        QDialog::accept();
    m_pBtnOK->setEnabled(true);
    m_pBtnApply->setEnabled(true);
}

// Drops only what has not been applied; changes stored by an earlier Apply stay.
void OvConfigPropertiesBase::slotCancel()
{
    reject();
}

void OvConfigPropertiesBase::slotHelp()
{
}

void OvConfigPropertiesBase::slotEnableApply(bool bEnable)
{
    m_pBtnApply->setEnabled(bEnable);
}

void OvConfigPropertiesBase::slotEnableOK(bool bEnable)
{
    m_pBtnOK->setEnabled(bEnable);
}

void OvConfigPropertiesBase::slotEnableCancel(bool bEnable)
{
    m_pBtnCancel->setEnabled(bEnable);
}

void OvConfigPropertiesBase::slotEnableHelp(bool bEnable)
{
    m_pBtnHelp->setEnabled(bEnable);
}

void OvConfigPropertiesBase::resizeEvent(QResizeEvent* event)
{
    QDialog::resizeEvent(event);
    if (!m_bFirstResize)
        return;
    // Cleared before the resize below, which brings another resize event back into this method.
    m_bFirstResize = false;
    const int w = width();
    const int h = height();
    if (w <= 0)
        return;
    // For 400 x 600 the ratio is 1.5, so the width becomes int(400 * 1.5 / 0.9) = 666 and the
    // height stays 600. A width of zero has already returned, so the division is defined.
    const double ratio = double(h) / double(w);
    if (ratio > 0.9)
        resize(int(w * ratio / 0.9), h);
}

void OvConfigPropertiesBase::SetApplyVisible(bool on)
{
    m_pBtnApply->setVisible(on);
    // Apply and OK are passed on again whenever either is shown or hidden; Cancel and Help play no
    // part in that choice.
    OvBaseDialog::KeepDefaultShown(m_pBtnApply, m_pBtnOK);
}

void OvConfigPropertiesBase::SetOkVisible(bool on)
{
    m_pBtnOK->setVisible(on);
    OvBaseDialog::KeepDefaultShown(m_pBtnApply, m_pBtnOK);
}

void OvConfigPropertiesBase::SetCancelVisible(bool on)
{
    m_pBtnCancel->setVisible(on);
}

void OvConfigPropertiesBase::SetHelpVisible(bool on)
{
    m_pBtnHelp->setVisible(on);
}

// Selects through the list, and the stack follows by way of changePage. An index out of range is
// ignored, including the -1 that indexOf gives for a page not in the stack.
void OvConfigPropertiesBase::ActivePage(int index)
{
    if (index >= 0 && index < m_pPageList->count())
        m_pPageList->setCurrentRow(index);
}
