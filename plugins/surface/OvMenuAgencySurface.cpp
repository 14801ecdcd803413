/*
 * Builds the context menu for a node of the data tree and carries out the chosen command.
 * AppendPopupMenu stores the node and picks items by the class of its object, and the slots read
 * that stored node when an action is triggered. Loading is handed to task objects, while
 * conversions read the grid into a matrix, build a new object and pass it to the views manager.
 * Exports meet in ExportSurface, which picks a writer by format number. That number also indexes
 * the filter table, so the table's order must stay in step with the format dialog's list.
 */
#include "OvMenuAgencySurface.h"

#include "Ov3DPoint.h"
#include "OvBinarySurfaceLoadThread.h"
#include "OvDelaunayTriangle.h"
#include "OvDlg2DGridDataTable.h"
#include "OvEventsLog.h"
#include "OvFolderObject.h"
#include "OvGridFormats.h"
#include "OvImageResource.h"
#include "OvIrreSurface.h"
#include "OvIrreSurfaceData.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvTaskIrreSurfaceLoader.h"
#include "OvTaskSurfaceLoader.h"
#include "OvTextFileLoadThread.h"
#include "OvTextureSurface.h"
#include "OvUiMessageRoute.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"
#include "OvXyzPointsFormat.h"

#include <QAction>
#include <QMenu>

#include <cfloat>
#include <cmath>
#include <memory>
#include <vector>

OV_IMPLEMENT_RUNTIME(OvMenuAgencySurface, OvMenuAgencyBase, sizeof(OvMenuAgencySurface))

namespace {

// The export entries in menu order.
struct ExportEntry
{
    // The ampersand in a label marks the menu's keyboard mnemonic and isn't displayed as text.
    const char* label;
    void (OvMenuAgencySurface::*slot)();
};

// The save-dialog filters of the export formats, by format number.
const char* const kExportFilters[] = {
    "GS ASCII - DSAA(*.grd);;GS ASCII - DSAA(*.*)",
    "GS Binary - DSBB(*.grd);;GS Binary - DSBB(*.*)",
    "Surfer7 Binary - DSRB(*.grd);;Surfer7 Binary - DSRB(*.*)",
    "CPS-3 Grid ASCII(*.grd);;CPS-3 Grid ASCII(*.*)",
    "Zmap Grid ASCII(*.grd);;Zmap Grid ASCII(*.*)",
    "Irap Classic ASCII(*.dat);;Irap Classic ASCII(*.*)",
    "Irap Rms ASCII(*.rms);;Irap Rms ASCII(*.*)",
    "EarthVison Grid ASCII(*.grd);;EarthVison Grid ASCII(*.*)",
    "ASCII XYZ(*.dat);;ASCII XYZ(*.*)",
};
// Derived from the table, so a filter added there is searched by formatOfFilter without a second
// edit.
constexpr int kExportFormatCount = int(sizeof(kExportFilters) / sizeof(kExportFilters[0]));

// The format whose filter list holds the filter, compared as exact text; -1 for none.
int formatOfFilter(const QString& filter)
{
    for (int format = 0; format < kExportFormatCount; ++format) {
        // Each table entry holds two filters joined by Qt's ";;" separator, whereas the save
        // dialog returns just one, so the entry is split before comparing. "Irap Rms ASCII(*.*)"
        // equals the second part of entry 6 and gives 6.
        if (QString::fromLatin1(kExportFilters[format]).split(QStringLiteral(";;")).contains(filter))
            return format;
    }
    return -1;
}

// A surface's valid nodes as points, rows from the least y, each row from the least x.
std::vector<Ov3DPoint> validNodes(const OvTDataMatrix2D<double>& values, const OvSurfaceInfo& info)
{
    // The counts come from the matrix but the origin and spacing come from the info, so callers
    // first check that the two agree in size. With xMin 100 and a column spacing of 25, column 2
    // lies at x = 150.
    std::vector<Ov3DPoint> points;
    const double dx = info.GetColSpace(), dy = info.GetRowSpace();
    for (quint32 r = 0; r < values.rows; ++r) {
        for (quint32 c = 0; c < values.cols; ++c) {
            // Cells are stored row by row: with 3 columns, row 1 and column 2 is cell 5. The cast
            // widens the product before it can overflow 32 bits.
            const double z = values.data[size_t(r) * values.cols + c];
            // A node counts as blank when it equals the invalid value to within 1e-20, which for
            // values of ordinary size means exact equality. A NaN node is dropped as well, because
            // the comparison is then false.
            if (std::fabs(z - info.invalidValue) > 1e-20)
                points.emplace_back(info.xMin + c * dx, info.yMin + r * dy, z);
        }
    }
    return points;
}

} // namespace

