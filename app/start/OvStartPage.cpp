/*
 * Builds a start page inside an MDI subwindow: an address bar on top, recent projects and links on
 * the left, a web view on the right. The page opens no project itself; its slots turn clicks into
 * signals that ask for a recent, a new or an existing project. The recent list is replaced as a
 * whole by UpdateRecentProjects. Addresses go from the combo box to the web view through
 * slotLinkGo.
 */
#include "OvStartPage.h"

#include "OvStartRecentListItem.h"
#include "OvWebView.h"

#include <QLocale>
#include <QComboBox>
#include <QCommandLinkButton>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Makes the sunken separator used both below the address bar and between the two body columns; the
// parent owns it.
QFrame* line(QFrame::Shape shape, QWidget* parent)
{
    auto* frame = new QFrame(parent);
    frame->setFrameShape(shape);
    frame->setFrameShadow(QFrame::Sunken);
    return frame;
}

} // namespace

OvStartPage::OvStartPage(QWidget* parent, Qt::WindowFlags flags) : QMdiSubWindow(parent, flags)
{
    setObjectName(QStringLiteral("OvStartPage"));
    auto* scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("OvStartPageClass"));
    // The form follows the size of the scroll area, and scroll bars appear once the space falls
    // below the form's minimum size.
    scroll->setWidgetResizable(true);
    auto* form = new QWidget(scroll);
    form->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    form->resize(581, 490);
    form->setMinimumSize(300, 350);
    form->setAutoFillBackground(false);
    QFont font = form->font();
    font.setFamily(QStringLiteral("Tahoma"));
    font.setPointSize(10);
    form->setFont(font);

    auto* grid = new QGridLayout(form);
    grid->setContentsMargins(11, 11, 11, 11);

    auto* addressRow = new QVBoxLayout;
    auto* addressBox = new QHBoxLayout;
    addressBox->addWidget(new QLabel(tr("Address"), form));
    m_pAddress = new QComboBox(form);
    m_pAddress->setEditable(true);
    // Lets the address field take the row's spare width; the Go button beside it is fixed at 60
    // pixels.
    m_pAddress->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    addressBox->addWidget(m_pAddress);
    m_pGo = new QPushButton(tr("Go"), form);
    m_pGo->setFixedWidth(60);
    addressBox->addWidget(m_pGo);
    addressRow->addLayout(addressBox);
    addressRow->addWidget(line(QFrame::HLine, form));
    grid->addLayout(addressRow, 0, 0);

    auto* body = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* recentLabel = new QLabel(tr("Recent Projects"), form);
    recentLabel->setMinimumWidth(90);
    left->addWidget(recentLabel);
    m_pRecent = new QListWidget(form);
    m_pRecent->setMinimumSize(120, 80);
    m_pRecent->setMaximumSize(160, 140);
    // Starts from the font the list already has, so only the size changes.
    QFont small = m_pRecent->font();
    small.setPointSize(9);
    m_pRecent->setFont(small);
    left->addWidget(m_pRecent);
    auto* openRow = new QHBoxLayout;
    auto* openLabel = new QLabel(tr("Open:"), form);
    openLabel->setFixedWidth(45);
    openRow->addWidget(openLabel);
    m_pOpen = makeLink(tr("Projects"), form);
    openRow->addWidget(m_pOpen);
    left->addLayout(openRow);
    auto* newRow = new QHBoxLayout;
    auto* newLabel = new QLabel(tr("New:"), form);
    newLabel->setFixedWidth(45);
    newRow->addWidget(newLabel);
    m_pNew = makeLink(tr("Project"), form);
    newRow->addWidget(m_pNew);
    left->addLayout(newRow);
    auto* start = new QLabel(tr("Start"), form);
    start->setMinimumWidth(30);
    left->addWidget(start);
    // An empty widget that holds 100 to 160 pixels of height below the Start label.
    auto* filler = new QWidget(form);
    filler->setMinimumHeight(100);
    filler->setMaximumHeight(160);
    left->addWidget(filler);
    body->addLayout(left);
    auto* divider = line(QFrame::VLine, form);
    divider->setMinimumHeight(50);
    body->addWidget(divider);
    m_pWebView = new OvWebView(form);
    m_pWebView->setMinimumSize(200, 100);
    // Lets the web view take the spare width, while the recent list on the left stops at 160
    // pixels.
    m_pWebView->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    body->addWidget(m_pWebView);
    grid->addLayout(body, 1, 0);

    // The form must have its layout before this call, or it would not show. The scroll area owns
    // the form from here on.
    scroll->setWidget(form);
    // A QMdiSubWindow comes with a layout of its own, so the scroll area is added to that one.
    layout()->addWidget(scroll);
    setWindowTitle(tr("Start Page"));

    connect(m_pRecent, &QListWidget::itemDoubleClicked, this, &OvStartPage::_slotLoadRencentProject);
    connect(m_pOpen, &QCommandLinkButton::released, this, &OvStartPage::_slotOpenProject);
    connect(m_pNew, &QCommandLinkButton::released, this, &OvStartPage::_slotNewProject);
    connect(m_pGo, &QPushButton::released, this, &OvStartPage::slotLinkGo);
    // Picking a listed address loads it just as Go does; the slot takes no argument, so the index
    // is dropped. The overload is chosen by type because Qt 5 also has a text version of this
    // signal.
    connect(m_pAddress, qOverload<int>(&QComboBox::currentIndexChanged), this, &OvStartPage::slotLinkGo);

    // The default address list is empty: no page is fetched at start-up.
    m_pAddress->clear();
}

