/*
 * Lets the user tune the look of one scene view live. The constructor builds the form in code,
 * loads the view's current settings into the widgets and only then connects their signals, so that
 * loading does not write back. From then on a change goes through a slot into the settings object
 * that the view shares, and the view is asked to repaint. The dialog enters itself in the MDI
 * windows manager's list and leaves it when destroyed, which is how an open dialog is found again
 * by window and bridge id. It hides when its window is minimised or stops being the current one,
 * and closing deletes it.
 */
#include "OvDlgSceneSetting.h"

#include "OvColorSelector.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneSettingInfo.h"
#include "OvGlSceneViewer.h"
#include "OvMainWindow.h"
#include "OvMdiArea.h"
#include "OvMdiWinsManager.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"
#include "OvWindowBase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTimer>

namespace {
// Looks the text up under one fixed translation context, the form's object name, and not under the
// C++ class name. A text without a translation comes back as it was passed.
QString text(const char* source)
{
    return QCoreApplication::translate("OvDlgSceneSettingClass", source);
}

// The layout is made without a parent; addLayout in buildForm hands it to a grid, which then owns
// it.
QHBoxLayout* row(const char* name)
{
    auto* layout = new QHBoxLayout;
    layout->setObjectName(QLatin1String(name));
    layout->setSpacing(6);
    return layout;
}

// Giving the parent to the constructor installs the grid as that widget's layout, and a widget can
// have only one, so this is called once for a group box.
QGridLayout* innerGrid(QWidget* parent, const char* name)
{
    auto* grid = new QGridLayout(parent);
    grid->setObjectName(QLatin1String(name));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    return grid;
}

// A width of 0 keeps the label's natural size. A positive width fixes it, so that fields under
// each other line up, as the two rows of the axis group do with 70.
QLabel* label(QWidget* parent, const char* name, const char* source, int width)
{
    auto* l = new QLabel(text(source), parent);
    l->setObjectName(QLatin1String(name));
    if (width > 0)
        l->setFixedWidth(width);
    return l;
}

// Minimum and maximum height are both 25, which fixes the height while the width may grow from
// 100. The green is a starting value: the dialog's constructor sets the view's own colour when
// there are settings to read.
OvColorSelector* colorButton(QWidget* parent, const char* name)
{
    auto* button = new OvColorSelector(parent, QColor(0, 255, 0));
    button->setObjectName(QLatin1String(name));
    button->setText(QString());
    button->setMinimumSize(100, 25);
    button->setMaximumHeight(25);
    return button;
}

// The range also clamps values set from code: a stored width of 0 would show as 1 and one of 100
// as 64.
QSpinBox* widthBox(QWidget* parent, const char* name)
{
    auto* box = new OvSpinBox(parent);
    box->setObjectName(QLatin1String(name));
    box->setRange(1, 64);
    // The dialog applies a width as it changes: a width it cannot take is put back at once.
    OvNumberField::PutBackRefused(box);
    return box;
}

// Takes up spare width but no spare height. The layout it is added to becomes its owner.
QSpacerItem* expanding(int w, int h)
{
    return new QSpacerItem(w, h, QSizePolicy::Expanding, QSizePolicy::Minimum);
}
} // namespace

