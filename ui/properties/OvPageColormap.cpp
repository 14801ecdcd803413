/*
 * Edits how one window's view of an object is coloured and previews the result in a histogram.
 * RefreshPages loads the controls from the view info found by the page's window and bridge ids,
 * with signals blocked so that loading does not count as editing. A user's change runs a slot,
 * which may update the histogram and then calls applyInRealTime; GetProperties writes the controls
 * back and reports whether anything differed. The exact display limits live in members beside
 * their rounded texts, so a limit's member and text have to be set together.
 */
#include "OvPageColormap.h"

#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "Ov3DObjectViewinfo.h"
#include "OvColorSelector.h"
#include "OvFileDialogs.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvPageHistgram.h"
#include "OvStaticColormap.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <algorithm>

namespace {
const QColor kNoViewColor(128, 128, 128);

// The form's widths suit its original font; a wider font widens the widget to its text.
void fixWidthAtLeast(QWidget* widget, int width)
{
    // The size hint depends on the text, so the text has to be set first. With a width of 120, a
    // text that needs 138 pixels gives 138 and one that needs 90 gives 120.
    widget->setFixedWidth(std::max(width, widget->sizeHint().width()));
}

// fieldValue compares a field's text with this function's result, so the range fields have to be
// filled through it too; another format would make an untouched field look edited.
QString numberText(double v)
{
    return OvNumberField::Text(v);
}

const QString& colormapFilter()
{
    static const QString filter = QStringLiteral("colormap file (*.ovclr)");
    return filter;
}
} // namespace