OvMenuAgencySurface::OvMenuAgencySurface() = default;

OvMenuAgencySurface::~OvMenuAgencySurface() = default;

void OvMenuAgencySurface::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the menu is tested, so a call without a menu still changes the node the slots
    // work on.
    m_pCurNode = node;
    if (!menu)
        return;
    OvObject* object = node ? node->GetEmbedObject() : nullptr;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    // Takes the slot as a generic argument because some slots return bool and others void; the
    // signal ignores the result. The icon is captured by reference, which is enough since the
    // lambda is used only during this call.
    const auto add = [this, &icon](QMenu* target, const QString& text, auto slot) {
        QAction* action = target->addAction(icon, text);
        connect(action, &QAction::triggered, this, slot);
    };
    // A missing node and a node without an object both count as the top level and get the load
    // menu, as a folder does.
    if (!object || object->IsClass(OvFolderObject::GetThisClass())) {
        QMenu* load = menu->addMenu(icon, tr("Load Surface"));
        add(load, QStringLiteral("File Format Preview Dialog..."), &OvMenuAgencySurface::slotLoadAnySurface);
        load->addSeparator();
        add(load, QStringLiteral("Load Irregular Surface"), &OvMenuAgencySurface::slotLoadIrregularSurface);
        return;
    }
    // Tested ahead of the plain surface, so a texture surface gets this single item even if
    // IsClass also accepts derived classes.
    if (object->IsClass(OvTextureSurface::GetThisClass())) {
        add(menu, tr("&Convert to Scattered"), &OvMenuAgencySurface::slotConvertToScattered);
        return;
    }
    if (object->IsClass(OvIrreSurface::GetThisClass())) {
        connect(menu->addAction(tr("&View Data Sheet")), &QAction::triggered, this,
                &OvMenuAgencySurface::slotViewIrreSurfaceDataSheet);
        return;
    }
    if (!object->IsClass(OvSurface::GetThisClass()))
        return;
    connect(menu->addAction(tr("&View Data Sheet")), &QAction::triggered, this,
            &OvMenuAgencySurface::slotViewSurfaceDataSheet);
    add(menu, tr("&Convert to Scattered"), &OvMenuAgencySurface::slotConvertToScattered);
    add(menu, tr("&Delaunay Triangulation(XY)"), &OvMenuAgencySurface::slotSurfaceDelaunayXY);
    add(menu, tr("New &Texture Surface"), &OvMenuAgencySurface::slotNewTextureSurface);
    // Each row pairs a label with the slot that fixes its format number, so rows can be reordered
    // here without changing what is written.
    static const ExportEntry entries[] = {
        {"&GS ASCII - DSAA", &OvMenuAgencySurface::slotExport_GS_ASCII_DSAA},
        {"&GS Binary - DSBB", &OvMenuAgencySurface::slotExport_GS_Binary_DSBB},
        {"&Surfer7 Binary - DSRB", &OvMenuAgencySurface::slotExport_Surfer7_Binary_DSRB},
        {"&CPS-3 Grid ASCII", &OvMenuAgencySurface::slotExport_CPS_3_Grid_ASCII},
        {"&Zmap Grid ASCII", &OvMenuAgencySurface::slotExport_Zmap_Grid_ASCII},
        {"&Irap Classic ASCII", &OvMenuAgencySurface::slotExport_Irap_Classic_ASCII},
        {"&Irap Rms ASCII", &OvMenuAgencySurface::slotExport_Irap_Rms_ASCII},
        {"&EarthVison Grid ASCII", &OvMenuAgencySurface::slotExport_EarthVison_Grid_ASCII},
        {"&Scattered Points ASCII XYZ", &OvMenuAgencySurface::slotExport_Scattered_Points_ASCII_XYZ},
    };
    QMenu* exports = menu->addMenu(icon, tr("&Export to File"));
    for (const ExportEntry& entry : entries)
        add(exports, QString::fromLatin1(entry.label), entry.slot);
}

