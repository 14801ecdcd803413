/*
 * Collects value ranges for one data object and turns them into the parameter of an alteration
 * task. The object comes in through SetDataObject, directly or from the tree selection, and its ID
 * field later carries the choice to GetPageParameters. The ranges live only in the cell widgets of
 * the table, so adding, checking and reading rows must agree on the column numbers.
 * GetPageParameters runs IsParameterOK first and leaves the parameter untouched when that refuses.
 */
#include "OvPageGridDataRangeAlter.h"

#include "Ov3DObject.h"
#include "Ov3DObjectInfo.h"
#include "OvEventsLog.h"
#include "OvIrreSurface.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvProject.h"
#include "OvRegularSlice.h"
#include "OvSurface.h"
#include "OvTaskGridDataValueAlterationParam.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvViewsManager.h"

#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// Builds a field that code fills and the user can only read; the parent owns it.
QLineEdit* readOnly(QWidget* parent, const char* name)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QLatin1String(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

OvPageGridDataRangeAlter::OvPageGridDataRangeAlter(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    resize(748, 432);
    // Child widgets inherit this locale unless they set their own.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // Closing the page deletes it, so a pointer to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("New Name"), this));
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("TxtNewObjName"));
    nameRow->addWidget(m_newName);
    layout->addLayout(nameRow);

    auto* info = new QGroupBox(tr("Data Info"), this);
    auto* infoLayout = new QFormLayout(info);
    m_select = new QPushButton(tr("==>"), info);
    m_select->setObjectName(QStringLiteral("BtnSelectFromTree"));
    m_select->setToolTip(tr("Select From Data Tree"));
    infoLayout->addRow(m_select);
    m_name = readOnly(info, "TxtOriginalObjName");
    m_id = readOnly(info, "TxtObjID");
    // GetPageParameters reads the object's ID back from this text, so it has to stay a plain
    // decimal number.
    m_id->setEnabled(false);
    m_zMin = readOnly(info, "TxtZMin");
    m_zMax = readOnly(info, "TxtZMax");
    m_invalid = readOnly(info, "TxtInvalid");
    infoLayout->addRow(tr("Name"), m_name);
    infoLayout->addRow(tr("ID"), m_id);
    infoLayout->addRow(tr("Data Min"), m_zMin);
    infoLayout->addRow(tr("Data Max"), m_zMax);
    infoLayout->addRow(tr("Invalid"), m_invalid);
    layout->addWidget(info);

    auto* alteration = new QGroupBox(tr("Alteration Parameters"), this);
    auto* alterationLayout = new QHBoxLayout(alteration);
    alterationLayout->addWidget(new QLabel(tr("Alteratopn type"), alteration));
    // Radio buttons with the same parent exclude each other, so these two need no button group as
    // long as both sit in this box.
    m_clear = new QRadioButton(tr("Clear"), alteration);
    m_clear->setObjectName(QStringLiteral("RadAlterClear"));
    m_replace = new QRadioButton(tr("Replace"), alteration);
    m_replace->setObjectName(QStringLiteral("RadAlterReplace"));
    m_clear->setChecked(true);
    alterationLayout->addWidget(m_clear);
    alterationLayout->addWidget(m_replace);
    alterationLayout->addStretch(1);
    layout->addWidget(alteration);

    // Columns 0 to 5 are lower operator, min, relation, upper operator, max and alter value. The
    // other methods address them by these numbers, so a moved column must be changed there too.
    m_table = new QTableWidget(0, 6, this);
    m_table->setObjectName(QStringLiteral("tableWidget"));
    m_table->setHorizontalHeaderLabels(
        {tr("Operator"), tr("Min"), tr("Relation"), tr("Operator"), tr("Max"), tr("Alter Value")});
    layout->addWidget(m_table);

    auto* buttons = new QHBoxLayout;
    // Appends a button to the row, so the order of the calls is the order on screen. The button is
    // returned for the connections below.
    auto button = [this, buttons](const QString& text, const char* name) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        buttons->addWidget(b);
        return b;
    };
    m_add = button(tr("Add"), "BtnAddRow");
    QPushButton* insert = button(tr("Insert"), "BtnInsertRow");
    QPushButton* erase = button(tr("Erase"), "BtnEraseRow");
    QPushButton* clear = button(tr("Clear"), "BtnClearRows");
    button(tr("Load"), "BtnLoadParam");
    button(tr("Save"), "BtnSaveParam");
    layout->addLayout(buttons);

    connect(m_select, &QPushButton::released, this, &OvPageGridDataRangeAlter::slotSelectFromDataTree);
    connect(m_add, &QPushButton::released, this, &OvPageGridDataRangeAlter::slotAddRow);
    connect(insert, &QPushButton::released, this, &OvPageGridDataRangeAlter::slotAInsertRow);
    connect(erase, &QPushButton::released, this, &OvPageGridDataRangeAlter::slotEraseRow);
    connect(clear, &QPushButton::released, this, &OvPageGridDataRangeAlter::slotClearRows);
}

