/*
 * Builds a new surface by adding, subtracting, multiplying or dividing two surfaces node by node.
 * slotSelectSurface takes the data tree's current item, checks that its row and column counts
 * match the source and stores its id; slotCalculate finds both surfaces again by id, applies the
 * operator and passes the result to OvSurfaceAlteration::HandOver. A pick has to come before a
 * calculation, and either surface may vanish between the two, which is why each step repeats the
 * lookup. A calculation that fails leaves the dialog open for another try.
 */
#include "OvDlgCalSurfaceSelector.h"

#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvProject.h"
#include "OvSideDataFile.h"
#include "OvSurface.h"
#include "OvSurfaceAlteration.h"
#include "OvSurfaceInfo.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvViewsManager.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

#include <memory>

namespace {

// fill pairs its texts with these names by index, so an entry added, removed or moved here needs
// the same change there; a name without a text would read past the end of that list. Each name
// serves as both label and object name.
const char* const kFieldNames[] = {"Name",  "ID",       "X Min", "Y Min",          "X Max",  "Y Max",
                                   "Data Min", "Data Max", "row", "Y Increasement", "Column", "X Increasement",
                                   "Height", "Width"};

} // namespace

OvDlgCalSurfaceSelector::OvDlgCalSurfaceSelector(qint64 sourceId, int operation, QWidget* parent)
    : QDialog(parent), m_sourceId(sourceId), m_operation(operation)
{
    setWindowTitle(tr("Surface calculation"));
    resize(443, 451);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // The dialog deletes itself once accepted, rejected or closed, so it has to be created with
    // new and its pointer not kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    nameRow->addWidget(new QLabel(tr("New Surface Name"), this));
    m_newName = new QLineEdit(this);
    m_newName->setObjectName(QStringLiteral("TxtNewName"));
    nameRow->addWidget(m_newName);
    layout->addLayout(nameRow);
    auto* tabs = new QTabWidget(this);
    tabs->addTab(buildTab(m_selected, true), tr("Select Surface"));
    tabs->addTab(buildTab(m_original, false), tr("Original Surface"));
    layout->addWidget(tabs);
    layout->addWidget(new QLabel(tr("Events Log"), this));
    m_log = new QPlainTextEdit(this);
    m_log->setObjectName(QStringLiteral("TxtEventsLog"));
    m_log->setReadOnly(true);
    m_log->setMaximumHeight(60);
    layout->addWidget(m_log);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setObjectName(QStringLiteral("BtnOK"));
    auto* cancel = new QPushButton(tr("Cancel"), this);
    cancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // Runs after the tabs are built, because fill writes only into edits that buildTab has already
    // collected.
    SetOriginalSurface(sourceId);
    connect(ok, &QPushButton::released, this, &OvDlgCalSurfaceSelector::slotCalculate);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
}

OvDlgCalSurfaceSelector::~OvDlgCalSurfaceSelector() = default;

QWidget* OvDlgCalSurfaceSelector::buildTab(Fields& fields, bool withButton)
{
    auto* tab = new QWidget(this);
    auto* form = new QFormLayout(tab);
    if (withButton) {
        auto* select = new QPushButton(tr("=>"), tab);
        select->setObjectName(QStringLiteral("BtnSelect"));
        select->setToolTip(tr("Select Surface from Data Tree"));
        connect(select, &QPushButton::released, this, &OvDlgCalSurfaceSelector::slotSelectSurface);
        form->addRow(select, new QLabel(tr("Click button to select current surface from data tree"), tab));
    }
    for (const char* name : kFieldNames) {
        auto* edit = new QLineEdit(tab);
        edit->setReadOnly(true);
        // Both tabs use the same object names, so a lookup by name has to start from the tab, not
        // from the dialog.
        edit->setObjectName(QLatin1String(name));
        // Until a surface is filled in, the data range stands inverted, with the minimum above the
        // maximum.
        if (QLatin1String(name) == QLatin1String("ID"))
            edit->setEnabled(false);
        else if (QLatin1String(name) == QLatin1String("Data Min"))
            edit->setText(QStringLiteral("1.7E308"));
        else if (QLatin1String(name) == QLatin1String("Data Max"))
            edit->setText(QStringLiteral("- 1.7E308"));
        // The extent, the value range and the spacings are shown with six significant digits.
        if (!QStringList({QStringLiteral("Name"), QStringLiteral("ID"), QStringLiteral("row"),
                          QStringLiteral("Column")})
                 .contains(QLatin1String(name)))
            OvNumberField::FitNumberWidth(edit, 6);
        form->addRow(tr(name), edit);
        fields.edits << edit;
    }
    return tab;
}

void OvDlgCalSurfaceSelector::fill(Fields& fields, OvSurface* surface)
{
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    if (!info)
        return;
    // Six significant digits: 1234567.8 is shown as 1.23457e+06.
    auto g = [](double v) { return QString::number(v, 'g', 6); };
    const QStringList texts = {surface->GetName(),
                               QString::number(surface->GetID()),
                               g(info->xMin),
                               g(info->yMin),
                               g(info->xMax),
                               g(info->yMax),
                               g(info->dataMin),
                               g(info->dataMax),
                               QString::number(info->rowCount),
                               g(info->GetRowSpace()),
                               QString::number(info->colCount),
                               g(info->GetColSpace()),
                               g(info->GetRowsLength()),
                               g(info->GetColsLength())};
    for (int i = 0; i < fields.edits.size(); ++i)
        OvNumberField::SetText(fields.edits[i], texts[i]);
}

