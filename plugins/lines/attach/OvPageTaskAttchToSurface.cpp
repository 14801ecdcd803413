/*
 * Shows a polyline and a surface in read-only boxes and passes their ids to the task's parameter.
 * The constructor builds the boxes, SetPageParameter fills them from ids looked up in the project,
 * and slotSelectFromTree replaces the surface with the one current in the data tree. Both ways of
 * choosing a surface go through SetSurface, which keeps the boxes and m_nSurfaceID in step. An id
 * of 0 means that nothing is chosen, and GetPageParameters then writes nothing.
 */
#include "OvPageTaskAttchToSurface.h"

#include "OvGridSideFields.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvPolylineObj.h"
#include "OvProject.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTaskAttchToSurfaceParam.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvViewsManager.h"

#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>

namespace {

// The extent and the spacings are shown with the significant digits of their numbers.
constexpr int kDigits = 15;

// The C locale gives a decimal point whatever the user's language is. The 'g' format drops
// trailing zeros and changes to an exponent for large numbers: 0.5 stays 0.5, and 1e20 becomes
// 1e+20.
QString number(double value)
{
    return QLocale::c().toString(value, 'g', kDigits);
}

} // namespace

OvPageTaskAttchToSurface::OvPageTaskAttchToSurface(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    setObjectName(QStringLiteral("OvPageTaskAttchToSurfaceClass"));
    // Makes a box that can be read and copied from but not edited, so its text changes only from
    // code. Its object name is the text passed in, which here matches the member that holds it.
    const auto box = [](QWidget* parent, const char* name) {
        auto* edit = new QLineEdit(parent);
        edit->setObjectName(QLatin1String(name));
        edit->setReadOnly(true);
        return edit;
    };
    auto* layout = new QGridLayout(this);
    TxtPolylineName = box(this, "TxtPolylineName");
    TxtPolylineID = box(this, "TxtPolylineID");
    TxtPolylineID->setEnabled(false);
    layout->addWidget(new QLabel(tr("Polyline"), this), 0, 0);
    layout->addWidget(TxtPolylineName, 0, 1);
    layout->addWidget(new QLabel(tr("ID"), this), 0, 2);
    layout->addWidget(TxtPolylineID, 0, 3);

    auto* header = new QHBoxLayout;
    header->addWidget(new QLabel(tr("Surface"), this));
    auto* rule = new QFrame(this);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    header->addWidget(rule, 1);
    // The header is a layout of its own across all four columns, so the line beside the label can
    // stretch to the page's full width.
    layout->addLayout(header, 1, 0, 1, 4);

    BtnSelectFromTree = new QPushButton(QStringLiteral("==>"), this);
    BtnSelectFromTree->setObjectName(QStringLiteral("BtnSelectFromTree"));
    layout->addWidget(new QLabel(tr("Select From Data Tree"), this), 2, 0);
    layout->addWidget(BtnSelectFromTree, 2, 1);

    TxtSurfaceName = box(this, "TxtSurfaceName");
    TxtSurfaceID = box(this, "TxtSurfaceID");
    TxtSurfaceID->setEnabled(false);
    layout->addWidget(new QLabel(tr("Surface"), this), 3, 0);
    layout->addWidget(TxtSurfaceName, 3, 1);
    layout->addWidget(new QLabel(tr("ID"), this), 3, 2);
    layout->addWidget(TxtSurfaceID, 3, 3);

    auto* limits = new QGroupBox(tr("Surface Limitation"), this);
    limits->setObjectName(QStringLiteral("GroupLimitation"));
    auto* limitsLayout = new QGridLayout(limits);
    TxtXMin = box(limits, "TxtXMin");
    TxtYMin = box(limits, "TxtYMin");
    TxtZMin = box(limits, "TxtZMin");
    TxtXMax = box(limits, "TxtXMax");
    TxtYMax = box(limits, "TxtYMax");
    TxtZMax = box(limits, "TxtZMax");
    // The order of this table is the order on the screen: the minima fill the first row and the
    // maxima the second, with X, Y and Z below each other.
    const std::pair<const char*, QLineEdit*> extent[] = {{"X Min", TxtXMin}, {"Y Min", TxtYMin},
                                                         {"Z Min", TxtZMin}, {"X Max", TxtXMax},
                                                         {"Y Max", TxtYMax}, {"Z Max", TxtZMax}};
    // Three label and box pairs go in each row. For i = 4, Y Max, i / 3 gives row 1 and (i % 3) *
    // 2 gives column 2 for the label, with the box in column 3.
    for (int i = 0; i < 6; ++i) {
        limitsLayout->addWidget(new QLabel(tr(extent[i].first), limits), i / 3, (i % 3) * 2);
        limitsLayout->addWidget(extent[i].second, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(limits, 4, 0, 1, 4);

    auto* facts = new QGroupBox(tr("Surface Information"), this);
    facts->setObjectName(QStringLiteral("groupBox"));
    auto* factsLayout = new QGridLayout(facts);
    TxtRows = box(facts, "TxtRows");
    TxtDy = box(facts, "TxtDy");
    TxtHeight = box(facts, "TxtHeight");
    TxtCols = box(facts, "TxtCols");
    TxtDx = box(facts, "TxtDx");
    TxtWidth = box(facts, "TxtWidth");
    // Placed like the extent above, so each row describes one direction: row count, Y step and
    // height first, then column count, X step and width.
    const std::pair<const char*, QLineEdit*> grid[] = {{"row", TxtRows},          {"Y Increasement", TxtDy},
                                                       {"Height", TxtHeight},     {"Column", TxtCols},
                                                       {"X Increasement", TxtDx}, {"Width", TxtWidth}};
    for (int i = 0; i < 6; ++i) {
        factsLayout->addWidget(new QLabel(tr(grid[i].first), facts), i / 3, (i % 3) * 2);
        factsLayout->addWidget(grid[i].second, i / 3, (i % 3) * 2 + 1);
    }
    layout->addWidget(facts, 5, 0, 1, 4);
    // Row 6 holds no widget and takes up the spare height, which keeps the groups together at the
    // top.
    layout->setRowStretch(6, 1);
    // These boxes show real numbers and are sized for the same digit count that number() prints.
    // Names, ids and the row and column counts are left out.
    for (QLineEdit* edit : {TxtXMin, TxtYMin, TxtZMin, TxtXMax, TxtYMax, TxtZMax, TxtDy, TxtHeight, TxtDx, TxtWidth})
        OvNumberField::FitNumberWidth(edit, kDigits);

    connect(BtnSelectFromTree, &QPushButton::clicked, this, &OvPageTaskAttchToSurface::slotSelectFromTree);
}

OvPageTaskAttchToSurface::~OvPageTaskAttchToSurface() = default;

// An id that is not found, or that belongs to an object of another type, counts as nothing chosen:
// the stored id becomes 0 and the boxes are empty. A parameter of another type leaves the page as
// it was.
void OvPageTaskAttchToSurface::SetPageParameter(const OvTaskParameter& parameter)
{
    const auto* param = dynamic_cast<const OvTaskAttchToSurfaceParam*>(&parameter);
    if (!param)
        return;
    OvProject* project = GetProject();
    auto* polyline = project ? dynamic_cast<OvPolylineObj*>(project->FindDataObj(param->m_nPolylineID)) : nullptr;
    m_nPolylineID = polyline ? polyline->GetID() : 0;
    TxtPolylineName->setText(polyline ? polyline->GetName() : QString());
    OvNumberField::SetText(TxtPolylineID, polyline ? QString::number(polyline->GetID()) : QString());
    SetSurface(project ? dynamic_cast<OvSurface*>(project->FindDataObj(param->m_nSurfaceID)) : nullptr);
}

bool OvPageTaskAttchToSurface::SetSurface(OvSurface* surface)
{
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    // A surface without info is treated like no surface, so its id is not kept and the page does
    // not count as complete.
    m_nSurfaceID = info ? surface->GetID() : 0;
    // All the surface boxes are emptied before the early return, so no figures of an earlier
    // surface remain beside an id of 0.
    for (QLineEdit* edit : {TxtSurfaceName, TxtSurfaceID, TxtXMin, TxtYMin, TxtZMin, TxtXMax, TxtYMax, TxtZMax,
                            TxtRows, TxtDy, TxtHeight, TxtCols, TxtDx, TxtWidth})
        edit->clear();
    if (!info)
        return false;
    TxtSurfaceName->setText(surface->GetName());
    OvNumberField::SetText(TxtSurfaceID, QString::number(surface->GetID()));
    const Ov3DLimit& limit = info->limit;
    OvNumberField::SetText(TxtXMin, number(limit.GetMinX()));
    OvNumberField::SetText(TxtYMin, number(limit.GetMinY()));
    OvNumberField::SetText(TxtZMin, number(limit.GetMinZ()));
    OvNumberField::SetText(TxtXMax, number(limit.GetMaxX()));
    OvNumberField::SetText(TxtYMax, number(limit.GetMaxY()));
    OvNumberField::SetText(TxtZMax, number(limit.GetMaxZ()));
    OvNumberField::SetText(TxtRows, QString::number(info->rowCount));
    OvNumberField::SetText(TxtCols, QString::number(info->colCount));
    OvGridSideFields::Show(*info, TxtWidth, TxtHeight, TxtDx, TxtDy);
    return true;
}

// Any link from the views manager down to the node may be missing, and the null is then carried
// through to SetSurface. Pressing the button while a folder or a polyline is current therefore
// clears a surface chosen before.
void OvPageTaskAttchToSurface::slotSelectFromTree()
{
    OvViewsManager* views = GetViewsManager();
    OvTreeView* tree = views ? views->GetDataTree() : nullptr;
    auto* item = tree ? dynamic_cast<OvTreeViewItem*>(tree->currentItem()) : nullptr;
    OvObjNode* node = item ? item->GetEmbedNode() : nullptr;
    SetSurface(node ? dynamic_cast<OvSurface*>(node->GetEmbedObject()) : nullptr);
}

// An id is set only after its object was found, so two non-zero ids mean that both objects existed
// when they were shown. The project is not searched again here; the task does that when it runs.
bool OvPageTaskAttchToSurface::IsParameterOK()
{
    return m_nPolylineID != 0 && m_nSurfaceID != 0;
}

bool OvPageTaskAttchToSurface::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskAttchToSurfaceParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->m_nPolylineID = m_nPolylineID;
    param->m_nSurfaceID = m_nSurfaceID;
    return true;
}

// Nothing is read again: the boxes keep the figures taken when the surface was chosen.
void OvPageTaskAttchToSurface::RefreshData()
{
}