OvPageColormap::OvPageColormap(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setObjectName(QStringLiteral("OvPageColormapClass"));
    setWindowTitle(QStringLiteral("OvPageColormap"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(455, 486);

    auto named = [](QWidget* widget, const char* name) {
        widget->setObjectName(QLatin1String(name));
        return widget;
    };
    widgetHistgram = new OvPageHistgram(this);
    named(widgetHistgram, "widgetHistgram");
    widgetHistgram->setMinimumSize(20, 50);
    widgetHistgram->setToolTip(QString());
    LabNoView = new QLabel(tr("Colors are set for a window's view of the object: "
                              "open a window that shows the object to set them."),
                           this);
    named(LabNoView, "LabNoView");
    LabNoView->setWordWrap(true);
    LabNoView->hide();

    ChkShowLegend = new QCheckBox(tr("Show Legend"), this);
    named(ChkShowLegend, "ChkShowLegend");
    ChkUseSingleColor = new QCheckBox(tr("Use Single Color"), this);
    named(ChkUseSingleColor, "ChkUseSingleColor");
    fixWidthAtLeast(ChkUseSingleColor, 120);
    BtnColorSelector = new OvColorSelector(this);
    named(BtnColorSelector, "BtnColorSelector");
    ChkReverse = new QCheckBox(tr("Reserve"), this);
    named(ChkReverse, "ChkReverse");
    CboColormapIndex = new QComboBox(this);
    named(CboColormapIndex, "CboColormapIndex");
    CboColormapIndex->setMinimumWidth(100);
    BtnLoad = new QPushButton(tr("Load"), this);
    named(BtnLoad, "BtnLoad");
    BtnLoad->setMaximumWidth(50);
    BtnSave = new QPushButton(tr("Save"), this);
    named(BtnSave, "BtnSave");
    BtnSave->setMaximumWidth(50);

    auto label = [this, named](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        named(l, name);
        l->setMaximumWidth(std::max(68, l->sizeHint().width()));
        return l;
    };
    auto field = [this, named](const char* name, const QString& text, bool readOnly) {
        auto* e = new QLineEdit(text, this);
        named(e, name);
        e->setReadOnly(readOnly);
        return e;
    };
    auto restore = [this, named](const char* name) {
        auto* b = new QPushButton(QStringLiteral("..."), this);
        named(b, name);
        b->setToolTip(tr("Restore"));
        b->setFixedSize(23, 23);
        return b;
    };
    // The starting texts of each range are inverted, the minimum above the maximum. The
    // constructor hides both ranges, and RefreshPages shows one only when its minimum is not above
    // its maximum.
    LabDataMin = label("LabDataMin", tr("Data Min"));
    TxtDataMin = field("TxtDataMin", QStringLiteral("1.7E308"), true);
    LabDataMax = label("LabDataMax", tr("Data Max"));
    TxtDataMax = field("TxtDataMax", QStringLiteral("- 1.7E308"), true);
    LabDisplayMin = label("LabDisplayMin", tr("Display Min"));
    TxtDisplayMin = field("TxtDisplayMin", QStringLiteral("1.7E308"), false);
    BtnRestoreDisplayMin = restore("BtnRestoreDisplayMin");
    ChkTransparentSmall = new QCheckBox(tr("Transparent smaller"), this);
    named(ChkTransparentSmall, "ChkTransparentSmall");
    fixWidthAtLeast(ChkTransparentSmall, 145);
    LabDisplayMax = label("LabDisplayMax", tr("Display Max"));
    TxtDisplayMax = field("TxtDisplayMax", QStringLiteral("- 1.7E308"), false);
    BtnRestoreDisplayMax = restore("BtnRestoreDisplayMax");
    ChkTransparentLarge = new QCheckBox(tr("Transparent larger"), this);
    named(ChkTransparentLarge, "ChkTransparentLarge");
    fixWidthAtLeast(ChkTransparentLarge, 145);
    auto* colormapIn = new QLabel(tr("Colormap in:"), this);
    named(colormapIn, "label");
    fixWidthAtLeast(colormapIn, 80);
    RadColorInDataRange = new QRadioButton(tr("Data Range"), this);
    named(RadColorInDataRange, "RadColorInDataRange");
    RadColorInDisplayRange = new QRadioButton(tr("Display Range"), this);
    named(RadColorInDisplayRange, "RadColorInDisplayRange");
    ChkRealTime = new QCheckBox(tr("Real Time Display"), this);
    named(ChkRealTime, "ChkRealTime");

    // Each widget and box spans all four columns. The row variables are numbered one below their
    // grid row: row1 sits in grid row 2 and row4 in grid row 5, with grid row 4 kept for the
    // spacer.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->addWidget(widgetHistgram, 0, 0, 1, 4);
    grid->addWidget(LabNoView, 1, 0, 1, 4);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(ChkShowLegend);
    row1->addStretch(1);
    row1->addWidget(ChkUseSingleColor);
    row1->addWidget(BtnColorSelector);
    grid->addLayout(row1, 2, 0, 1, 4);
    auto* row2 = new QHBoxLayout;
    row2->addWidget(ChkReverse);
    row2->addWidget(CboColormapIndex, 1);
    row2->addWidget(BtnLoad);
    row2->addWidget(BtnSave);
    grid->addLayout(row2, 3, 0, 1, 4);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Minimum, QSizePolicy::Fixed), 4, 0);
    auto* row4 = new QHBoxLayout;
    row4->addWidget(LabDataMin);
    row4->addWidget(TxtDataMin);
    row4->addWidget(LabDataMax);
    row4->addWidget(TxtDataMax);
    grid->addLayout(row4, 5, 0, 1, 4);
    auto* row5 = new QHBoxLayout;
    row5->addWidget(LabDisplayMin);
    row5->addWidget(TxtDisplayMin);
    row5->addWidget(BtnRestoreDisplayMin);
    row5->addWidget(ChkTransparentSmall);
    grid->addLayout(row5, 6, 0, 1, 4);
    auto* row6 = new QHBoxLayout;
    row6->addWidget(LabDisplayMax);
    row6->addWidget(TxtDisplayMax);
    row6->addWidget(BtnRestoreDisplayMax);
    row6->addWidget(ChkTransparentLarge);
    grid->addLayout(row6, 7, 0, 1, 4);
    auto* row7 = new QHBoxLayout;
    row7->addWidget(colormapIn);
    row7->addWidget(RadColorInDataRange);
    row7->addWidget(RadColorInDisplayRange);
    row7->addStretch(1);
    grid->addLayout(row7, 8, 0, 1, 4);
    grid->addWidget(ChkRealTime, 9, 0, 1, 4);

    SetDataInfoVisible(false);
    SetDisplayInfoVisible(false);

    m_pValidator = new OvDoubleFieldValidator(this);
    TxtDisplayMin->setValidator(m_pValidator);
    TxtDisplayMax->setValidator(m_pValidator);

    // The row in the box is used as the colour map index by the histogram and the view info, so
    // the names are added in the order the colour map store gives them and must not be sorted or
    // filtered here.
    for (const QString& name : OvStaticColormap::Instance()->GetColormapNames())
        CboColormapIndex->addItem(name);

    ChkUseSingleColor->setChecked(false);
    QPalette palette = BtnColorSelector->palette();
    palette.setColor(QPalette::Active, QPalette::Base, QColor(233, 233, 233));
    BtnColorSelector->setPalette(palette);
    BtnColorSelector->setEnabled(false);

    // Connected last: filling the combo box above already moves its current index from -1 to 0,
    // and slotColormapChanged would otherwise run before the page has loaded a node.
    connect(CboColormapIndex, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvPageColormap::slotColormapChanged);
    connect(ChkReverse, &QCheckBox::stateChanged, this, &OvPageColormap::slotColormapReversed);
    connect(ChkShowLegend, &QCheckBox::stateChanged, this, &OvPageColormap::slotShowLegendChanged);
    connect(ChkUseSingleColor, &QCheckBox::stateChanged, this, &OvPageColormap::slotUseSingleColor);
    connect(BtnColorSelector, &OvColorSelector::SigColorSelected, this, &OvPageColormap::slotSetSingleColor);
    connect(BtnSave, &QPushButton::released, this, &OvPageColormap::slotSaveColormap);
    connect(BtnLoad, &QPushButton::released, this, &OvPageColormap::slotLoadColormap);
    connect(TxtDisplayMin, &QLineEdit::editingFinished, this, &OvPageColormap::slotDisplayMinEditFinished);
    connect(TxtDisplayMax, &QLineEdit::editingFinished, this, &OvPageColormap::slotDisplayMaxEditFinished);
    connect(BtnRestoreDisplayMin, &QPushButton::released, this, &OvPageColormap::slotRestorDisplayMin);
    connect(BtnRestoreDisplayMax, &QPushButton::released, this, &OvPageColormap::slotRestorDisplayMax);
    connect(ChkTransparentLarge, &QCheckBox::stateChanged, this, &OvPageColormap::slotTransparentLargeChanged);
    connect(ChkTransparentSmall, &QCheckBox::stateChanged, this, &OvPageColormap::slotTransparentSmallChanged);
    connect(RadColorInDataRange, &QRadioButton::toggled, this, &OvPageColormap::slotFullDisplayChanged);
    connect(RadColorInDisplayRange, &QRadioButton::toggled, this, &OvPageColormap::slotFullDisplayChanged);
    connect(ChkRealTime, &QCheckBox::stateChanged, this, &OvPageColormap::slotRealTimeStateChanged);
}

