/*
 * Builds the page on which a contour's view settings are edited and moves values between its
 * widgets and the node's OvContourViewInfo. The constructor lays out the widgets with an empty
 * table. RefreshPages fills them from the page's embedded node, and GetProperties writes them into
 * the view info of the node it is given, returning whether anything changed. Table row i stands
 * for level record i in both directions. Two slots enable the count field and the plane fields
 * according to their check boxes.
 */
#include "OvPageContourSetting.h"

#include "OvColorSelector.h"
#include "OvContour.h"
#include "OvContourInfo.h"
#include "OvContourViewInfo.h"
#include "OvLinePatternBox.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvSpinBox.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>

namespace {

// These are the table's column numbers. The header labels and widths in the constructor follow the
// same order, and RefreshPages loops from eVisible to eStyle, so a new column has to be fitted
// into each of them.
enum EColumn { eLevel = 0, eVisible = 1, eColor = 2, eWidth = 3, eStyle = 4 };

} // namespace

OvPageContourSetting::OvPageContourSetting(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setObjectName(QStringLiteral("OvPageContourSettingClass"));
    setWindowTitle(tr("OvPageContourSetting"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(399, 297);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    m_table = new QTableWidget(0, 5, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    m_table->setHorizontalHeaderLabels({tr("Level"), tr("Visible"), tr("Color"), tr("Width"), tr("Line Style")});
    const int widths[5] = {120, 70, 50, 50, 200};
    for (int c = 0; c < 5; ++c)
        m_table->setColumnWidth(c, widths[c]);
    // The level value is for display only; the other columns are edited through the widgets set
    // into their cells.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grid->addWidget(m_table, 0, 0);

    auto* require = new QHBoxLayout;
    require->setSpacing(6);
    m_minRequire = new QCheckBox(tr("Hide contour curve points less than"), this);
    m_minRequire->setObjectName(QStringLiteral("ChkMinRequire"));
    m_minCount = new OvSpinBox(this);
    m_minCount->setObjectName(QStringLiteral("SpinMinRequire"));
    m_minCount->setRange(0, 32767);
    m_minCount->setValue(1);
    m_minCount->setMinimumWidth(100);
    require->addWidget(m_minRequire);
    require->addWidget(m_minCount);
    require->addStretch(1);
    grid->addLayout(require, 1, 0);

    m_projection = new QCheckBox(tr("Projection Contour to plane"), this);
    m_projection->setObjectName(QStringLiteral("ChkProjection"));
    grid->addWidget(m_projection, 2, 0);

    auto* plane = new QHBoxLayout;
    plane->setSpacing(6);
    plane->addSpacing(30);
    auto* group = new QButtonGroup(this);
    const char* const names[3] = {"RadioPlaneX", "RadioPlaneY", "RadioPlaneZ"};
    const QString texts[3] = {tr("X"), tr("Y"), tr("Z")};
    // k follows the order of EPlane, so m_planes[k] is the button of axis k. RefreshPages and
    // GetProperties index the array on that basis.
    for (int k = 0; k < 3; ++k) {
        m_planes[k] = new QRadioButton(texts[k], this);
        m_planes[k]->setObjectName(QLatin1String(names[k]));
        group->addButton(m_planes[k]);
        plane->addWidget(m_planes[k]);
    }
    plane->addSpacing(20);
    auto* label = new QLabel(tr("Value"), this);
    label->setObjectName(QStringLiteral("label"));
    plane->addWidget(label);
    m_planeValue = new QLineEdit(this);
    m_planeValue->setObjectName(QStringLiteral("TxtPlaneValue"));
    OvNumberField::SetDoubleValidator(m_planeValue);
    plane->addWidget(m_planeValue);
    plane->addStretch(1);
    grid->addLayout(plane, 3, 0);

    connect(m_minRequire, &QCheckBox::stateChanged, this, &OvPageContourSetting::slotRequireStateChanged);
    connect(m_projection, &QCheckBox::stateChanged, this, &OvPageContourSetting::slotProjectStateChanged);
}

OvPageContourSetting::~OvPageContourSetting() = default;

bool OvPageContourSetting::CheckParameterValid() const
{
    return true;
}

// The page's window and bridge IDs select which view's settings are edited. A null node and a view
// info of another class both give null, on which the callers stop.
OvContourViewInfo* OvPageContourSetting::viewInfo(OvObjNode* node)
{
    return node ? dynamic_cast<OvContourViewInfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID())) : nullptr;
}

void OvPageContourSetting::slotRequireStateChanged(int)
{
    m_minCount->setEnabled(m_minRequire->isChecked());
}

void OvPageContourSetting::slotProjectStateChanged(int)
{
    const bool on = m_projection->isChecked();
    for (QRadioButton* button : m_planes)
        button->setEnabled(on);
    m_planeValue->setEnabled(on);
}

void OvPageContourSetting::RefreshPages()
{
    // Emptied before the checks, so a node without a contour shows no rows left from an earlier
    // one.
    m_table->setRowCount(0);
    OvObjNode* node = GetEmbedNode();
    auto* contour = node ? dynamic_cast<OvContour*>(node->GetEmbedObject()) : nullptr;
    OvContourViewInfo* info = contour && dynamic_cast<OvContourInfo*>(contour->GetDataObjInfo()) ? viewInfo(node)
                                                                                                 : nullptr;
    if (!info)
        return;
    for (size_t i = 0; i < info->m_levels.size(); ++i) {
        const OvContourLevelSetting& level = info->m_levels[i];
        const int row = int(i);
        m_table->insertRow(row);
        // Six significant digits: 1234.5678 shows as 1234.57. GetProperties does not read this
        // text back, so the stored value keeps its precision.
        m_table->setItem(row, eLevel, new QTableWidgetItem(QString::number(level.value, 'g', 6)));
        for (int c = eVisible; c <= eStyle; ++c)
            m_table->setItem(row, c, new QTableWidgetItem);
        // The cell widgets are made without a parent because setCellWidget hands them to the
        // table, which deletes them along with their rows.
        auto* visible = new QCheckBox;
        visible->setChecked(level.visible);
        m_table->setCellWidget(row, eVisible, visible);
        m_table->setCellWidget(row, eColor, new OvColorSelector(nullptr, level.color));
        auto* width = new OvSpinBox;
        // The upper end fits a quint8, so the cast in GetProperties loses nothing.
        width->setRange(0, 99);
        width->setValue(level.width);
        m_table->setCellWidget(row, eWidth, width);
        auto* style = new OvLinePatternBox(nullptr);
        style->SetLineStyle(Qt::PenStyle(level.lineStyle));
        m_table->setCellWidget(row, eStyle, style);
    }
    m_minRequire->setChecked(info->m_bHideShortCurves);
    m_minCount->setEnabled(info->m_bHideShortCurves);
    // The minimum is taken in 64 bits before the cast, so a large stored count shows as the spin
    // box's maximum instead of wrapping: 100000 becomes 32767.
    m_minCount->setValue(int(qMin<quint64>(info->m_nMinPointCount, 32767)));
    m_projection->setChecked(info->IsProjectToPlane());
    // Called directly because setChecked sends stateChanged only on a real change: a box that was
    // unchecked and stays so would leave the plane fields enabled.
    slotProjectStateChanged(0);
    const OvContourViewInfo::EPlane plane = info->GetPlane();
    m_planes[plane]->setChecked(true);
    m_planeValue->setText(ShownText(info->GetPlaneValue()));
}

bool OvPageContourSetting::GetProperties(OvObjNode* node)
{
    OvContourViewInfo* info = viewInfo(node);
    if (!info)
        return false;
    // With |= the Store call on the right runs each time. Written with a short-circuiting ||, the
    // first change found would keep the later fields from being stored.
    bool changed = false;
    // The number of records may differ from the rows shown: with 5 rows and 3 records, only the
    // first 3 rows are taken.
    const size_t rows = qMin(size_t(m_table->rowCount()), info->m_levels.size());
    for (size_t i = 0; i < rows; ++i) {
        OvContourLevelSetting& level = info->m_levels[i];
        const int row = int(i);
        if (auto* visible = qobject_cast<QCheckBox*>(m_table->cellWidget(row, eVisible)))
            changed |= Store(level.visible, visible->isChecked());
        if (auto* color = qobject_cast<OvColorSelector*>(m_table->cellWidget(row, eColor)))
            changed |= Store(level.color, color->GetColor());
        if (auto* width = qobject_cast<QSpinBox*>(m_table->cellWidget(row, eWidth)))
            changed |= Store(level.width, quint8(width->value()));
        // A level no page set yet (style 0) draws the solid line its box shows for it: the
        // solid style taken for it changes nothing seen.
        if (auto* style = qobject_cast<OvLinePatternBox*>(m_table->cellWidget(row, eStyle))) {
            const qint32 chosen = qint32(style->GetLineStyle());
            // Compared by the pattern drawn and not by the style number. This has to come before
            // the next line overwrites the old style.
            changed |= OvLinePatternBox::StipplePattern(chosen) != OvLinePatternBox::StipplePattern(level.lineStyle);
            level.lineStyle = chosen;
        }
    }
    changed |= Store(info->m_bHideShortCurves, m_minRequire->isChecked());
    changed |= Store(info->m_nMinPointCount, quint64(m_minCount->value()));
    const bool project = m_projection->isChecked();
    // The old setting has to be compared before SetProjectToPlane replaces it.
    changed |= info->IsProjectToPlane() != project;
    info->SetProjectToPlane(project);
    // With projection off the plane fields are not read, so the plane and value set earlier are
    // still there when it is switched on again.
    if (project) {
        // Stays -1 when no button is checked; otherwise 0, 1 and 2 stand for X, Y and Z as in
        // EPlane.
        int axis = -1;
        for (int i = 0; i < 3; ++i) {
            if (m_planes[i]->isChecked())
                axis = i;
        }
        changed |= StorePlane(info, axis, m_planeValue, int(info->GetPlane()), info->GetPlaneValue());
    }
    return changed;
}