OvPageGridDataRangeAlter::~OvPageGridDataRangeAlter() = default;

// Any type other than AlterReplace selects Clear. Qt ignores unchecking the checked button of an
// exclusive pair, so when going from Replace to Clear the first call does nothing and the second
// one makes the switch.
void OvPageGridDataRangeAlter::SetAlterationType(int type)
{
    m_replace->setChecked(type == OvTaskGridDataValueAlterationParam::AlterReplace);
    m_clear->setChecked(type != OvTaskGridDataValueAlterationParam::AlterReplace);
}

// Empties the ID field too, which makes IsParameterOK refuse the page until an object is set
// again.
void OvPageGridDataRangeAlter::ClearDataInfo()
{
    for (QLineEdit* edit : {m_newName, m_name, m_id, m_zMin, m_zMax})
        edit->clear();
}

// Shows the facts of the object with this ID and proposes a new name. The old state goes first, so
// an ID of 0, an unknown ID, an unsuitable type or an object without info leaves the page with no
// object chosen.
void OvPageGridDataRangeAlter::SetDataObject(qint64 id)
{
    m_objectId = 0;
    ClearDataInfo();
    if (id == 0)
        return;
    OvProject* project = GetProject();
    if (!project) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Project does not be found!"));
        return;
    }
    OvDataObject* object = project->FindDataObj(id);
    if (!object) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Can not find data object from project."));
        return;
    }
    // The info is reached through Ov3DObject, but being one is not enough: only these three types,
    // or types derived from them, are accepted.
    if (!dynamic_cast<OvSurface*>(object) && !dynamic_cast<OvIrreSurface*>(object) &&
        !dynamic_cast<OvRegularSlice*>(object)) {
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("Invalid object! Object must be surface, texture surface, irregular surface or slice."));
        return;
    }
    auto* threeD = dynamic_cast<Ov3DObject*>(object);
    Ov3DObjectInfo* info = threeD ? threeD->Get3DDataObjInfo() : nullptr;
    if (!info) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Fail to create data information object of %1.").arg(object->GetName()));
        return;
    }
    // An object called Top proposes Top_Alter. This replaces a name the user typed before choosing
    // the object.
    m_newName->setText(object->GetName() + QStringLiteral("_Alter"));
    m_name->setText(object->GetName());
    m_id->setText(QString::number(object->GetID()));
    // With 15 significant digits 0.1 shows as 0.1 and not as 0.10000000000000001. These texts are
    // for display and do not go into the parameter.
    m_zMax->setText(QString::number(info->dataMax, 'g', 15));
    m_zMin->setText(QString::number(info->dataMin, 'g', 15));
    m_invalid->setText(QString::number(info->invalidValue, 'g', 15));
    m_objectId = object->GetID();
}

// Takes the current item of the data tree. A missing tree ends the slot silently, a missing item
// gives a warning, and whether the object suits is left to SetDataObject.
void OvPageGridDataRangeAlter::slotSelectFromDataTree()
{
    OvViewsManager* views = GetViewsManager();
    OvTreeView* tree = views ? views->GetDataTree() : nullptr;
    if (!tree)
        return;
    auto* item = dynamic_cast<OvTreeViewItem*>(tree->currentItem());
    if (!item) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Please select a data object from data tree."));
        return;
    }
    if (OvObjNode* node = item->GetEmbedNode())
        SetDataObject(node->GetEmbedObjectID());
}

// Appends one empty range. Its widgets belong to the table once set as cell widgets and go away
// with their row.
void OvPageGridDataRangeAlter::slotAddRow()
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    auto* lower = new QComboBox(m_table);
    // GetPageParameters compares these texts literally to tell inclusive from exclusive, so they
    // are not translated and must change in both places together.
    lower->addItems({QStringLiteral("Value >"), QStringLiteral("Value >=")});
    auto* upper = new QComboBox(m_table);
    upper->addItems({QStringLiteral("Value <"), QStringLiteral("Value <=")});
    auto number = [this] {
        auto* edit = new QLineEdit(m_table);
        // The edit is the validator's parent, so each field frees its own validator.
        edit->setValidator(new OvDoubleFieldValidator(edit));
        return edit;
    };
    auto* relation = new QLabel(tr("and"), m_table);
    relation->setAlignment(Qt::AlignCenter);
    m_table->setCellWidget(row, 0, lower);
    m_table->setCellWidget(row, 1, number());
    m_table->setCellWidget(row, 2, relation);
    m_table->setCellWidget(row, 3, upper);
    m_table->setCellWidget(row, 4, number());
    m_table->setCellWidget(row, 5, number());
}

void OvPageGridDataRangeAlter::slotAInsertRow()
{
}

void OvPageGridDataRangeAlter::slotEraseRow()
{
}

void OvPageGridDataRangeAlter::slotClearRows()
{
    // Removing the rows also deletes their cell widgets; the header labels stay.
    m_table->setRowCount(0);
}

void OvPageGridDataRangeAlter::RefreshData()
{
}

