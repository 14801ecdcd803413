/*
 * Edits how a stack of attribute point layers is drawn. RefreshPages copies the node's view
 * settings into the controls and into m_vecLayers, the page's working copy of the layer records.
 * Selecting a table row loads that row's record into the item controls, and their slots write
 * edits back into the current record. The view settings stay untouched until GetProperties stores
 * offsets, shared options, colour mode and records and reports whether something changed.
 * Visibility takes another path: it lives in the table's check boxes until GetProperties collects
 * it. RefreshPages has to run before GetProperties, because it sizes m_vecLayers to the layer
 * count.
 */
#include "OvPageScatteredLayers.h"

#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvPageColormap.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredAttrPointsInfo.h"
#include "OvScatteredPointsLayers.h"
#include "OvSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// Names a widget inside the expression that creates it. The template hands back the widget's own
// type, so the result goes straight into a member such as widgetNDColormap without a cast.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

QComboBox* shapeBox(QWidget* parent, const char* name)
{
    auto* box = named(new QComboBox(parent), name);
    box->addItems({QObject::tr("circle"), QObject::tr("triangle"), QObject::tr("Square"), QObject::tr("5 points star"),
                   QObject::tr("cross line")});
    return box;
}

// Gives null both for a null node and for view info of another type, so callers need a single
// test.
OvScatteredLayersViewinfo* layersViewinfo(OvObjNode* node, qint64 window, qint64 bridge)
{
    return node ? dynamic_cast<OvScatteredLayersViewinfo*>(node->GetViewInfo(window, bridge)) : nullptr;
}

} // namespace