// The steps depend on their order: the form must exist before values are loaded into it, and the
// values must be loaded before the change signals are connected.
OvDlgSceneSetting::OvDlgSceneSetting(qint64 windowId, qint64 bridgeId, QWidget* parent)
    : QDialog(parent), m_nWindowID(windowId), m_nBridgeID(bridgeId)
{
    buildForm();
    // Closing destroys the dialog, while hide() keeps it for the next ShowSceneSetting.
    setAttribute(Qt::WA_DeleteOnClose);

    // The cast gives null for a missing parent or one of another type. The settings pointer then
    // stays null, the widgets keep their defaults and the slots return without doing anything.
    auto* viewer = qobject_cast<OvGlSceneViewer*>(parent);
    OvGlSceneObjectsMgr* scene = viewer ? viewer->GetSceneObjectsMgr() : nullptr;
    m_pSettingInfo = scene ? scene->GetSceneSettingInfo() : nullptr;
    // setChecked and setValue emit change signals. Were the slots already connected, a stored
    // width outside 1 to 64 would be overwritten by its clamped value just by opening the dialog.
    if (m_pSettingInfo) {
        BtnBkColor->SetColor(m_pSettingInfo->GetBkColor());
        ChkEnableLighting->setChecked(m_pSettingInfo->m_bLighting);
        BtnAxisColor->SetColor(m_pSettingInfo->GetAxisColor());
        SpAxisWidth->setValue(m_pSettingInfo->m_nAxisLineWidth);
        BtnBndBoxColor->SetColor(m_pSettingInfo->GetBoundBoxColor());
        SpBndBoxWidth->setValue(m_pSettingInfo->m_nBoundBoxLineWidth);
    }
    CmbLinePattern->setEnabled(false);
    CmbBndBoxPattern->setEnabled(false);

    OvMdiWinsManager* windows = GetMdiWindowsManager();
    if (windows) {
        // Makes the dialog visible to the search in ShowSceneSetting; the destructor takes the
        // entry out again.
        windows->RegisterMdiSubWidget(this);
        if (OvWindowBase* window = windows->GetMdiWindow(m_nWindowID))
            connect(window, &QMdiSubWindow::windowStateChanged, this, &OvDlgSceneSetting::slotStatsChanged);
    }
    // The window may have lost its active state before (to this dialog, say): the area
    // tells when another window takes over. Null means the main window lost the focus.
    OvMainWindow* main = GetMainWindow();
    if (OvMdiArea* area = main ? main->GetMdiArea() : nullptr) {
        // Passing this as context drops the connection together with the dialog, so the lambda
        // cannot run on a destroyed object.
        connect(area, &QMdiArea::subWindowActivated, this, [this](QMdiSubWindow* window) {
            if (window && isVisible())
                hideUnlessCurrent();
        });
    }
    connect(ChkEnableLighting, &QCheckBox::stateChanged, this, &OvDlgSceneSetting::slotLightingEnableChange);
    connect(BtIncrease, &QPushButton::released, this, &OvDlgSceneSetting::slotIncreaseLighting);
    connect(BtDecrease, &QPushButton::released, this, &OvDlgSceneSetting::slotDecreaseLighting);
    connect(BtResetLight, &QPushButton::released, this, &OvDlgSceneSetting::slotResetLighting);
    connect(BtnBkColor, &OvColorSelector::SigColorSelected, this, &OvDlgSceneSetting::slotSetBkColor);
    connect(BtnAxisColor, &OvColorSelector::SigColorSelected, this, &OvDlgSceneSetting::slotAxisColorChange);
    connect(BtnBndBoxColor, &OvColorSelector::SigColorSelected, this, &OvDlgSceneSetting::slotBoundBoxColorChange);
    // QOverload picks the int signal, since valueChanged is overloaded in Qt 5 and its plain
    // address would be ambiguous.
    connect(SpAxisWidth, QOverload<int>::of(&QSpinBox::valueChanged), this, &OvDlgSceneSetting::slotAxisWidthChange);
    connect(SpBndBoxWidth, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvDlgSceneSetting::slotBoundBoxWidthChange);
}

// Without this the manager's list would keep a dangling pointer, which the next ShowSceneSetting
// would walk over.
OvDlgSceneSetting::~OvDlgSceneSetting()
{
    if (OvMdiWinsManager* windows = GetMdiWindowsManager())
        windows->EraseMdiSubWidget(this);
}