void OvMenuAgencySurface::slotLoadAnySurface()
{
    // The task looks after itself from here: it lives as long as its dialogs.
    auto* task = new OvTaskSurfaceLoader;
    // Without a node the task keeps its own initial parent ID. It has to be set before Execute,
    // which starts the work.
    if (m_pCurNode)
        task->m_nParentID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

void OvMenuAgencySurface::slotLoadIrregularSurface()
{
    // The task looks after itself from here: it lives as long as its dialog.
    auto* task = new OvTaskIrreSurfaceLoader;
    if (m_pCurNode)
        task->m_nParentID = m_pCurNode->GetEmbedObjectID();
    task->Execute();
}

bool OvMenuAgencySurface::slotViewSurfaceDataSheet()
{
    OvSurface* surface = currentSurface();
    OvTDataMatrix2D<double> values;
    // The grid is read before the window is created, so a failure leaves no empty sheet on screen.
    if (!surface || !surface->GetGridDataArray(values))
        return false;
    auto* sheet = new OvDlg2DGridDataTable(GetMainWindow());
    sheet->setWindowTitle(surface->GetName());
    sheet->show();
    // The matrix is moved to avoid copying a large grid; it must not be read after this.
    sheet->SetData(std::move(values));
    return true;
}

bool OvMenuAgencySurface::slotViewIrreSurfaceDataSheet()
{
    auto* surface = m_pCurNode ? dynamic_cast<OvIrreSurface*>(m_pCurNode->GetEmbedObject()) : nullptr;
    OvIrreSurfaceData data;
    OvTDataMatrix2D<double> values;
    // The order matters: GetIrreSurfaceData fills the data from which GetValues then makes the
    // matrix. A failure at either step returns before a sheet exists.
    if (!surface || !surface->GetIrreSurfaceData(data) || !data.GetValues(values))
        return false;
    auto* sheet = new OvDlg2DGridDataTable(GetMainWindow());
    sheet->setWindowTitle(surface->GetName());
    sheet->show();
    sheet->SetData(std::move(values));
    return true;
}

// Gives null for no node, for a node without an object and for an object of another class, so
// callers need only one test.
OvSurface* OvMenuAgencySurface::currentSurface() const
{
    return m_pCurNode ? dynamic_cast<OvSurface*>(m_pCurNode->GetEmbedObject()) : nullptr;
}

bool OvMenuAgencySurface::slotConvertToScattered()
{
    OvSurface* surface = currentSurface();
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    OvTDataMatrix2D<double> values;
    // GetGridDataArray must run before the size tests, as it fills the matrix they look at. A
    // matrix whose size differs from the info is refused, because the info's spacing would put its
    // nodes in the wrong places.
    if (!info || !surface->GetGridDataArray(values) || values.GetCellCount() == 0 ||
        values.cols != info->colCount || values.rows != info->rowCount)
        return false;
    const std::vector<Ov3DPoint> points = validNodes(values, *info);
    // A grid with nothing but blank nodes ends here with a warning. Going on would also leave the
    // limits below at their inverted starting values.
    if (points.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No valid point found."));
        return false;
    }
    // Starting inverted lets the first point set both ends: z values 5 and -2 end as low -2 and
    // high 5. The upper start is -DBL_MAX because DBL_MIN is a tiny positive number and would hide
    // negative maxima.
    double low[3] = {DBL_MAX, DBL_MAX, DBL_MAX}, high[3] = {-DBL_MAX, -DBL_MAX, -DBL_MAX};
    for (const Ov3DPoint& p : points) {
        const double xyz[3] = {p.x, p.y, p.z};
        for (int i = 0; i < 3; ++i) {
            low[i] = std::min(low[i], xyz[i]);
            high[i] = std::max(high[i], xyz[i]);
        }
    }
    // The smart pointer owns the new object until it is handed over, so each early return below
    // frees it.
    auto scattered = std::make_unique<OvScatteredPoints>();
    scattered->SetID(OvObject::CreateUniqueID());
    scattered->SetName(surface->GetName() + QStringLiteral("_scattered"));
    auto* scatteredInfo = dynamic_cast<OvScatteredPointsInfo*>(scattered->GetDataObjInfo());
    if (!scatteredInfo)
        return false;
    // Index 2 is z, so the data range covers only the valid nodes.
    scatteredInfo->dataMax = high[2];
    scatteredInfo->dataMin = low[2];
    scatteredInfo->limit.SetLimit(low[0], low[1], low[2], high[0], high[1], high[2]);
    if (!scattered->SetScatteredPoints(points))
        return false;
    // Checked before release(), since a released object with no manager to take it would leak.
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return false;
    views->slotAddDataObj(scattered.release());
    return true;
}

bool OvMenuAgencySurface::slotSurfaceDelaunayXY()
{
    OvSurface* surface = currentSurface();
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    OvTDataMatrix2D<double> values;
    if (!info || !surface->GetGridDataArray(values) || values.GetCellCount() == 0 ||
        values.cols != info->colCount || values.rows != info->rowCount)
        return false;
    // Tested before the triangulation object is built, so the nodes aren't collected for nothing.
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return false;
    auto triangles = std::make_unique<OvDelaunayTriangle>();
    triangles->SetID(OvObject::CreateUniqueID());
    triangles->SetName(surface->GetName() + QStringLiteral("_delaunay"));
    // The triangles themselves are computed by the object when first needed.
    triangles->SetScatteredPoint(validNodes(values, *info));
    views->slotAddDataObj(triangles.release());
    return true;
}

bool OvMenuAgencySurface::slotNewTextureSurface()
{
    OvSurface* surface = currentSurface();
    OvSurfaceInfo* info = surface ? surface->GetSurfaceObjInfo() : nullptr;
    OvTDataMatrix2D<double> values;
    if (!info || !surface->GetGridDataArray(values))
        return false;
    OvViewsManager* views = GetViewsManager();
    if (!views)
        return false;
    auto texture = std::make_unique<OvTextureSurface>();
    texture->SetID(OvObject::CreateUniqueID());
    texture->SetName(surface->GetName() + QStringLiteral("_Texture"));
    // The texture is tied to the source surface for its geometry, while its own grid starts as a
    // copy of the source's values.
    texture->SetGeometrySurface(surface);
    OvSurfaceInfo* target = texture->GetSurfaceObjInfo();
    if (!target)
        return false;
    target->colCount = info->colCount;
    target->rowCount = info->rowCount;
    // Sets three corners of a rectangle parallel to the axes: the origin, the row end along y and
    // the column end along x. For x from 0 to 100 and y from 0 to 50 they are (0, 0), (0, 50) and
    // (100, 0).
    target->xMin = target->originX = target->rowEndX = info->xMin;
    target->xMax = target->colEndX = info->xMax;
    target->yMin = target->originY = target->colEndY = info->yMin;
    target->yMax = target->rowEndY = info->yMax;
    target->dataMin = info->dataMin;
    target->dataMax = info->dataMax;
    target->limit.SetLimit(info->limit);
    // The object and the matrix get the same invalid value before the grid is stored, so both
    // agree on which cells are blank.
    texture->SetInvalidValue(info->invalidValue);
    values.SetInvalidValue(info->invalidValue);
    if (!texture->SetGridDataArray(values))
        return false;
    // Success here is the manager's answer: a null result is reported as false, although ownership
    // has already been given up.
    return views->slotAddDataObj(texture.release()) != nullptr;
}

bool OvMenuAgencySurface::ExportToXYZFile(OvSurface* surface, const QString& fileName)
{
    if (!surface || fileName.isEmpty())
        return false;
    OvTDataMatrix2D<double> values;
    OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
    // These refusals return false without a log entry; only a failed write is logged.
    if (!info || !surface->GetGridDataArray(values) || values.GetCellCount() == 0 ||
        values.cols != info->colCount || values.rows != info->rowCount)
        return false;
    QString error;
    // Filled by the writer to tell the two failures apart: a file that couldn't be opened gets the
    // message built here, with both names put in by one arg() call so that a "%2" inside a file
    // name stays as it is.
    bool opened = false;
    if (OvXyzPointsFormat::Write(fileName, values, *info, error, &opened))
        return true;
    // A write that failed once the file was open says why, in the writer's words.
    OutputEventsLog(OvEventsLog::eCritical,
                    opened ? error
                           : tr("Can not open file [%1] for writting to export surface [%2] !").arg(fileName, surface->GetName()));
    return false;
}

bool OvMenuAgencySurface::ExportSurface(OvSurface* surface, const QString& fileName, int format)
{
    // The point format is taken out first; otherwise it would fall through to one of the grid
    // writers below.
    if (format == OvDlgSurfaceFormatSelect::Scattered_Points_ASCII_XYZ)
        return ExportToXYZFile(surface, fileName);
    if (OvGridFormats::IsBinary(format)) {
        // The thread object serves as a local writer: ExportToFile is called directly and its
        // result returned, so the caller waits until the file is done.
        OvBinarySurfaceLoadThread thread;
        return thread.ExportToFile(surface, fileName, format);
    }
    OvTextFileLoadThread thread;
    return thread.ExportToFile(surface, fileName, format);
}

// Takes the node as an argument so that the public-style slotExport overload can export a node
// other than the stored one. The format is fixed by the caller, so the filter picked in the dialog
// doesn't change it.
bool OvMenuAgencySurface::exportCurrent(OvObjNode* node, int format, const QString& filter)
{
    auto* surface = node ? dynamic_cast<OvSurface*>(node->GetEmbedObject()) : nullptr;
    if (!surface || filter.isEmpty())
        return false;
    const QString fileName = OvUiPrompts::GetSaveFileName(GetMainWindow(), tr("Export"), surface->GetName(), filter);
    // An empty name means the user cancelled, which returns false without a message.
    if (fileName.isEmpty())
        return false;
    return ExportSurface(surface, fileName, format);
}

bool OvMenuAgencySurface::slotExport()
{
    OvSurface* surface = currentSurface();
    if (!surface)
        return false;
    QStringList filters;
    for (const char* filter : kExportFilters)
        filters << QString::fromLatin1(filter);
    // Receives the filter selected when the dialog closes. Every format is offered in one list, so
    // this is the only sign of which one the user wants.
    QString chosen;
    const QString fileName = OvUiPrompts::GetSaveFileName(GetMainWindow(), QStringLiteral("Save File"), QString(),
                                                          filters.join(QStringLiteral(";;")), &chosen);
    if (fileName.isEmpty())
        return false;
    // The filter alone decides the format: the name's extension is the user's own.
    const int format = formatOfFilter(chosen);
    // An empty or altered filter text matches no table entry. The export then stops with a warning
    // instead of guessing a format from the file name.
    if (format < 0) {
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("No export format has the filter [%1]; [%2] is not written.").arg(chosen, fileName));
        return false;
    }
    return ExportSurface(surface, fileName, format);
}