OvPageColormap::~OvPageColormap() = default;

// Nothing to refuse here: the edit slots keep the display range in order, and GetProperties leaves
// the stored range alone when the texts are not numbers or are inverted.
bool OvPageColormap::CheckParameterValid() const
{
    return true;
}

// A disabled box also stops changes from being applied at once, since applyInRealTime asks for
// both states; RefreshPages checks the box but does not enable it.
void OvPageColormap::SetRealTimeEnable(bool on)
{
    ChkRealTime->setEnabled(on);
}

void OvPageColormap::SetRealTimeVisible(bool on)
{
    ChkRealTime->setVisible(on);
}

void OvPageColormap::SetDataInfoVisible(bool on)
{
    for (QWidget* widget : {static_cast<QWidget*>(LabDataMin), static_cast<QWidget*>(TxtDataMin),
                            static_cast<QWidget*>(LabDataMax), static_cast<QWidget*>(TxtDataMax)})
        widget->setVisible(on);
}

// The two transparency boxes go with the range because they act on values outside it. RefreshPages
// passes the result of comparing the limits, so an inverted range hides the whole set.
void OvPageColormap::SetDisplayInfoVisible(bool on)
{
    for (QWidget* widget :
         {static_cast<QWidget*>(LabDisplayMin), static_cast<QWidget*>(TxtDisplayMin),
          static_cast<QWidget*>(BtnRestoreDisplayMin), static_cast<QWidget*>(ChkTransparentSmall),
          static_cast<QWidget*>(LabDisplayMax), static_cast<QWidget*>(TxtDisplayMax),
          static_cast<QWidget*>(BtnRestoreDisplayMax), static_cast<QWidget*>(ChkTransparentLarge)})
        widget->setVisible(on);
}

