/*
 * Builds the page where the user edits contour levels, and hands the result to a trace parameter.
 * SetSourceNode fills the name, id and extent and resets the table to the levels ProposeLevels
 * derives from the object's value range. From then on the table's texts are the page's store of
 * levels: Add and Delete change rows, and GetPageParameters reads them back, sorts them and drops
 * repeats. The source is held through a watched pointer and looked up again at each use, so a node
 * deleted meanwhile makes the page refuse its parameters.
 */
#include "OvPageTracerParam.h"

#include "Ov2DGridObj.h"
#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvNumberCellDelegate.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskTraceContourParam.h"
#include "OvTriangleMesh.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace {

// The extent is shown with ten significant digits.
constexpr int kLimitDigits = 10;

// A null node and an object of another kind both give null, so callers need a single test.
Ov3DObject* objectOf(OvObjNode* node)
{
    return node ? dynamic_cast<Ov3DObject*>(node->GetEmbedObject()) : nullptr;
}

} // namespace

OvPageTracerParam::OvPageTracerParam(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    setWindowTitle(tr("OvPageTracerParam"));
    resize(355, 358);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    auto* nameLabel = new QLabel(tr("Surface Name"), this);
    nameLabel->setObjectName(QStringLiteral("LabSurfaceName"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("TxtObjName"));
    auto* idLabel = new QLabel(tr("Surface ID"), this);
    idLabel->setObjectName(QStringLiteral("LabSurfaceID"));
    m_id = new QLineEdit(this);
    m_id->setObjectName(QStringLiteral("TxtObjID"));
    m_id->setReadOnly(true);
    m_id->setEnabled(false);
    top->addWidget(nameLabel, 0, 0);
    top->addWidget(m_name, 0, 1);
    top->addWidget(idLabel, 1, 0);
    top->addWidget(m_id, 1, 1);
    layout->addLayout(top);

    auto* group = new QGroupBox(tr("Data Limitation"), this);
    group->setObjectName(QStringLiteral("GroupLimitation"));
    auto* limits = new QGridLayout(group);
    // These arrays and the values in SetSourceNode share one order: the three minimums, then the
    // three maximums.
    const char* const names[6] = {"TxtXMin", "TxtYMin", "TxtZMin", "TxtXMax", "TxtYMax", "TxtZMax"};
    const char* const labelNames[6] = {"label", "label_2", "label_3", "label_5", "label_4", "label_6"};
    const QString texts[6] = {tr("X Min"), tr("Y Min"), tr("Z Min"), tr("X Max"), tr("Y Max"), tr("Z Max")};
    for (int k = 0; k < 6; ++k) {
        auto* label = new QLabel(texts[k], group);
        label->setObjectName(QLatin1String(labelNames[k]));
        m_limits[k] = new QLineEdit(group);
        m_limits[k]->setObjectName(QLatin1String(names[k]));
        m_limits[k]->setReadOnly(true);
        OvNumberField::FitNumberWidth(m_limits[k], kLimitDigits);
        // Minimums go to columns 0 and 1, maximums to 2 and 3, one axis a row: k = 4, Y Max, lands
        // in row 1, columns 2 and 3.
        limits->addWidget(label, k % 3, (k / 3) * 2);
        limits->addWidget(m_limits[k], k % 3, (k / 3) * 2 + 1);
    }
    layout->addWidget(group);

    auto* heading = new QHBoxLayout;
    auto* headingLabel = new QLabel(tr("Contour Levels"), this);
    headingLabel->setObjectName(QStringLiteral("label_7"));
    auto* line = new QFrame(this);
    line->setObjectName(QStringLiteral("line"));
    line->setFrameShape(QFrame::HLine);
    heading->addWidget(headingLabel);
    heading->addWidget(line, 1);
    layout->addLayout(heading);

    auto* body = new QHBoxLayout;
    m_table = new QTableWidget(0, 1, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels({tr("Contour Levels")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->setItemDelegateForColumn(0, new OvNumberCellDelegate(m_table));
    body->addWidget(m_table, 1);
    auto* buttons = new QVBoxLayout;
    // Buttons stack in the order of the calls below. The slot is passed as a member pointer, so a
    // wrong name fails to compile.
    auto addButton = [this, buttons](const char* name, const QString& text, void (OvPageTracerParam::*slot)()) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QLatin1String(name));
        connect(button, &QPushButton::released, this, slot);
        buttons->addWidget(button);
    };
    addButton("BtnAddLevel", tr("Add"), &OvPageTracerParam::slotAddLevel);
    addButton("BtnDeleteLevel", tr("Delete"), &OvPageTracerParam::slotDeleteLevel);
    addButton("BtnResetLevels", tr("Reset"), &OvPageTracerParam::slotResetLevels);
    buttons->addSpacing(20);
    addButton("BtnLoadLevelParam", tr("Load"), &OvPageTracerParam::slotLoadLevel);
    addButton("BtnSaveLevelParam", tr("Save"), &OvPageTracerParam::slotSaveLevel);
    buttons->addStretch(1);
    body->addLayout(buttons);
    layout->addLayout(body, 1);
}

OvPageTracerParam::~OvPageTracerParam() = default;

void OvPageTracerParam::SetSourceNode(OvObjNode* node)
{
    // Stored before anything else, because slotResetLevels at the end finds the value range
    // through this member. Without object info the fields and table keep what they showed before.
    m_sourceNode = node;
    Ov3DObject* object = objectOf(node);
    Ov3DObjectInfo* info = object ? object->Get3DDataObjInfo() : nullptr;
    if (!info)
        return;
    m_name->setText(object->GetName());
    m_id->setText(QStringLiteral("%1").arg(object->GetID()));
    const Ov3DLimit& limit = info->limit;
    const double values[6] = {limit.GetMinX(), limit.GetMinY(), limit.GetMinZ(),
                              limit.GetMaxX(), limit.GetMaxY(), limit.GetMaxZ()};
    for (int k = 0; k < 6; ++k)
        m_limits[k]->setText(QString::number(values[k], 'g', kLimitDigits));
    slotResetLevels();
}

std::vector<double> OvPageTracerParam::ProposeLevels(double minimum, double maximum)
{
    std::vector<double> levels;
    // The negated test also turns away a NaN difference, and isfinite one that overflows, such as
    // -1e308 to 1e308. Either would upset the scaling loops below.
    if (!(std::fabs(maximum - minimum) >= 1e-15) || !std::isfinite(maximum - minimum))
        return levels;
    // Scales a twentieth of the range to between 10 and 100 and keeps the power of ten in n. For
    // 1234 to 9876 it is 432.1, which becomes 43.21 with n = 1.
    double s = (maximum - minimum) / 20.0;
    int n = 0;
    while (s < 10) {
        s *= 10;
        --n;
    }
    while (s > 100) {
        s /= 10;
        ++n;
    }
    const int tens = int(s / 10);
    const int units = int(s - 10 * tens);
    // The last digit goes to the nearest of 0, 5 and 10: 43 becomes 45, so the step in the example
    // is 45 * 10 = 450, while 48 would become 50.
    static const int rounded[10] = {0, 0, 0, 5, 5, 5, 5, 5, 10, 10};
    const double mantissa = 10 * tens + rounded[std::clamp(units, 0, 9)];
    const double step = mantissa * std::pow(10.0, n);
    const double q = std::pow(10.0, n + 1);
    // trunc goes towards zero. With q = 100, a minimum of 1234 gives 1200, which is too low and is
    // raised below; -1234 gives -1200, already inside the range.
    double first = std::trunc(minimum / q) * q;
    // A step lost to rounding at this magnitude cannot make distinct levels: at most the
    // middle of the range, when a value lies strictly inside it.
    if (first + step == first || minimum + step == minimum) {
        const double middle = minimum + (maximum - minimum) / 2;
        // Between two neighbouring doubles the middle rounds to one of the ends, and the result
        // stays empty.
        if (minimum < middle && middle < maximum)
            levels.push_back(middle);
        return levels;
    }
    // The first multiple of the step from there at or above the minimum, in one step.
    if (first < minimum) {
        // In the example 1200 needs one step of 450, so the first level is 1650. The test after it
        // makes up for a quotient that rounding left just too small.
        first += std::ceil((minimum - first) / step) * step;
        if (first < minimum)
            first += step;
    }
    // The example gives trunc(18.28 + 1) = 19 levels, from 1650 to 9750.
    const double count = std::trunc((maximum - first) / step + 1);
    // The count is capped while still a double, so that the conversion to int cannot overflow.
    // Each value is computed from first, not from the one before, so rounding errors do not add
    // up.
    for (int i = 0; i < int(std::min(count, 1e6)); ++i) {
        const double value = first + i * step;
        if (levels.empty() || value > levels.back())
            levels.push_back(value);
    }
    return levels;
}

// The result tells whether there is an object with info, and valid whether its values and extent
// are usable. The outputs are left untouched when it returns false, so callers set them
// beforehand.
bool OvPageTracerParam::sourceRange(double& minimum, double& maximum, bool& valid) const
{
    Ov3DObject* object = objectOf(m_sourceNode.data());
    Ov3DObjectInfo* info = object ? object->Get3DDataObjInfo() : nullptr;
    if (!info)
        return false;
    minimum = info->dataMin;
    maximum = info->dataMax;
    valid = info->IsValid() && info->limit.IsLimitValid();
    return true;
}

double OvPageTracerParam::levelAt(int row, bool* ok) const
{
    QTableWidgetItem* item = m_table->item(row, 0);
    return OvNumberField::Value(item ? item->text() : QString(), ok);
}

void OvPageTracerParam::insertLevel(int row, double value)
{
    m_table->insertRow(row);
    // The text written here is what levelAt later parses, so the trace works with the printed
    // digits rather than with value itself.
    m_table->setItem(row, 0, new QTableWidgetItem(QStringLiteral("%1").arg(value, 0, 'g')));
}

void OvPageTracerParam::slotResetLevels()
{
    // Cleared before the range is checked: without a valid range the table ends up empty, and
    // IsParameterOK then refuses the page.
    m_table->setRowCount(0);
    double minimum = 0, maximum = 0;
    bool valid = false;
    if (!sourceRange(minimum, maximum, valid) || !valid)
        return;
    const std::vector<double> levels = ProposeLevels(minimum, maximum);
    for (size_t i = 0; i < levels.size(); ++i)
        insertLevel(int(i), levels[i]);
}

// Splits the gap below the current row. With levels 10, 20, 40 and a data maximum of 50, Add on 20
// inserts 30 and Add on 40, the last row, inserts 45. An empty table gets the middle of the range.
void OvPageTracerParam::slotAddLevel()
{
    double minimum = 0, maximum = 0;
    bool valid = false;
    const bool hasRange = sourceRange(minimum, maximum, valid);
    if (m_table->rowCount() == 0) {
        if (hasRange)
            insertLevel(0, (minimum + maximum) / 2);
        return;
    }
    // With no row selected, the gap after the first row is the one split.
    if (m_table->currentRow() < 0 || m_table->currentRow() >= m_table->rowCount())
        m_table->setCurrentCell(0, 0);
    const int row = m_table->currentRow();
    bool aRead = false;
    // Starts true because the data maximum, used after the last row, is not parsed; only a text in
    // the next row can turn it false.
    bool bRead = true;
    const double a = levelAt(row, &aRead);
    double b = 0;
    if (row + 1 < m_table->rowCount())
        b = levelAt(row + 1, &bRead);
    else if (hasRange)
        b = maximum;
    else
        return;
    // A level the rule refuses is split with nothing.
    if (aRead && bRead && a < b)
        insertLevel(row + 1, (a + b) / 2);
}

void OvPageTracerParam::slotDeleteLevel()
{
    const int row = m_table->currentRow();
    if (row < 0 || row >= m_table->rowCount())
        return;
    m_table->removeRow(row);
    // The selection moves to the row that took the deleted one's place, or to the new last row, so
    // Delete can be pressed repeatedly.
    if (row < m_table->rowCount())
        m_table->setCurrentCell(row, 0);
    else if (m_table->rowCount() > 0)
        m_table->setCurrentCell(m_table->rowCount() - 1, 0);
}

void OvPageTracerParam::slotLoadLevel()
{
}

void OvPageTracerParam::slotSaveLevel()
{
}

bool OvPageTracerParam::IsParameterOK()
{
    if (!GetTaskDialog() || !m_sourceNode)
        return false;
    OvObject* object = m_sourceNode->GetEmbedObject();
    // The value range alone is not enough: the object must also be a grid or a triangle mesh.
    if (!dynamic_cast<Ov2DGridObj*>(object) && !dynamic_cast<OvTriangleMesh*>(object))
        return false;
    double minimum = 0, maximum = 0;
    bool valid = false;
    if (!sourceRange(minimum, maximum, valid) || !valid)
        return false;
    if (m_table->rowCount() == 0) {
        m_table->setFocus();
        return false;
    }
    return !OvNumberField::FocusRefused(this);
}

bool OvPageTracerParam::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskTraceContourParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    // Every row is read before the parameter is touched, so a refused text leaves the parameter as
    // it was.
    std::vector<double> values;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        bool read = false;
        values.push_back(levelAt(r, &read));
        if (!read)
            return false;
    }
    param->SetSourceNode(m_sourceNode.data());
    // Sorting must come first, since the loop compares a value only with the last level kept: 5,
    // 1, 5 becomes 1, 5.
    std::sort(values.begin(), values.end());
    std::vector<double> levels;
    for (double v : values) {
        if (levels.empty() || std::fabs(v - levels.back()) >= 1e-15)
            levels.push_back(v);
    }
    param->m_levels = levels;
    return true;
}
