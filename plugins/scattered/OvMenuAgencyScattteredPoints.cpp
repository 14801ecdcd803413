/*
 * Fills the popup menu for scattered points and carries out its actions: loading, editing,
 * exporting as text and building triangulated objects. AppendPopupMenu picks the actions by the
 * class of the node's object and keeps the node in m_pCurNode. The slots start from that pointer,
 * so the node must still exist when an action is triggered. The triangulation slots copy the
 * points into a new object and pass it on, leaving the source unchanged.
 */
#include "OvMenuAgencyScattteredPoints.h"

#include "OvDelaunayTriangle.h"
#include "OvDlgScatteredPointsEditor.h"
#include "OvEventsLog.h"
#include "OvFileDialogs.h"
#include "OvFolderObject.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvScatteredAttrPoints.h"
#include "OvScatteredPointNode.h"
#include "OvScatteredPoints.h"
#include "OvTaskScatteredAttrLoader.h"
#include "OvTaskScatteredLoader.h"
#include "OvThreadPointsTriangulation.h"
#include "OvTriangleMesh.h"
#include "OvTriangleMeshInfo.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"
#include "OvFileWrites.h"
#include "OvWholeFile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

#include <charconv>
#include <memory>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyScattteredPoints, OvMenuAgencyBase, sizeof(OvMenuAgencyScattteredPoints))

OvMenuAgencyScattteredPoints::OvMenuAgencyScattteredPoints() = default;

OvMenuAgencyScattteredPoints::~OvMenuAgencyScattteredPoints() = default;

void OvMenuAgencyScattteredPoints::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the menu is checked, so a call without a menu still sets the node that the
    // slots work on.
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    // The slot parameter is auto because the slots return either void or bool, and their pointers
    // therefore differ in type.
    auto add = [this, menu](const char* icon, const QString& label, auto slot) {
        QAction* action = menu->addAction(icon ? GetPngIcon(QLatin1String(icon)) : QIcon(), label);
        connect(action, &QAction::triggered, this, slot);
    };
    // A missing node or object is treated like a folder, so loading is offered there too.
    if (!object || object->IsClass(OvFolderObject::GetThisClass())) {
        add("orve_add", tr("Load Scattered Point"), &OvMenuAgencyScattteredPoints::slotLoadScatteredData);
        add("orve_add", tr("Load Scattered Attribute Point"), &OvMenuAgencyScattteredPoints::slotLoadScatteredAttrData);
    } else if (object->IsClass(OvScatteredPoints::GetThisClass())) {
        add(nullptr, tr("Edit Points"), &OvMenuAgencyScattteredPoints::slotEditScatterdPoints);
        add(nullptr, tr("Export to File"), &OvMenuAgencyScattteredPoints::slotExportScatteredToFile);
        add("orve_add", tr("Delaunay Triangulation(XY)"), &OvMenuAgencyScattteredPoints::slotScatteredDelaunayXY);
    } else if (object->IsClass(OvScatteredAttrPoints::GetThisClass())) {
        add("orve_add", QStringLiteral("Delaunay Triangulation(XY)"),
            &OvMenuAgencyScattteredPoints::slotScatteredAttrDelaunayXY);
    }
}