int OvPageColormap::GetCurColormapIndex() const
{
    return CboColormapIndex->currentIndex();
}

// A different index emits currentIndexChanged, so this acts like a user's choice:
// slotColormapChanged runs and may apply the page at once. Setting the current index again does
// nothing.
void OvPageColormap::SetCurColormapIndex(int index)
{
    CboColormapIndex->setCurrentIndex(index);
}

bool OvPageColormap::IsColormapReversed() const
{
    return ChkReverse->isChecked();
}

void OvPageColormap::SetColormapReverse(bool on)
{
    ChkReverse->setChecked(on);
}

// The push buttons are left out, as RefreshPages does not press them. blockSignals does not count
// its calls, so pairs must not be nested: the inner false would unblock for the outer pair too.
void OvPageColormap::_blockAllSignals(bool block)
{
    for (QObject* object :
         {static_cast<QObject*>(ChkRealTime), static_cast<QObject*>(ChkUseSingleColor),
          static_cast<QObject*>(BtnColorSelector), static_cast<QObject*>(ChkShowLegend),
          static_cast<QObject*>(CboColormapIndex), static_cast<QObject*>(ChkReverse),
          static_cast<QObject*>(TxtDisplayMax), static_cast<QObject*>(TxtDisplayMin),
          static_cast<QObject*>(ChkTransparentLarge), static_cast<QObject*>(ChkTransparentSmall),
          static_cast<QObject*>(RadColorInDataRange), static_cast<QObject*>(RadColorInDisplayRange)})
        object->blockSignals(block);
}

// Load, Save and Real Time Display are not in the list and keep their state. Enabling everything
// ignores the single-colour box, so RefreshPages has to set the selector, the map list and the
// reversal again afterwards.
void OvPageColormap::setColourControlsEnabled(bool on)
{
    const QList<QWidget*> controls{ChkShowLegend, ChkUseSingleColor, BtnColorSelector, ChkReverse, CboColormapIndex,
                                   TxtDisplayMin, BtnRestoreDisplayMin, ChkTransparentSmall, TxtDisplayMax,
                                   BtnRestoreDisplayMax, ChkTransparentLarge, RadColorInDataRange, RadColorInDisplayRange};
    for (QWidget* widget : controls)
        widget->setEnabled(on);
}

// An exact 1234.56789 is shown as 1234.57. While the text still reads 1234.57 the result is
// 1234.56789; parsing it would replace the limit with the rounded number. Other text is parsed,
// and ok tells whether it was a number.
double OvPageColormap::fieldValue(const QLineEdit* field, double exact, bool* ok)
{
    if (field->text() == numberText(exact)) {
        if (ok)
            *ok = true;
        return exact;
    }
    return OvNumberField::Value(field, ok);
}

// Keeps the member and the text in step, so that fieldValue recognises the text and returns the
// exact value. Writing the field alone would leave the old limit behind it.
void OvPageColormap::showDisplayMin(double value)
{
    m_dDisplayMin = value;
    OvNumberField::SetText(TxtDisplayMin, numberText(value));
}

void OvPageColormap::showDisplayMax(double value)
{
    m_dDisplayMax = value;
    OvNumberField::SetText(TxtDisplayMax, numberText(value));
}

void OvPageColormap::applyInRealTime()
{
    if (ChkRealTime->isChecked() && ChkRealTime->isEnabled())
        slotUpdateProperties();
}