// Creates the widgets that the constructor fills and connects afterwards. The outer grid holds one
// block per row: background, lighting, axes, bounding box, a stretch and the Close button.
void OvDlgSceneSetting::buildForm()
{
    setObjectName(QStringLiteral("OvDlgSceneSettingClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(408, 384);
    setWindowTitle(text("Scene Setting"));

    auto* grid = new QGridLayout(this);
    grid->setObjectName(QStringLiteral("gridLayout_4"));
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    QHBoxLayout* background = row("horizontalLayout");
    background->addWidget(label(this, "label", "Background Color", 0));
    BtnBkColor = colorButton(this, "BtnBkColor");
    background->addWidget(BtnBkColor);
    background->addItem(expanding(40, 20));
    grid->addLayout(background, 0, 0);

    auto* light = new QGroupBox(text("Light Setting"), this);
    light->setObjectName(QStringLiteral("groupBoxLight"));
    light->setMinimumSize(380, 90);
    QGridLayout* lightGrid = innerGrid(light, "gridLayout");
    QHBoxLayout* enable = row("horizontalLayout_5");
    ChkEnableLighting = new QCheckBox(text("Enalbe Lighting"), light);
    ChkEnableLighting->setObjectName(QStringLiteral("ChkEnableLighting"));
    enable->addWidget(ChkEnableLighting);
    enable->addItem(expanding(40, 20));
    lightGrid->addLayout(enable, 0, 0);
    QHBoxLayout* intensity = row("horizontalLayout_7");
    // Shared by the lighting buttons and the Close button further down; the parent passed in owns
    // the button.
    auto button = [](QWidget* parent, const char* name, const char* source) {
        auto* b = new QPushButton(text(source), parent);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BtIncrease = button(light, "BtIncrease", "Increase");
    BtDecrease = button(light, "BtDecrease", "Decrease");
    BtResetLight = button(light, "BtResetLight", "Reset");
    intensity->addWidget(BtIncrease);
    intensity->addWidget(BtDecrease);
    intensity->addWidget(BtResetLight);
    lightGrid->addLayout(intensity, 1, 0);
    grid->addWidget(light, 1, 0);

    auto* axis = new QGroupBox(text("Axis Setting"), this);
    axis->setObjectName(QStringLiteral("groupBoxAxis"));
    axis->setMinimumSize(380, 95);
    axis->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    QGridLayout* axisGrid = innerGrid(axis, "gridLayout_3");
    QHBoxLayout* axisWidth = row("horizontalLayout_2");
    axisWidth->addWidget(label(axis, "label_2", "Axis Width", 70));
    SpAxisWidth = widthBox(axis, "SpAxisWidth");
    axisWidth->addWidget(SpAxisWidth);
    axisWidth->addItem(expanding(28, 20));
    axisGrid->addLayout(axisWidth, 0, 0);
    QHBoxLayout* axisLook = row("horizontalLayout_3");
    axisLook->addWidget(label(axis, "label_3", "Axis Pattern", 70));
    CmbLinePattern = new QComboBox(axis);
    CmbLinePattern->setObjectName(QStringLiteral("CmbLinePattern"));
    axisLook->addWidget(CmbLinePattern);
    axisLook->addWidget(label(axis, "label_4", "Axis Color", 65));
    BtnAxisColor = colorButton(axis, "BtnAxisColor");
    axisLook->addWidget(BtnAxisColor);
    axisGrid->addLayout(axisLook, 1, 0);
    grid->addWidget(axis, 2, 0);

    auto* box = new QGroupBox(text("Bounding Box Setting"), this);
    box->setObjectName(QStringLiteral("groupBoundary"));
    box->setMinimumSize(380, 95);
    QGridLayout* boxGrid = innerGrid(box, "gridLayout_2");
    QHBoxLayout* boxWidth = row("horizontalLayout_6");
    boxWidth->addWidget(label(box, "label_6", "Box Width", 70));
    SpBndBoxWidth = widthBox(box, "SpBndBoxWidth");
    boxWidth->addWidget(SpBndBoxWidth);
    boxWidth->addItem(expanding(28, 20));
    boxGrid->addLayout(boxWidth, 0, 0);
    QHBoxLayout* boxLook = row("horizontalLayout_4");
    boxLook->addWidget(label(box, "label_5", "Box Pattern", 70));
    CmbBndBoxPattern = new QComboBox(box);
    CmbBndBoxPattern->setObjectName(QStringLiteral("CmbBndBoxPattern"));
    boxLook->addWidget(CmbBndBoxPattern);
    boxLook->addWidget(label(box, "label_7", "Box Color", 70));
    BtnBndBoxColor = colorButton(box, "BtnBndBoxColor");
    boxLook->addWidget(BtnBndBoxColor);
    boxGrid->addLayout(boxLook, 1, 0);
    grid->addWidget(box, 3, 0);

    // This row takes the spare height when the dialog grows, so the groups stay together at the
    // top and the Close row at the bottom.
    grid->addItem(new QSpacerItem(20, 54, QSizePolicy::Minimum, QSizePolicy::Expanding), 4, 0);

    // The left spacer stretches and the right one is fixed at 40, which keeps the button near the
    // right edge at any dialog width.
    QHBoxLayout* closeRow = row("horizontalLayout_8");
    closeRow->addItem(expanding(40, 20));
    BtnClose = button(this, "BtnClose", "&Close");
    closeRow->addWidget(BtnClose);
    closeRow->addItem(new QSpacerItem(40, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    grid->addLayout(closeRow, 5, 0);
    // Close goes through QWidget::close, so WA_DeleteOnClose, set by the constructor, applies to
    // it.
    connect(BtnClose, &QPushButton::released, this, &QWidget::close);
    // Settings apply as they change: Enter in a width box takes its number and presses no
    // button (the first would drop the background's colour palette).
    for (QPushButton* pushButton : findChildren<QPushButton*>())
        pushButton->setAutoDefault(false);
}

// Both ids must match, so two bridges of one window get a dialog each. The dialog is deleted when
// closed, so the returned pointer must not be used after that.
OvDlgSceneSetting* OvDlgSceneSetting::ShowSceneSetting(OvGlSceneViewer* viewer, qint64 windowId, qint64 bridgeId)
{
    // The viewer is both the parent and the source of the settings, so there is no dialog without
    // it.
    if (!viewer)
        return nullptr;
    OvDlgSceneSetting* dialog = nullptr;
    if (OvMdiWinsManager* windows = GetMdiWindowsManager()) {
        for (QWidget* widget : windows->GetMdiSubWidgets()) {
            // The list holds widgets of other kinds too; the cast gives null for those and they
            // are passed over.
            auto* candidate = qobject_cast<OvDlgSceneSetting*>(widget);
            if (candidate && candidate->GetWindowID() == windowId && candidate->GetBridgeID() == bridgeId) {
                dialog = candidate;
                break;
            }
        }
    }
    // The constructor registers the new dialog, so the next call with the same ids finds it. The
    // viewer owns it as its parent.
    if (!dialog)
        dialog = new OvDlgSceneSetting(windowId, bridgeId, viewer);
    // Also brings back a dialog that was hidden because its window was minimised or lost its
    // place.
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    return dialog;
}

// A minimised window hides the dialog at once, while a lost active state is judged later. This
// slot never shows the dialog again when the window is restored.
void OvDlgSceneSetting::slotStatsChanged(Qt::WindowStates, Qt::WindowStates newState)
{
    if (!isVisible())
        return;
    if (newState & Qt::WindowMinimized) {
        hide();
        return;
    }
    // A tabbed window is maximised, and it loses its active state whenever this dialog
    // takes the focus: only another window becoming the current one hides the dialog,
    // which is known once the switch is done.
    if (!(newState & Qt::WindowActive))
        QTimer::singleShot(0, this, &OvDlgSceneSetting::hideUnlessCurrent);
}

// Looks the window up by id each time instead of keeping a pointer, so a window that is gone gives
// null and hides the dialog. Without an MDI area only the first two tests count.
void OvDlgSceneSetting::hideUnlessCurrent()
{
    OvMdiWinsManager* windows = GetMdiWindowsManager();
    OvWindowBase* window = windows ? windows->GetMdiWindow(m_nWindowID) : nullptr;
    OvMainWindow* main = GetMainWindow();
    OvMdiArea* area = main ? main->GetMdiArea() : nullptr;
    if (!window || window->isMinimized() || (area && area->currentSubWindow() != window))
        hide();
}

// update() only schedules a paint, so several changes made before the event loop runs end in one
// repaint.
void OvDlgSceneSetting::repaintView()
{
    if (QWidget* view = parentWidget())
        view->update();
}

// The settings keep colours as packed numbers and FromColor makes one; the constructor reads it
// back as a colour through GetBkColor.
void OvDlgSceneSetting::slotSetBkColor(const QColor& color)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_nBkColor = OvGlSceneSettingInfo::FromColor(color);
    repaintView();
}

// The flag is read from the check box itself, so the state number in the signal is not needed.
void OvDlgSceneSetting::slotLightingEnableChange(int)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_bLighting = ChkEnableLighting->isChecked();
    repaintView();
}

// Steps are relative, not fixed amounts: from 1.0 two presses give 1.1 and then 1.21. The
// intensity changes even while lighting is switched off.
void OvDlgSceneSetting::slotIncreaseLighting()
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_fLightIntensity *= 1.1f;
    repaintView();
}

// Divides by the factor that slotIncreaseLighting multiplies by, so one press undoes the other up
// to rounding: 1.21 goes back to 1.1.
void OvDlgSceneSetting::slotDecreaseLighting()
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_fLightIntensity /= 1.1f;
    repaintView();
}

// Returns to the neutral factor and also drops the rounding left by earlier steps.
void OvDlgSceneSetting::slotResetLighting()
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_fLightIntensity = 1.0f;
    repaintView();
}

// The width comes from a box limited to 1 to 64, so it is stored without another check.
void OvDlgSceneSetting::slotAxisWidthChange(int width)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_nAxisLineWidth = width;
    repaintView();
}

void OvDlgSceneSetting::slotAxisPatternChange()
{
}

// Packs the colour as slotSetBkColor does; the axes take it up with the next paint of the view.
void OvDlgSceneSetting::slotAxisColorChange(const QColor& color)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_nAxisColor = OvGlSceneSettingInfo::FromColor(color);
    repaintView();
}

void OvDlgSceneSetting::slotBoundBoxWidthChange(int width)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_nBoundBoxLineWidth = width;
    repaintView();
}

void OvDlgSceneSetting::slotBoundBoxPatternChange()
{
}

void OvDlgSceneSetting::slotBoundBoxColorChange(const QColor& color)
{
    if (!m_pSettingInfo)
        return;
    m_pSettingInfo->m_nBoundBoxColor = OvGlSceneSettingInfo::FromColor(color);
    repaintView();
}