OvStartPage::~OvStartPage() = default;

QCommandLinkButton* OvStartPage::makeLink(const QString& text, QWidget* parent)
{
    auto* link = new QCommandLinkButton(text, parent);
    link->setFlat(true);
    QFont font = link->font();
    font.setUnderline(true);
    link->setFont(font);
    link->setCursor(Qt::PointingHandCursor);
    QPalette palette = link->palette();
    // The same blue for the active and inactive groups keeps the link from changing colour when
    // the window loses focus; a disabled link turns grey.
    palette.setColor(QPalette::Active, QPalette::ButtonText, QColor(0, 0, 255));
    palette.setColor(QPalette::Inactive, QPalette::ButtonText, QColor(0, 0, 255));
    palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(117, 116, 118));
    link->setPalette(palette);
    return link;
}

void OvStartPage::UpdateRecentProjects(const QStringList& paths)
{
    if (!m_pRecent)
        return;
    // This deletes the old items, so no pointer to one may be used afterwards.
    m_pRecent->clear();
    // Each item is created with the list as its parent, which adds it at the end and gives it to
    // the list, so rows keep the order of the paths.
    for (const QString& path : paths)
        new OvStartRecentListItem(path, m_pRecent);
}

void OvStartPage::_slotLoadRencentProject(QListWidgetItem* item)
{
    // An item of another class, or a null one, ends here without a request.
    auto* recent = dynamic_cast<OvStartRecentListItem*>(item);
    if (!recent)
        return;
    // Loading rebuilds this list, so it runs once the list's signal has returned.
    const QString path = recent->GetProjectPath();
    // The path is captured by value because the item may be gone when the timer fires. With the
    // page as context, the call is dropped if the page is destroyed first.
    QTimer::singleShot(0, this, [this, path] { emit ProjectRequested(path); });
}

void OvStartPage::_slotNewProject()
{
    emit NewProjectRequested();
}

void OvStartPage::_slotOpenProject()
{
    emit OpenProjectRequested();
}

void OvStartPage::slotLinkGo()
{
    // Reads the text shown in the field, so a typed address works without being in the list. Blank
    // text leaves the current page in place.
    const QString text = m_pAddress->currentText();
    if (text.trimmed().isEmpty())
        return;
    m_pWebView->LoadAddress(OvWebView::GuessUrlFromString(text));
}