// Loads the page from the node's view info and object info. Without a node the controls keep their
// values, apart from Real Time Display, which is checked at every refresh.
void OvPageColormap::RefreshPages()
{
    OvPagePropertiesBase::RefreshPages();
    // Without the block the first changed control would run its slot, and with Real Time Display
    // checked that would apply a half-loaded page.
    _blockAllSignals(true);
    ChkRealTime->setChecked(true);
    OvObjNode* node = GetEmbedNode();
    if (node) {
        auto* info = dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
        if (info) {
            ChkUseSingleColor->setChecked(info->IsUseSingleColor());
            BtnColorSelector->SetColor(info->GetSingleColor());
            BtnColorSelector->update();
            ChkShowLegend->setChecked(info->IsShowLegend());
            CboColormapIndex->setCurrentIndex(int(info->GetColorIndex()));
            ChkReverse->setChecked(info->IsReverseColormap());
            showDisplayMax(info->GetDisplayMax());
            showDisplayMin(info->GetDisplayMin());
            ChkTransparentLarge->setChecked(info->IsTransparentLarger());
            ChkTransparentSmall->setChecked(info->IsTransparentSmaller());
            // The checked button of an auto-exclusive pair cannot be unchecked directly. When the
            // info says display range, the first call may do nothing, and the second one, checking
            // the other button, clears it.
            RadColorInDataRange->setChecked(info->IsColorInDataRange());
            RadColorInDisplayRange->setChecked(!info->IsColorInDataRange());
            widgetHistgram->SetSingleColor(info->IsUseSingleColor(), info->GetSingleColor());
            // The maximum comes first in this call, as it does in the view info's setter; swapped
            // arguments would compile and invert the range.
            widgetHistgram->SetDisplayMaxMin(info->GetDisplayMax(), info->GetDisplayMin());
            widgetHistgram->SetFullDataRange(info->IsColorInDataRange());
            SetDisplayInfoVisible(info->GetDisplayMin() <= info->GetDisplayMax());
        } else {
            ChkUseSingleColor->setChecked(false);
            ChkShowLegend->setChecked(false);
            ChkReverse->setChecked(false);
            BtnColorSelector->SetColor(kNoViewColor);
            BtnColorSelector->update();
            CboColormapIndex->setCurrentIndex(0);
            SetDisplayInfoVisible(false);
        }
        // Without a view info nothing chosen here could be stored: the page says so instead.
        setColourControlsEnabled(info != nullptr);
        LabNoView->setVisible(!info);
        // The controls that follow the single-colour box, which signals could not tell.
        const bool single = ChkUseSingleColor->isChecked();
        // Has to follow setColourControlsEnabled, which treats all three alike. Single colour on
        // leaves the selector usable and greys out the map list and the reversal; single colour
        // off does the opposite; without a view info all three are off.
        BtnColorSelector->setEnabled(info && single);
        CboColormapIndex->setEnabled(info && !single);
        ChkReverse->setEnabled(info && !single);
        widgetHistgram->SetColormapIndex(CboColormapIndex->currentIndex(), ChkReverse->isChecked());

        // The data range belongs to the object and not to the view, so it is loaded even when
        // there is no view info.
        auto* object = dynamic_cast<Ov3DObject*>(node->GetEmbedObject());
        Ov3DObjectInfo* objectInfo = object ? object->Get3DDataObjInfo() : nullptr;
        if (objectInfo && objectInfo->dataMin <= objectInfo->dataMax) {
            SetDataInfoVisible(true);
            m_dDataMin = objectInfo->dataMin;
            m_dDataMax = objectInfo->dataMax;
            OvNumberField::SetText(TxtDataMin, numberText(m_dDataMin));
            OvNumberField::SetText(TxtDataMax, numberText(m_dDataMax));
            widgetHistgram->SetDataMaxMin(objectInfo->dataMax, objectInfo->dataMin);
            widgetHistgram->SetHistgram(objectInfo->GetHistgram());
            // With no view there is no display range either, so the histogram gets the data range
            // for both.
            if (!info) {
                widgetHistgram->SetSingleColor(false, kNoViewColor);
                widgetHistgram->SetDisplayMaxMin(objectInfo->dataMax, objectInfo->dataMin);
                widgetHistgram->SetFullDataRange(true);
            }
        } else {
            SetDataInfoVisible(false);
        }
    }
    // There is no early return after the signals were blocked; one added in between would leave
    // the controls silent.
    _blockAllSignals(false);
}