bool OvMenuAgencySurface::slotExport(OvObjNode* pEmbedNode, OvDlgSurfaceFormatSelect::enum_SURF_FORMAT eType,
                                     QString strFilter)
{
    // The enum value is passed on as the plain format number. An empty filter is refused by
    // exportCurrent before a dialog opens.
    return exportCurrent(pEmbedNode, eType, strFilter);
}

// In this slot and the eight after it, the format number and the filter index must be the same, or
// the dialog would offer one format and the file would hold another. The result is dropped, so a
// cancelled export passes silently.
void OvMenuAgencySurface::slotExport_GS_ASCII_DSAA()
{
    exportCurrent(m_pCurNode, 0, QString::fromLatin1(kExportFilters[0]));
}

void OvMenuAgencySurface::slotExport_GS_Binary_DSBB()
{
    exportCurrent(m_pCurNode, 1, QString::fromLatin1(kExportFilters[1]));
}

void OvMenuAgencySurface::slotExport_Surfer7_Binary_DSRB()
{
    exportCurrent(m_pCurNode, 2, QString::fromLatin1(kExportFilters[2]));
}

void OvMenuAgencySurface::slotExport_CPS_3_Grid_ASCII()
{
    exportCurrent(m_pCurNode, 3, QString::fromLatin1(kExportFilters[3]));
}

void OvMenuAgencySurface::slotExport_Zmap_Grid_ASCII()
{
    exportCurrent(m_pCurNode, 4, QString::fromLatin1(kExportFilters[4]));
}

void OvMenuAgencySurface::slotExport_Irap_Classic_ASCII()
{
    exportCurrent(m_pCurNode, 5, QString::fromLatin1(kExportFilters[5]));
}

void OvMenuAgencySurface::slotExport_Irap_Rms_ASCII()
{
    exportCurrent(m_pCurNode, 6, QString::fromLatin1(kExportFilters[6]));
}

void OvMenuAgencySurface::slotExport_EarthVison_Grid_ASCII()
{
    exportCurrent(m_pCurNode, 7, QString::fromLatin1(kExportFilters[7]));
}

// Format 8 ends in ExportToXYZFile, which lists nodes as points instead of writing a grid.
void OvMenuAgencySurface::slotExport_Scattered_Points_ASCII_XYZ()
{
    exportCurrent(m_pCurNode, 8, QString::fromLatin1(kExportFilters[8]));
}