// Sets starting values that stand until RefreshPages fills the page. The connections are made
// last, so setting these values runs none of the slots.
OvPageScatteredLayers::OvPageScatteredLayers(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setWindowTitle(QStringLiteral("OvPageScatteredLayers"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* validator = new OvDoubleFieldValidator(this);
    auto* grid = new QGridLayout(this);

    auto* info = named(new QGroupBox(tr("Data Information"), this), "GroupNDItemInfo");
    auto* infoLayout = new QGridLayout(info);
    tableDataColumn = named(new QTableWidget(0, 2, info), "tableDataColumn");
    tableDataColumn->setHorizontalHeaderLabels({tr("Visible"), tr("Name")});
    tableDataColumn->setColumnWidth(0, 50);
    tableDataColumn->setColumnWidth(1, 50);
    tableDataColumn->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableDataColumn->setSelectionMode(QAbstractItemView::SingleSelection);
    infoLayout->addWidget(tableDataColumn, 0, 0);
    GroupItemValue = named(new QGroupBox(tr("information"), info), "GroupItemValue");
    auto* item = new QGridLayout(GroupItemValue);
    item->addWidget(new QLabel(tr("Point Size"), GroupItemValue), 0, 0);
    SpinPointSize = named(new OvSpinBox(GroupItemValue), "SpinPointSize");
    SpinPointSize->setMinimum(1);
    SpinPointSize->setValue(2);
    item->addWidget(SpinPointSize, 0, 1);
    item->addWidget(new QLabel(tr("Point shape"), GroupItemValue), 1, 0);
    ComboPointShape = shapeBox(GroupItemValue, "ComboPointShape");
    item->addWidget(ComboPointShape, 1, 1);
    RadioUseSingleColor = named(new QRadioButton(tr("Use single color"), GroupItemValue), "RadioUseSingleColor");
    ComboSingleColor = named(new QComboBox(GroupItemValue), "ComboSingleColor");
    item->addWidget(RadioUseSingleColor, 2, 0);
    item->addWidget(ComboSingleColor, 2, 1);
    RadioUseColormap = named(new QRadioButton(tr("Use Colormap"), GroupItemValue), "RadioUseColormap");
    item->addWidget(RadioUseColormap, 3, 0, 1, 2);
    widgetNDColormap = named(new OvPageColormap(GroupItemValue), "widgetNDColormap");
    widgetNDColormap->SetRealTimeEnable(false);
    widgetNDColormap->SetRealTimeVisible(false);
    widgetNDColormap->SetDataInfoVisible(false);
    widgetNDColormap->SetDisplayInfoVisible(false);
    item->addWidget(widgetNDColormap, 4, 0, 1, 2);
    infoLayout->addWidget(GroupItemValue, 0, 1);
    grid->addWidget(info, 0, 0, 1, 4);

    const char* const offsets[] = {"X Offset", "Y Offset", "Z Offset"};
    // The addresses of the three members let the loop assign them as it creates the boxes. The
    // three arrays must keep the same order; index 2 is Z, which starts at 1000 while X and Y
    // start at 0.
    QLineEdit** const boxes[] = {&TxtXOffset, &TxtYOffset, &TxtZOffset};
    const char* const names[] = {"TxtXOffset", "TxtYOffset", "TxtZOffset"};
    for (int a = 0; a < 3; ++a) {
        grid->addWidget(new QLabel(tr(offsets[a]), this), 1 + a, 0);
        *boxes[a] = named(new QLineEdit(a == 2 ? QStringLiteral("1000") : QStringLiteral("0"), this), names[a]);
        (*boxes[a])->setValidator(validator);
        grid->addWidget(*boxes[a], 1 + a, 1);
    }
    ChkUseSamePointSize = named(new QCheckBox(tr("Use same point size"), this), "ChkUseSamePointSize");
    SpinSamePointValue = named(new OvSpinBox(this), "SpinSamePointValue");
    SpinSamePointValue->setMinimum(1);
    SpinSamePointValue->setValue(2);
    grid->addWidget(ChkUseSamePointSize, 1, 2);
    grid->addWidget(SpinSamePointValue, 1, 3);
    ChkUseSamePointShape = named(new QCheckBox(tr("Use same point shape"), this), "ChkUseSamePointShape");
    ComboSamePointShape = shapeBox(this, "ComboSamePointShape");
    grid->addWidget(ChkUseSamePointShape, 2, 2);
    grid->addWidget(ComboSamePointShape, 2, 3);
    auto* modes = named(new QGroupBox(tr("All Points Color Setting"), this), "groupBox");
    auto* modesLayout = new QVBoxLayout(modes);
    // Radio buttons exclude each other within one parent. A group box of their own keeps these
    // three apart from the single colour and colormap pair in GroupItemValue, so one choice can't
    // clear the other.
    RadioUseItemCustom = named(new QRadioButton(tr("Use Item custom setting"), modes), "RadioUseItemCustom");
    RadioUseSameSingleColor = named(new QRadioButton(tr("Use same single color"), modes), "RadioUseSameSingleColor");
    RadioUseSameColormap = named(new QRadioButton(tr("Use same colormap"), modes), "RadioUseSameColormap");
    for (QRadioButton* radio : {RadioUseItemCustom, RadioUseSameSingleColor, RadioUseSameColormap})
        modesLayout->addWidget(radio);
    grid->addWidget(modes, 4, 0, 1, 4);

    connect(tableDataColumn, &QTableWidget::currentItemChanged, this, &OvPageScatteredLayers::_slotCurTableItemChanged);
    connect(SpinPointSize, QOverload<int>::of(&QSpinBox::valueChanged), this,
            &OvPageScatteredLayers::_slotNDPointSizeChanged);
    connect(ComboPointShape, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &OvPageScatteredLayers::_slotNDPointShapeChanged);
    connect(RadioUseSingleColor, &QRadioButton::toggled, this, &OvPageScatteredLayers::_slotNDUseSingleColor);
    connect(RadioUseColormap, &QRadioButton::toggled, this, &OvPageScatteredLayers::_slotNDUseColormap);
    connect(widgetNDColormap, &OvPageColormap::SigReversed, this, &OvPageScatteredLayers::_slotNDColormapRevesed);
    connect(widgetNDColormap, &OvPageColormap::SigColormapChanged, this,
            &OvPageScatteredLayers::_slotNDColormapChanged);
}

OvPageScatteredLayers::~OvPageScatteredLayers() = default;

// The embedded colormap page needs the dialog too, so the call is passed on to it after the base
// class has taken it.
void OvPageScatteredLayers::SetConfigPage(OvConfigProperties* dialog)
{
    OvPagePropertiesBase::SetConfigPage(dialog);
    widgetNDColormap->SetConfigPage(dialog);
}

bool OvPageScatteredLayers::CheckParameterValid() const
{
    return true;
}

// Casts its way from node to layers, points, data info and view settings, each step giving null if
// the one before did. A break anywhere in that chain leaves the page as it was.
void OvPageScatteredLayers::RefreshPages()
{
    OvObjNode* node = GetEmbedNode();
    auto* layers = node ? dynamic_cast<OvScatteredPointsLayers*>(node->GetEmbedObject()) : nullptr;
    OvScatteredAttrPoints* points = layers ? layers->GetAttrPoints() : nullptr;
    auto* info = points ? dynamic_cast<OvScatteredAttrPointsInfo*>(points->GetDataObjInfo()) : nullptr;
    OvScatteredLayersViewinfo* settings = info ? layersViewinfo(node, GetWindowID(), GetBridgeID()) : nullptr;
    if (!settings)
        return;
    {
        // With the table blocked, clearing and refilling the rows can't run
        // _slotCurTableItemChanged against records that are still being replaced. The block ends
        // before a row is selected below, because that selection has to reach the slot.
        const QSignalBlocker blocker(this);
        const QSignalBlocker tableBlocker(tableDataColumn);
        TxtXOffset->setText(ShownText(settings->m_dOffsetX));
        TxtYOffset->setText(ShownText(settings->m_dOffsetY));
        TxtZOffset->setText(ShownText(settings->m_dOffsetZ));
        SpinSamePointValue->setValue(settings->m_nPointSize);
        ComboSamePointShape->setCurrentIndex(settings->m_nPointShape);
        ChkUseSamePointShape->setChecked(settings->m_bSamePointShape);
        ChkUseSamePointSize->setChecked(settings->m_bSamePointSize);
        // Indexed by the stored mode, so the order must match the enum values GetProperties
        // writes. A mode outside 0 to 2 leaves the radio buttons as they are.
        QRadioButton* const modes[] = {RadioUseItemCustom, RadioUseSameSingleColor, RadioUseSameColormap};
        if (settings->m_nColorMode >= 0 && settings->m_nColorMode <= 2)
            modes[settings->m_nColorMode]->setChecked(true);
        tableDataColumn->setRowCount(0);
        const int n = int(points->GetLayerCount());
        m_vecLayers.assign(size_t(n), OvScatteredLayerSetting());
        // Stored records are used only if there is one for each layer. With 3 stored records and 4
        // layers, the page starts from four default records numbered 0 to 3 instead of pairing
        // records with the wrong layers.
        if (settings->m_vecLayers.size() == size_t(n)) {
            m_vecLayers = settings->m_vecLayers;
        } else {
            for (int i = 0; i < n; ++i)
                m_vecLayers[size_t(i)].m_nLayerIndex = i;
        }
        for (int i = 0; i < n; ++i) {
            tableDataColumn->insertRow(i);
            // The check box covers this empty item, but the item is still needed:
            // _slotCurTableItemChanged ignores a null item, so without it a current cell in column
            // 0 would not load the layer.
            tableDataColumn->setItem(i, 0, new QTableWidgetItem(QString()));
            tableDataColumn->setItem(i, 1, new QTableWidgetItem(info->layerNames.value(i)));
            auto* visible = new QCheckBox(tableDataColumn);
            visible->setChecked(m_vecLayers[size_t(i)].m_bVisible);
            tableDataColumn->setCellWidget(i, 0, visible);
        }
    }
    if (tableDataColumn->rowCount() > 0) {
        // Signals flow again here, so this loads the first layer's record into the item controls.
        // Without layers there is no record to edit, and the group is disabled instead.
        tableDataColumn->setCurrentCell(0, 1);
        GroupItemValue->setEnabled(true);
    } else {
        GroupItemValue->setEnabled(false);
    }
}

// currentRow is -1 without a current cell, which gives null. The pointer refers into m_vecLayers
// and must not be kept across RefreshPages, which reassigns the vector.
OvScatteredLayerSetting* OvPageScatteredLayers::currentRecord()
{
    const int row = tableDataColumn->currentRow();
    return row >= 0 && size_t(row) < m_vecLayers.size() ? &m_vecLayers[size_t(row)] : nullptr;
}

// The table has already moved to the new row when this runs, so the slots set off by the calls
// below write into the new record. Restoring the copy at the end undoes whatever they stored from
// controls still showing the previous layer.
void OvPageScatteredLayers::_slotCurTableItemChanged(QTableWidgetItem* pCurItem, QTableWidgetItem*)
{
    if (!pCurItem || size_t(pCurItem->row()) >= m_vecLayers.size())
        return;
    // Showing a record must not write the controls back into it half-way.
    const OvScatteredLayerSetting record = m_vecLayers[size_t(pCurItem->row())];
    SpinPointSize->setValue(record.m_nPointSize);
    ComboPointShape->setCurrentIndex(record.m_nPointShape);
    // The checked button of an exclusive pair can't be unchecked directly, so a call with false
    // may do nothing. Of these two calls, the one passing true makes the switch.
    RadioUseSingleColor->setChecked(record.m_bSingleColor);
    RadioUseColormap->setChecked(!record.m_bSingleColor);
    widgetNDColormap->SetColormapReverse(record.m_bColormapReversed);
    widgetNDColormap->SetCurColormapIndex(record.m_nColormapIndex);
    m_vecLayers[size_t(pCurItem->row())] = record;
}

void OvPageScatteredLayers::_slotNDPointSizeChanged(int)
{
    if (OvScatteredLayerSetting* record = currentRecord())
        record->m_nPointSize = SpinPointSize->value();
}

void OvPageScatteredLayers::_slotNDPointShapeChanged(int)
{
    if (OvScatteredLayerSetting* record = currentRecord())
        record->m_nPointShape = ComboPointShape->currentIndex();
}

// Switching the pair toggles both buttons, so this slot and _slotNDUseColormap both run and arrive
// at the same m_bSingleColor. The controls are enabled only by the slot whose button became
// checked.
void OvPageScatteredLayers::_slotNDUseSingleColor(bool bChecked)
{
    OvScatteredLayerSetting* record = currentRecord();
    if (!record)
        return;
    record->m_bSingleColor = RadioUseSingleColor->isChecked();
    if (bChecked) {
        ComboSingleColor->setEnabled(true);
        widgetNDColormap->setEnabled(false);
    }
}

void OvPageScatteredLayers::_slotNDUseColormap(bool bChecked)
{
    OvScatteredLayerSetting* record = currentRecord();
    if (!record)
        return;
    record->m_bSingleColor = !RadioUseColormap->isChecked();
    if (bChecked) {
        ComboSingleColor->setEnabled(false);
        widgetNDColormap->setEnabled(true);
    }
}

void OvPageScatteredLayers::_slotNDColormapRevesed(bool)
{
    if (OvScatteredLayerSetting* record = currentRecord())
        record->m_bColormapReversed = widgetNDColormap->IsColormapReversed();
}

// Reads both values from the widget, not from the arguments, so the record matches what the widget
// shows at this moment.
void OvPageScatteredLayers::_slotNDColormapChanged(int, bool)
{
    if (OvScatteredLayerSetting* record = currentRecord()) {
        record->m_nColormapIndex = quint16(widgetNDColormap->GetCurColormapIndex());
        record->m_bColormapReversed = widgetNDColormap->IsColormapReversed();
    }
}

// Writes the page into the node's view settings and returns whether something changed. False also
// means the node has no settings of this type.
bool OvPageScatteredLayers::GetProperties(OvObjNode* node)
{
    OvScatteredLayersViewinfo* settings = layersViewinfo(node, GetWindowID(), GetBridgeID());
    if (!settings)
        return false;
    bool changed = false;
    // Using |= calls Store for each field whatever changed before it. A short-circuiting || would
    // skip the remaining fields after the first change.
    changed |= Store(settings->m_dOffsetX, FieldValue(TxtXOffset, settings->m_dOffsetX));
    changed |= Store(settings->m_dOffsetY, FieldValue(TxtYOffset, settings->m_dOffsetY));
    changed |= Store(settings->m_dOffsetZ, FieldValue(TxtZOffset, settings->m_dOffsetZ));
    changed |= Store(settings->m_nPointSize, SpinSamePointValue->value());
    changed |= Store(settings->m_nPointShape, ComboSamePointShape->currentIndex());
    changed |= Store(settings->m_bSamePointShape, ChkUseSamePointShape->isChecked());
    changed |= Store(settings->m_bSamePointSize, ChkUseSamePointSize->isChecked());
    if (RadioUseItemCustom->isChecked())
        changed |= Store(settings->m_nColorMode, int(OvScatteredLayersViewinfo::eItemCustom));
    else if (RadioUseSameSingleColor->isChecked())
        changed |= Store(settings->m_nColorMode, int(OvScatteredLayersViewinfo::eSameSingleColor));
    else if (RadioUseSameColormap->isChecked())
        changed |= Store(settings->m_nColorMode, int(OvScatteredLayersViewinfo::eSameColormap));
    // Visibility is merged into a copy, so m_vecLayers keeps the flags of the last refresh. The
    // loop stops at the shorter of the table and the vector.
    std::vector<OvScatteredLayerSetting> layers = m_vecLayers;
    for (int row = 0; row < tableDataColumn->rowCount() && size_t(row) < layers.size(); ++row) {
        if (auto* visible = qobject_cast<QCheckBox*>(tableDataColumn->cellWidget(row, 0)))
            layers[size_t(row)].m_bVisible = visible->isChecked();
    }
    // The records are stored as one vector, so a change to a single layer replaces the whole list.
    changed |= Store(settings->m_vecLayers, layers);
    return changed;
}