void OvMenuAgencyScattteredPoints::slotLoadScatteredData()
{
    // The task looks after itself from here: it lives as long as its dialog.
    auto* task = new OvTaskScatteredLoader;
    // Without a node, m_nParentID keeps the value it got when the task was constructed.
    if (m_pCurNode)
        task->m_nParentID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

void OvMenuAgencyScattteredPoints::slotLoadScatteredAttrData()
{
    auto* task = new OvTaskScatteredAttrLoader;
    if (m_pCurNode)
        task->m_nParentID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

bool OvMenuAgencyScattteredPoints::slotEditScatterdPoints()
{
    auto* points = m_pCurNode ? dynamic_cast<OvScatteredPoints*>(m_pCurNode->GetEmbedObject()) : nullptr;
    if (!points || !points->IsClass(OvScatteredPoints::GetThisClass()))
        return false;
    auto* editor = new OvDlgScatteredPointsEditor(GetMainWindow());
    editor->ShowScatteredPoints(points);
    // show() does not wait for the window to close, so the slot returns while the editor is still
    // open.
    editor->show();
    return true;
}

// Returns true on every path, also after a cancel or a failure; errors are reported through the
// events log alone.
bool OvMenuAgencyScattteredPoints::slotExportScatteredToFile()
{
    auto* points = m_pCurNode ? dynamic_cast<OvScatteredPoints*>(m_pCurNode->GetEmbedObject()) : nullptr;
    if (!points)
        return true;
    const QString fileName =
        OvUiPrompts::GetSaveFileName(GetMainWindow(), tr("Export"), OvFileDialogFolders::SaveStartPath(points->GetName()),
                                     QStringLiteral("Text File(*.txt);;Any file(*.*)"));
    if (fileName.isEmpty())
        return true;
    OvFileDialogFolders::RememberSavedFile(fileName);
    std::vector<Ov3DPoint> xyz;
    // The points are read before the output is opened, so a failed read does not touch the chosen
    // file.
    if (!points->GetScatteredPoints(xyz)) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to read the points of [%1].").arg(points->GetName()));
        return true;
    }
    // One point per line, x y z, with every digit that reads back the same double. The earlier
    // file gives way only to a whole one.
    OvWholeFile file(fileName);
    if (!file.Open()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Cannot open file [%1] for writing.").arg(fileName));
        return true;
    }
    std::string text;
    // The shortest form of a double takes at most 24 characters, as in -2.2250738585072014e-308,
    // so to_chars has room and its error code is not needed.
    char number[32];
    bool written = true;
    for (size_t i = 0; i < xyz.size() && written; ++i) {
        for (double v : {xyz[i].x, xyz[i].y, xyz[i].z}) {
            text.append(number, std::to_chars(number, number + sizeof number, v).ptr);
            text.push_back(' ');
        }
        // Each number is followed by a space, and the last space of a point becomes the line
        // break: 1, 2.5 and -3 give "1 2.5 -3". to_chars ignores the locale, so the decimal sign
        // stays a point.
        text.back() = '\n';
        // Writing out after about 1 MiB keeps the buffer small for large sets. A failed write ends
        // the loop through written.
        if (text.size() > (1u << 20)) {
            written = file.WriteAll(text.data(), qint64(text.size()));
            text.clear();
        }
    }
    // The order matters: after a failed write, neither the remaining text nor Commit is attempted.
    // The text left over from the loop, below the 1 MiB mark, is written here.
    if (!written || !file.WriteAll(text.data(), qint64(text.size())) || !file.Commit())
        OutputEventsLog(OvEventsLog::eCritical, OvFileWrites::FailedText(fileName, file.Why()));
    return true;
}

bool OvMenuAgencyScattteredPoints::slotScatteredDelaunayXY()
{
    auto* points = m_pCurNode ? dynamic_cast<OvScatteredPoints*>(m_pCurNode->GetEmbedObject()) : nullptr;
    if (!points || !points->IsClass(OvScatteredPoints::GetThisClass()))
        return false;
    std::vector<Ov3DPoint> xyz;
    if (!points->GetScatteredPoints(xyz))
        return false;
    auto* delaunay = new OvDelaunayTriangle;
    delaunay->SetID(OvObject::CreateUniqueID());
    delaunay->SetName(points->GetName() + QStringLiteral("_delaunay"));
    // The points go in before the hand-over, so the views never see an empty set.
    delaunay->SetScatteredPoint(xyz);
    // The views manager takes the object over; without one it has no owner and is deleted here.
    if (OvViewsManager* views = GetViewsManager())
        views->slotAddDataObj(delaunay);
    else
        delete delaunay;
    return true;
}

bool OvMenuAgencyScattteredPoints::slotScatteredAttrDelaunayXY()
{
    auto* points = m_pCurNode ? dynamic_cast<OvScatteredAttrPoints*>(m_pCurNode->GetEmbedObject()) : nullptr;
    if (!points || !points->IsClass(OvScatteredAttrPoints::GetThisClass()))
        return false;
    std::vector<Ov3DPoint> xyz;
    // Only x, y and z are kept, as the attributes play no part in this triangulation. If the walk
    // fails, the points gathered so far are dropped.
    if (!points->ForEachPoint([&xyz](const OvNDPoint& p) { xyz.emplace_back(p.x, p.y, p.z); }))
        return false;
    auto* delaunay = new OvDelaunayTriangle;
    delaunay->SetID(OvObject::CreateUniqueID());
    delaunay->SetName(points->GetName() + QStringLiteral("_delaunay"));
    delaunay->SetScatteredPoint(xyz);
    if (OvViewsManager* views = GetViewsManager())
        views->slotAddDataObj(delaunay);
    else
        delete delaunay;
    return true;
}

bool OvMenuAgencyScattteredPoints::slotScatteredTriangulationXY()
{
    auto* points = m_pCurNode ? dynamic_cast<OvScatteredAttrPoints*>(m_pCurNode->GetEmbedObject()) : nullptr;
    if (!points || !points->IsClass(OvScatteredAttrPoints::GetThisClass()))
        return false;
    std::vector<OvNDPoint> nd;
    if (!points->GetScatteredPoints(nd))
        return false;
    // Owned here until release() below, so the early return for a missing info frees the mesh.
    auto mesh = std::make_unique<OvTriangleMesh>();
    mesh->SetID(OvObject::CreateUniqueID());
    mesh->SetName(points->GetName() + QStringLiteral("_tri"));
    auto* info = dynamic_cast<OvTriangleMeshInfo*>(mesh->GetDataObjInfo());
    Ov3DObjectInfo* source = points->Get3DDataObjInfo();
    if (!info || !source)
        return false;
    // Extent, data range, invalid value and flag are copied from the source points and not worked
    // out again from the nodes.
    info->limit = source->limit;
    info->dataMax = source->dataMax;
    info->dataMin = source->dataMin;
    info->invalidValue = source->invalidValue;
    info->extraFlag = source->extraFlag;
    std::vector<OvScatteredPointNode*>* nodes = mesh->GetPointNode();
    nodes->reserve(nd.size());
    for (size_t i = 0; i < nd.size(); ++i) {
        auto* node = new OvScatteredPointNode(nd[i]);
        // The id equals the point's index in nd, so the node made from nd[7] has id 7.
        node->id = qint64(i);
        nodes->push_back(node);
    }
    auto* thread = new OvThreadPointsTriangulation;
    // release() gives up ownership, so the mesh must be complete by now and is not used here
    // afterwards.
    thread->StartTriangulation(mesh.release());
    return true;
}