// Null when no project is open or the object found is not a surface. It serves the picked surface
// as well as the original one.
OvSurface* OvDlgCalSurfaceSelector::GetOriginalSurface(qint64 id)
{
    OvProject* project = GetProject();
    return project ? dynamic_cast<OvSurface*>(project->FindDataObj(id)) : nullptr;
}

void OvDlgCalSurfaceSelector::SetOriginalSurface(qint64 id)
{
    m_sourceId = id;
    if (OvSurface* source = GetOriginalSurface(id))
        fill(m_original, source);
}

void OvDlgCalSurfaceSelector::ClearSelectedSurface()
{
    for (QLineEdit* edit : m_selected.edits)
        edit->clear();
    m_log->clear();
    // 0 stands for no pick; slotCalculate refuses to run on it.
    m_selectedId = 0;
}

// Proposes a name from both surfaces and the sign, so Top and Base under CalSubtract give
// Top-Base, and replaces whatever stood in the name box. An operation outside 0 to 3 yields no
// sign.
void OvDlgCalSurfaceSelector::SetSelectedSurface(OvSurface* surface)
{
    static const char* const signs[] = {"+", "-", "*", "/"};
    OvSurface* source = GetOriginalSurface(m_sourceId);
    const QString sign = (m_operation >= 0 && m_operation <= 3) ? QLatin1String(signs[m_operation]) : QString();
    m_newName->setText((source ? source->GetName() : QString()) + sign + surface->GetName());
    fill(m_selected, surface);
}

void OvDlgCalSurfaceSelector::message(const QString& text)
{
    m_log->setPlainText(text);
}

void OvDlgCalSurfaceSelector::slotSelectSurface()
{
    // The earlier pick is dropped first, so every early return below leaves nothing selected
    // instead of a stale surface.
    ClearSelectedSurface();
    OvViewsManager* views = GetViewsManager();
    OvTreeView* tree = views ? views->GetDataTree() : nullptr;
    if (!tree)
        return;
    auto* item = dynamic_cast<OvTreeViewItem*>(tree->currentItem());
    OvObjNode* node = item ? item->GetEmbedNode() : nullptr;
    auto* picked = node ? dynamic_cast<OvSurface*>(node->GetEmbedObject()) : nullptr;
    if (!picked) {
        message(tr("Please select a surface item from data tree."));
        return;
    }
    // A source deleted since the dialog opened has nothing to compare with.
    OvSurface* source = GetOriginalSurface(m_sourceId);
    if (!source) {
        message(tr("Original surface does not exist now, the calculation will be terminated."));
        return;
    }
    // Only the counts have to agree: a source of 100 columns and 50 rows accepts a pick of the
    // same size wherever it lies.
    if (picked->GetColCount() != source->GetColCount() || picked->GetRowCount() != source->GetRowCount()) {
        message(tr("Two grids don't have same row count or same column count."));
        return;
    }
    m_selectedId = picked->GetID();
    SetSelectedSurface(picked);
}

bool OvDlgCalSurfaceSelector::slotCalculate()
{
    OvSurface* source = GetOriginalSurface(m_sourceId);
    if (!source) {
        message(tr("Original surface does not exist now, the calculation will be terminated."));
        return false;
    }
    OvSurface* selected = m_selectedId ? GetOriginalSurface(m_selectedId) : nullptr;
    if (!selected) {
        message(tr("Select another surface from data tree."));
        return false;
    }
    // An emptied name box falls back to the source's name.
    const QString name = m_newName->text().isEmpty() ? source->GetName() : m_newName->text();
    // Read before the operators run, so a different count afterwards shows that a write was
    // refused during them.
    const quint64 refused = OvSideDataFile::RefusedWrites();
    std::unique_ptr<OvSurface> result;
    switch (m_operation) {
    case CalAdd:
        result.reset(*source + *selected);
        break;
    case CalSubtract:
        result.reset(*source - *selected);
        break;
    case CalMultiply:
        result.reset(*source * *selected);
        break;
    case CalDivide:
        result.reset(*source / *selected);
        break;
    default:
        break;
    }
    // This test comes before the plain null test, which would blame the selection for a failed
    // write.
    if (!result && OvSideDataFile::RefusedWrites() != refused) {
        // The disk refused the new values: the Events Log says why, and the command which surface.
        OvSurfaceAlteration::HandOver(nullptr, refused, windowTitle(), name);
        return false;
    }
    if (!result) {
        message(tr("Select another surface from data tree."));
        return false;
    }
    result->SetName(name);
    // release gives the surface away, so result must not be used after this call.
    OvSurfaceAlteration::HandOver(result.release());
    // accept only schedules the deletion set up in the constructor, so the slot can still return
    // normally.
    accept();
    return true;
}