// Stores the controls in the node's view info for the page's window and answers whether anything
// stored was different. Without such an info nothing is written and the answer is false.
bool OvPageColormap::GetProperties(OvObjNode* node)
{
    auto* info = node ? dynamic_cast<Ov3DObjectViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
    if (!info)
        return false;
    // The dialog marks the project modified by the answer: only what differs counts.
    const bool single = ChkUseSingleColor->isChecked();
    const QColor colour = BtnColorSelector->GetColor();
    const bool legend = ChkShowLegend->isChecked();
    const bool reverse = ChkReverse->isChecked();
    const bool larger = ChkTransparentLarge->isChecked();
    const bool smaller = ChkTransparentSmall->isChecked();
    const bool inDataRange = RadColorInDataRange->isChecked();
    // Compared before the setters run, since afterwards the info would equal the controls and
    // nothing would count as changed.
    bool changed = info->IsUseSingleColor() != single || info->GetSingleColor() != colour ||
                   info->IsShowLegend() != legend || info->IsReverseColormap() != reverse ||
                   info->IsTransparentLarger() != larger || info->IsTransparentSmaller() != smaller ||
                   info->IsColorInDataRange() != inDataRange;
    info->SetUseSingleColor(single);
    info->SetSingleColor(colour);
    info->SetShowLegend(legend);
    // The view info may take another map than the index asked for: what it holds afterwards is compared.
    const unsigned int index = info->GetColorIndex();
    const QString name = info->GetColormapName();
    // An empty combo box reports -1, which as unsigned would be 4294967295; the lower bound of 0
    // prevents that.
    info->SetColorIndex(unsigned(std::max(0, CboColormapIndex->currentIndex())));
    changed = changed || info->GetColorIndex() != index || info->GetColormapName() != name;
    info->SetReverseColormap(reverse);
    bool maxOk = false;
    bool minOk = false;
    const double maximum = fieldValue(TxtDisplayMax, m_dDisplayMax, &maxOk);
    const double minimum = fieldValue(TxtDisplayMin, m_dDisplayMin, &minOk);
    // Both limits are stored together or not at all. With 0 and 10 stored, a minimum of 5 and a
    // maximum of 20 replace them, while a minimum of 8 and a maximum of 3 leave 0 and 10 in place.
    if (maxOk && minOk && minimum <= maximum) {
        changed = changed || info->GetDisplayMax() != maximum || info->GetDisplayMin() != minimum;
        info->SetDisplayMaxMin(maximum, minimum);
    }
    info->SetTransparentLarger(larger);
    info->SetTransparentSmaller(smaller);
    info->SetColorInDataRange(inDataRange);
    return changed;
}

// The histogram is updated even when Real Time Display is off. The signal goes out after the
// immediate apply, so with the box on a listener is told only once the page has been applied.
void OvPageColormap::slotColormapChanged(int)
{
    widgetHistgram->SetColormapIndex(CboColormapIndex->currentIndex(), ChkReverse->isChecked());
    applyInRealTime();
    emit SigColormapChanged(CboColormapIndex->currentIndex(), ChkReverse->isChecked());
}

void OvPageColormap::slotColormapReversed(int)
{
    widgetHistgram->SetColormapIndex(CboColormapIndex->currentIndex(), ChkReverse->isChecked());
    applyInRealTime();
    emit SigReversed(ChkReverse->isChecked());
}

void OvPageColormap::slotShowLegendChanged(int)
{
    applyInRealTime();
}

// Transparency is not previewed: the histogram is told nothing here.
void OvPageColormap::slotTransparentLargeChanged(int)
{
    applyInRealTime();
}

void OvPageColormap::slotTransparentSmallChanged(int)
{
    applyInRealTime();
}

// Switching the box on applies at once whatever was changed while it was off; switching it off
// does nothing, as applyInRealTime then finds it unchecked.
void OvPageColormap::slotRealTimeStateChanged(int)
{
    applyInRealTime();
}

void OvPageColormap::slotUseSingleColor(int)
{
    const bool single = ChkUseSingleColor->isChecked();
    BtnColorSelector->setEnabled(single);
    CboColormapIndex->setEnabled(!single);
    ChkReverse->setEnabled(!single);
    widgetHistgram->SetSingleColor(single, BtnColorSelector->GetColor());
    applyInRealTime();
}

// Reads the colour back from the selector and not from the argument, so the selector has to hold
// the new colour before it emits the signal.
void OvPageColormap::slotSetSingleColor(QColor)
{
    widgetHistgram->SetSingleColor(ChkUseSingleColor->isChecked(), BtnColorSelector->GetColor());
    applyInRealTime();
}