// Checks the name, the object and then the rows from top to bottom, stopping at the first problem,
// so one warning appears at a time. It changes only the focus and the current cell.
bool OvPageGridDataRangeAlter::IsParameterOK()
{
    // Returns false so that a check can focus the field, log the text and leave in one statement.
    auto warn = [](QWidget* focus, const QString& text) {
        focus->setFocus();
        OutputEventsLog(OvEventsLog::eWarning, text);
        return false;
    };
    if (m_newName->text().isEmpty())
        return warn(m_newName, tr("Please set new object name."));
    if (m_id->text().isEmpty())
        return warn(m_select, tr("Please select a data object from data tree."));
    if (m_table->rowCount() == 0)
        return warn(m_add, tr("Please set alteration parameter."));
    // Holds the ranges of the rows already accepted, so each row is compared only with those above
    // it and index k is row k + 1 in the messages.
    std::vector<std::pair<double, double>> earlier;
    for (int r = 0; r < m_table->rowCount(); ++r) {
        auto* lower = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 1));
        auto* upper = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 4));
        auto* value = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 5));
        // Covers all six columns before any is used, since qobject_cast gives null for a missing
        // widget or one of another type.
        if (!qobject_cast<QComboBox*>(m_table->cellWidget(r, 0)) || !lower ||
            !qobject_cast<QLabel*>(m_table->cellWidget(r, 2)) || !qobject_cast<QComboBox*>(m_table->cellWidget(r, 3)) ||
            !upper || !value) {
            OutputEventsLog(OvEventsLog::eCritical, tr("Range Alteration: Unknow error."));
            return false;
        }
        if (lower->text().isEmpty())
            return warn(lower, tr("Range Alteration: please fill the Min Value."));
        if (upper->text().isEmpty())
            return warn(upper, tr("Range Alteration: please fill the Max Value."));
        // The alter value is required whichever of Clear and Replace is chosen.
        if (value->text().isEmpty())
            return warn(value, tr("Range Alteration: please fill the Alter Value."));
        const double min = OvNumberField::Value(lower);
        const double max = OvNumberField::Value(upper);
        // Equal ends pass, so a row from 5 to 5 is accepted here.
        if (max < min) {
            m_table->setCurrentCell(r, 1);
            return warn(lower, tr("Range Alteration: Min value must <= max value."));
        }
        for (size_t k = 0; k < earlier.size(); ++k) {
            const auto [kMin, kMax] = earlier[k];
            // Both ends count as inside, whatever the operators say: after a row from 0 to 10, a
            // row from 10 to 20 is refused because its min 10 touches the first range.
            if (kMin <= min && min <= kMax) {
                m_table->setCurrentCell(r, 1);
                return warn(lower, tr("Range Alteration: Min value in row %1 is in the range of min and max of row %2.")
                                       .arg(r + 1)
                                       .arg(k + 1));
            }
            // Catches a range that starts below an earlier one and ends in it: after 10 to 20, a
            // row from 5 to 12 passes the min test but its max 12 is refused.
            if (kMin <= max && max <= kMax) {
                m_table->setCurrentCell(r, 1);
                return warn(upper, tr("Range Alteration: max value in row %1 is in the range of min and max of row %2.")
                                       .arg(r + 1)
                                       .arg(k + 1));
            }
        }
        earlier.emplace_back(min, max);
    }
    return true;
}

// Fills the parameter from the page. It returns false for a parameter of another type or a page
// that fails its checks.
bool OvPageGridDataRangeAlter::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskGridDataValueAlterationParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->newName = m_newName->text();
    param->objectID = m_id->text().toLongLong();
    param->alterationType = m_clear->isChecked() ? OvTaskGridDataValueAlterationParam::AlterClear
                                                 : OvTaskGridDataValueAlterationParam::AlterReplace;
    // Ranges from an earlier call would otherwise stay in front of the new ones.
    param->ranges.clear();
    for (int r = 0; r < m_table->rowCount(); ++r) {
        auto* lowerOp = qobject_cast<QComboBox*>(m_table->cellWidget(r, 0));
        auto* upperOp = qobject_cast<QComboBox*>(m_table->cellWidget(r, 3));
        auto* lower = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 1));
        auto* upper = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 4));
        auto* value = qobject_cast<QLineEdit*>(m_table->cellWidget(r, 5));
        if (!lowerOp || !upperOp || !lower || !upper || !value) {
            OutputEventsLog(OvEventsLog::eCritical, tr("Range Alteration: Unknow error."));
            return false;
        }
        // A row reading Value >= 2 and Value < 5 with alter value 9 gives minInclusive true,
        // maxInclusive false and the numbers 2, 5 and 9. The ranges keep the order of the rows.
        OvAlterRange range;
        range.minInclusive = lowerOp->currentText() == QStringLiteral("Value >=");
        range.maxInclusive = upperOp->currentText() == QStringLiteral("Value <=");
        range.minValue = OvNumberField::Value(lower);
        range.maxValue = OvNumberField::Value(upper);
        range.alterValue = OvNumberField::Value(value);
        param->ranges.push_back(range);
    }
    return true;
}