// Takes the typed minimum but keeps it from passing the maximum. With a maximum of 10, typing 12
// shows and keeps 10, typing 4 keeps 4, and text that is not a number brings back the held
// minimum.
void OvPageColormap::slotDisplayMinEditFinished()
{
    bool typedOk = false;
    bool otherOk = false;
    const double typed = fieldValue(TxtDisplayMin, m_dDisplayMin, &typedOk);
    double maximum = fieldValue(TxtDisplayMax, m_dDisplayMax, &otherOk);
    // Text that is not a number leaves the range as it was.
    if (!otherOk)
        maximum = m_dDisplayMax;
    if (!typedOk)
        showDisplayMin(std::min(m_dDisplayMin, maximum));
    else if (maximum < typed)
        showDisplayMin(maximum);
    else
        m_dDisplayMin = typed;
    m_dDisplayMax = maximum;
    const double minimum = m_dDisplayMin;
    widgetHistgram->SetDisplayMaxMin(maximum, minimum);
    applyInRealTime();
}

// Mirrors the minimum's slot: a typed maximum below the minimum is raised to it. With a minimum of
// 3, typing 1 gives 3.
void OvPageColormap::slotDisplayMaxEditFinished()
{
    bool typedOk = false;
    bool otherOk = false;
    double minimum = fieldValue(TxtDisplayMin, m_dDisplayMin, &otherOk);
    const double typed = fieldValue(TxtDisplayMax, m_dDisplayMax, &typedOk);
    if (!otherOk)
        minimum = m_dDisplayMin;
    if (!typedOk)
        showDisplayMax(std::max(m_dDisplayMax, minimum));
    else if (minimum > typed)
        showDisplayMax(minimum);
    else
        m_dDisplayMax = typed;
    m_dDisplayMin = minimum;
    const double maximum = m_dDisplayMax;
    widgetHistgram->SetDisplayMaxMin(maximum, minimum);
    applyInRealTime();
}

// The exact data minimum goes into the field first, and the edit slot then treats it like typed
// input, including the clamp: a data minimum of 5 with a display maximum of 3 ends up as 3.
void OvPageColormap::slotRestorDisplayMin()
{
    showDisplayMin(m_dDataMin);
    slotDisplayMinEditFinished();
}

// The clamp applies here as well: a data maximum of 2 under a display minimum of 4 ends up as 4.
void OvPageColormap::slotRestorDisplayMax()
{
    showDisplayMax(m_dDataMax);
    slotDisplayMaxEditFinished();
}

void OvPageColormap::slotFullDisplayChanged(bool)
{
    widgetHistgram->SetFullDataRange(RadColorInDataRange->isChecked());
    applyInRealTime();
}

// Writes the custom colour maps as a whole, not just the selected one. A cancelled prompt gives an
// empty name and ends the slot.
void OvPageColormap::slotSaveColormap()
{
    const QString fileName = OvUiPrompts::GetSaveFileName(this, tr("Save Colormap"),
                                                          OvFileDialogFolders::SaveStartPath(QString()), colormapFilter());
    if (fileName.isEmpty())
        return;
    OvFileDialogFolders::RememberSavedFile(fileName);
    QString why;
    if (OvStaticColormap::Instance()->SaveAllCustom(fileName, nullptr, &why))
        return;
    // Both parts go in with one arg call, which replaces the markers in a single pass: a file name
    // that contains %2 is not filled in with the reason.
    OvUiPrompts::Critical(this, tr("Save Colormap"),
                          tr("Cannot write the colour maps file [%1]: %2.").arg(fileName, why));
}

void OvPageColormap::slotLoadColormap()
{
    const QString fileName = OvUiPrompts::GetOpenFileName(this, tr("Load Colormap"),
                                                          OvFileDialogFolders::OpenStartFolder(), colormapFilter());
    if (fileName.isEmpty())
        return;
    // The chosen file is remembered before it is read, so this happens even when reading fails.
    OvFileDialogFolders::RememberOpenedFile(fileName);
    QString why;
    if (OvStaticColormap::Instance()->LoadAllCustom(fileName, &why))
        return;
    // A file that cannot be read whole changes nothing: the maps held stay.
    OvUiPrompts::Warning(this, tr("Load Colormap"),
                         tr("Cannot read the colour maps file [%1]: %2. The custom colour maps are left as they were.")
                             .arg(fileName, why));
}
