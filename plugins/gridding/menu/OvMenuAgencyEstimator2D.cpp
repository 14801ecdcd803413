/*
 * Offers gridding methods on a surface or scattered points and carries the chosen one from menu
 * entry to running thread. A table indexed by EMethod supplies the pages, parameter type, name
 * suffix, thread texts and estimator. openSheet fills a parameter through InitEstimatorParam,
 * gives it to a sheet and ties the sheet's acceptance to the method's thread slot. startRun then
 * clones the parameter, copies the samples and starts the worker. Both steps find the source
 * through m_node, which may become null between them.
 */
#include "OvMenuAgencyEstimator2D.h"

#include "OvEstDataMetrics.h"
#include "OvEstInverseDistance.h"
#include "OvEstKrig.h"
#include "OvEstKriging.h"
#include "OvEstLinearTriangulation.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstMinCurvature.h"
#include "OvEstModifiedShepard.h"
#include "OvEstMovingAverage.h"
#include "OvEstNearestNeighbor.h"
#include "OvEstPolynomialRegression.h"
#include "OvEstRadialBasis.h"
#include "OvEventsLog.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvMenuAgencyFactory.h"
#include "OvObjNode.h"
#include "OvPageDataMetrics.h"
#include "OvPageGridGeometry.h"
#include "OvPageInverseGeneral.h"
#include "OvPageKriging.h"
#include "OvPageLinearTriangulation.h"
#include "OvPageLocalPolynomial.h"
#include "OvPageMinCurvature.h"
#include "OvPageModifiedShepardMethod.h"
#include "OvPageMovingAverage.h"
#include "OvPagePolynomialRegression.h"
#include "OvPageRadialBasis.h"
#include "OvPageSearch.h"
#include "OvScatteredPoints.h"
#include "OvScatteredPointsInfo.h"
#include "OvSearchIndex.h"
#include "OvSheetEstimator2DBase.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvThreadTriangulation.h"

#include <QCoreApplication>
#include <QMenu>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <set>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyEstimator2D, OvMenuAgencyBase, 32)

namespace {

using PageMaker = std::function<OvPageEstimatorBase*(OvSheetEstimator2DBase*)>;

// Wraps a page type in a factory, so the method table can list pages without building a widget;
// each call makes a new page for the sheet being opened.
template <class Page>
PageMaker page()
{
    return [](OvSheetEstimator2DBase* sheet) { return new Page(sheet); };
}

// The label is kept as source text and goes through tr() only when openSheet adds the page, so it
// follows the language in use then.
struct Tab
{
    const char* label;
    PageMaker make;
};

// What the shared code needs to know of one method. The title is shown as it stands, while
// threadName and description are translated in startRun. The suffix is added to the source's name
// to form the output name.
struct Method
{
    const char* title;
    std::vector<Tab> tabs;
    std::function<std::unique_ptr<OvEstimatorGridParam>()> parameter;
    const char* suffix;
    const char* threadName;
    const char* description;
    std::function<std::unique_ptr<OvEstimatorGrid>()> estimator;
};

template <class T>
std::function<std::unique_ptr<OvEstimatorGridParam>()> param()
{
    return [] { return std::make_unique<T>(); };
}

template <class T>
std::function<std::unique_ptr<OvEstimatorGrid>()> estimator()
{
    return [] { return std::make_unique<T>(); };
}

// EMethod is the index, so the rows must stay in its order: eNearestNeighbor is 3 and picks the
// fourth row. The table is built on the first call and lives until the program ends, so the
// reference may be kept.
const Method& method(OvMenuAgencyEstimator2D::EMethod m)
{
    const Tab geometry{QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Geometry"), page<OvPageGridGeometry>()};
    const Tab search{QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Search"), page<OvPageSearch>()};
    const char* general = QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "General");
    static const Method methods[] = {
        {"Gridding - Krig", {geometry, {general, page<OvPageKriging>()}, search}, param<OvEstKrigParam>(), "_Krig",
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Kriging"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Kriging Method."), estimator<OvEstKrig>()},
        {"Gridding - Kriging", {geometry, search}, param<OvEstKrigingParam>(), "_Krig",
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Kriging"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Kriging Method."),
         estimator<OvEstKriging>()},
        {"Gridding - Inverse Distance to a power", {geometry, {general, page<OvPageInverseGeneral>()}, search},
         param<OvEstInverseDistanceParam>(), "_Inverse", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Inverse Distance"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Inverse Distance Method."),
         estimator<OvEstInverseDistance>()},
        {"Gridding - Nearest Neighbor", {geometry, {general, page<OvPageSearchEllipse>()}},
         param<OvEstNearestNeighborParam>(), "_Near", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Nearset Neighbor"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Nearset Neighbor Method."),
         estimator<OvEstNearestNeighbor>()},
        {"Gridding - Arithmetic Mean", {geometry, {general, page<OvPageMovingAverage>()}},
         param<OvEstMovingAverageParam>(), "_Mean", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Arithmetic Mean"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Arithmetic Mean Method."),
         estimator<OvEstMovingAverage>()},
        {"Gridding - Modified Shepard's Method", {geometry, {general, page<OvPageModifiedShepardMethod>()}},
         param<OvEstModifiedShepardParam>(), "_shepard",
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Modified Shepard's Method"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Modified Shepard's Method."),
         estimator<OvEstModifiedShepard>()},
        {"Gridding - Data Metrics", {geometry, {general, page<OvPageDataMetrics>()}, search},
         param<OvEstDataMetricsParam>(), "_Metrics", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Data Metrics"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Data Metrics Method."),
         estimator<OvEstDataMetrics>()},
        {"Gridding - Radial Basis Function", {geometry, {general, page<OvPageRadialBasis>()}, search},
         param<OvEstRadialBasisParam>(), "_Radial", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Radial Basis Function"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Radial Basis Function Method."),
         estimator<OvEstRadialBasis>()},
        {"Gridding - Polynomial Regression", {geometry, {general, page<OvPagePolynomialRegression>()}},
         param<OvEstPolynomialRegressionParam>(), "_Poly",
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Polynomial Regression"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Polynomial Regression Method."),
         estimator<OvEstPolynomialRegression>()},
        {"Gridding - Local Polynomial", {geometry, {general, page<OvPageLocalPolynomial>()}, search},
         param<OvEstLocalPolynomialParam>(), "_Poly", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Local Polynomial"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Local Polynomial Method."),
         estimator<OvEstLocalPolynomial>()},
        {"Gridding - Minimum Curvature", {geometry, {general, page<OvPageMinCurvature>()}},
         param<OvEstMinCurvatureParam>(), "_Curvature", QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Minimum Curvature"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Griding data using Minimum Curvature Method."),
         estimator<OvEstMinCurvature>()},
        {"Gridding - Triangulation with Linear Interpolation", {geometry, {general, page<OvPageLinearTriangulation>()}},
         param<OvEstLinearTriangulationParam>(), "_GridTri",
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D", "Triangulation with Linear Interpolation"),
         QT_TRANSLATE_NOOP("OvMenuAgencyEstimator2D",
                           "Gridding data using Triangulation with Linear Interpolation Method."),
         estimator<OvEstLinearTriangulation>()},
    };
    return methods[m];
}

// The dialog's parameter, owned by the dialog until it goes.
class OvSheetParameterHolder : public QObject
{
public:
    // As a child of the sheet, the holder is deleted with it and frees the parameter. The raw
    // pointer that openSheet gives the sheet is valid only that long.
    OvSheetParameterHolder(std::unique_ptr<OvEstimatorGridParam> p, QObject* sheet)
        : QObject(sheet), parameter(std::move(p))
    {
    }
    std::unique_ptr<OvEstimatorGridParam> parameter;
};

} // namespace

OvMenuAgencyEstimator2D::OvMenuAgencyEstimator2D() = default;

OvMenuAgencyEstimator2D::~OvMenuAgencyEstimator2D() = default;

void OvMenuAgencyEstimator2D::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // Stored before the checks, so a call with a null node also clears the one from the last menu;
    // openSheet and startRun then find no source.
    m_pCurNode = node;
    m_node = node;
    if (!menu || !node)
        return;
    OvObject* object = node->GetEmbedObject();
    if (!dynamic_cast<OvSurface*>(object) && !dynamic_cast<OvScatteredPoints*>(object))
        return;
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    QMenu* submenu = menu->addMenu(icon, tr("Create Interpolated Surface"));
    // The rows fix the order of the submenu and which methods it offers. Each slot only opens the
    // method's sheet; the run starts later, from that sheet.
    const struct
    {
        const char* text;
        void (OvMenuAgencyEstimator2D::*slot)();
    } entries[] = {{"Kriging", &OvMenuAgencyEstimator2D::slotOvKrig},
                   {"Inverse Distance to a Power", &OvMenuAgencyEstimator2D::slotInverseDistance},
                   {"Modified Shepard's Method", &OvMenuAgencyEstimator2D::slotModifiedShepard},
                   {"Nearest Neighbor", &OvMenuAgencyEstimator2D::slotNearestNeighbor},
                   {"Triangulation w/Linear Interpolation", &OvMenuAgencyEstimator2D::slotLinearTriangulation},
                   {"Arithmetic Mean", &OvMenuAgencyEstimator2D::slotArithmeticMean},
                   {"Data Metrics", &OvMenuAgencyEstimator2D::slotDataMetrics},
                   {"Local Polynomial", &OvMenuAgencyEstimator2D::slotLocalPolynomial}};
    for (const auto& entry : entries)
        submenu->addAction(icon, QString::fromLatin1(entry.text), this, entry.slot);
}

// Fills the parameter from the source's metadata and, for a search, from a count of usable
// samples. A null argument, an object of another type or missing info gives false, and in each of
// these cases the parameter has not been touched.
bool OvMenuAgencyEstimator2D::InitEstimatorParam(OvEstimatorGridParam* p, OvObject* object)
{
    if (!p || !object)
        return false;
    quint64 samples = 0, usable = 0;
    double width = 0.0, height = 0.0;
    const bool searching = dynamic_cast<OvEstGridSearcherParam*>(p) != nullptr;
    if (auto* surface = dynamic_cast<OvSurface*>(object)) {
        const OvSurfaceInfo* info = surface->GetSurfaceObjInfo();
        if (!info)
            return false;
        p->targetInvalidValue = OV_DEFAULT_INVALID_VALUE;
        p->originalInvalidValue = info->invalidValue;
        p->xMin = info->xMin;
        p->yMin = info->yMin;
        p->xMax = info->xMax;
        p->yMax = info->yMax;
        p->xNodeCount = info->colCount;
        p->yNodeCount = info->rowCount;
        p->dataLimit.SetLimit(info->xMin, info->yMin, info->dataMin, info->xMax, info->yMax, info->dataMax);
        // The cast comes first so that the product is taken in 64 bits: 100000 columns by 100000
        // rows make 10000000000, which 32 bits cannot hold.
        samples = quint64(info->colCount) * info->rowCount;
        // Only a search proposes counts of the samples; they are counted in the file, without a
        // copy of the grid, and a grid that cannot be read is the run's to tell.
        const double blank = info->invalidValue;
        // Only z varies between nodes, so a fixed place of 0, 0 serves for the test.
        if (searching)
            surface->CountValues([blank](double z) { return OvSearchIndex::IsUsable(Ov3DPoint(0.0, 0.0, z), blank); },
                                 usable);
        width = info->GetColsLength();
        height = info->GetRowsLength();
    } else if (auto* points = dynamic_cast<OvScatteredPoints*>(object)) {
        auto* info = dynamic_cast<OvScatteredPointsInfo*>(points->GetDataObjInfo());
        if (!info)
            return false;
        const Ov3DLimit& extent = info->limit;
        p->targetInvalidValue = OV_DEFAULT_INVALID_VALUE;
        p->originalInvalidValue = info->invalidValue;
        p->xMin = extent.GetMinX();
        p->yMin = extent.GetMinY();
        p->xMax = extent.GetMaxX();
        p->yMax = extent.GetMaxY();
        // Rows are fixed at 100 and the columns derived from them; the extent and this count must
        // be set before the parameter is asked for its lengths and dy.
        p->yNodeCount = 100;
        width = p->GetXLength();
        height = p->GetYLength();
        // The columns keep the nodes about square; points without a y extent get 100.
        const double ratio = 100.0 * width / height;
        // A height of 0 makes the ratio infinite or NaN, and a very flat extent makes it huge;
        // both go to the fixed 100. The upper bound also keeps the cast to quint64 within its
        // range.
        if (height > 0.0 && std::isfinite(ratio) && ratio >= 0.0 && ratio < 1e9) {
            // The truncated ratio k and k + 1 compete, and the one whose column spacing is nearer
            // to dy wins, a tie going to k + 1. For width 50, height 100 and a dy of 100 / 99 =
            // 1.0101, k is 50 with spacing 50 / 49 = 1.0204; 51 columns give 1.0, which is nearer,
            // so 51 is taken. Width 0 gives k = 0, two equal spacings of 0 and so one column.
            const quint64 k = quint64(ratio);
            const double dy = p->GetDy();
            // Fewer than two columns have no spacing; returning 0 for them avoids a division by 0
            // and the wrap of m - 1 at m = 0.
            const auto dx = [width](quint64 m) { return m < 2 ? 0.0 : width / double(m - 1); };
            p->xNodeCount = std::fabs(dx(k + 1) - dy) <= std::fabs(dx(k) - dy) ? k + 1 : k;
        } else {
            p->xNodeCount = 100;
        }
        p->dataLimit = extent;
        samples = points->GetScatteredPointsCount();
        // As for a grid: counted in the file, and points that cannot be read are the run's to tell.
        const double blank = info->invalidValue;
        if (searching) {
            // The search keeps one sample of each place: among few samples, where the fit's floor may
            // take every one, coincident ones are counted once, as the run counts them.
            constexpr size_t kPlacesKept = 1024;
            std::set<std::pair<double, double>> places;
            bool few = true;
            points->CountPoints(
                [&](const Ov3DPoint& q) {
                    if (!OvSearchIndex::IsUsable(q, blank))
                        return false;
                    // Once 1024 places are held, the next usable point, even a repeat of one of
                    // them, turns few off for good. The set then stops growing and the plain count
                    // is used.
                    if (few && places.size() < kPlacesKept)
                        places.insert({q.x, q.y});
                    else
                        few = false;
                    return true;
                },
                usable);
            // Seven usable points on five places give 5 here, so the limits below do not ask for
            // more samples than the search keeps.
            if (few && usable > 0)
                usable = places.size();
        }
    } else {
        return false;
    }
    // The search counts the samples that hold values. Where none does, or none could be read, the
    // count of them all is kept and the run says what it finds.
    if (usable > 0)
        samples = usable;
    if (auto* search = dynamic_cast<OvEstGridSearcherParam*>(p)) {
        search->maxDataAll = samples;
        search->maxDataPerSector = samples;
        // Proposes 8, or every sample when there are fewer: 5 samples give 5, 400 give 8.
        search->minDataAll = std::min<quint64>(samples, 8);
        // Below 100 samples the search is not split; from 100 on the parameter keeps the sector
        // settings it was made with.
        if (samples < 100) {
            search->sectorCount = 1;
            search->maxEmptySectors = 1;
        }
        // Equal radii of 1.2 times the diagonal reach every sample from any node of the proposed
        // extent: 30 by 40 has a diagonal of 50 and gets 60.
        search->radius1 = search->radius2 = 1.2 * std::sqrt(width * width + height * height);
    }
    return true;
}

void OvMenuAgencyEstimator2D::openSheet(EMethod m)
{
    OvObject* object = m_node ? m_node->GetEmbedObject() : nullptr;
    if (!object)
        return;
    const Method& desc = method(m);
    // Made anew for each sheet, so choices made in an earlier one are not carried over.
    std::unique_ptr<OvEstimatorGridParam> parameter = desc.parameter();
    if (!InitEstimatorParam(parameter.get(), object))
        return;
    // A source named Dem gives Dem_Krig, and the deviation grid below becomes Dem_KrigStdDev.
    parameter->outputName = object->GetName() + QLatin1String(desc.suffix);
    if (auto* krig = dynamic_cast<OvEstKrigParam*>(parameter.get()))
        krig->stdDevGridName = parameter->outputName + QStringLiteral("StdDev");
    if (auto* shepard = dynamic_cast<OvEstModifiedShepardParam*>(parameter.get())) {
        // Six terms need more than six neighbours to fit a quadratic at all.
        shepard->quadraticNeighbors = 13;
        shepard->weightingNeighbors = 19;
    }
    auto* sheet = new OvSheetEstimator2DBase(GetMainWindow());
    // The sheet is shown without blocking, so this function cannot delete it at its end; closing
    // it frees the sheet, the holder and the parameter.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setWindowTitle(QLatin1String(desc.title));
    OvPageRadialBasis* radial = nullptr;
    for (const Tab& tab : desc.tabs) {
        OvPageEstimatorBase* page = tab.make(sheet);
        if (!radial)
            radial = qobject_cast<OvPageRadialBasis*>(page);
        sheet->AddPage(page, tr(tab.label));
    }
    // Taken before the move: afterwards the unique_ptr is empty and the holder owns the object.
    OvEstimatorGridParam* shown = parameter.get();
    new OvSheetParameterHolder(std::move(parameter), sheet);
    sheet->SetEstimatorParameter(shown);
    if (radial) {
        const double w = shown->GetXLength(), h = shown->GetYLength();
        const double diagonal = std::sqrt(w * w + h * h);
        // Counts every sample, blanks included, unlike the search limits. For a surface the
        // product of the node counts is its own size, since InitEstimatorParam copied them.
        quint64 samples = 0;
        if (auto* points = dynamic_cast<OvScatteredPoints*>(object))
            samples = points->GetScatteredPointsCount();
        else
            samples = shown->xNodeCount * shown->yNodeCount;
        // A non-finite or enormous diagonal leaves the page's own value alone. The minimum keeps
        // the unsigned count within the range of qint64.
        if (std::isfinite(diagonal) && diagonal < 9e18)
            radial->SetDefaultR2(qint64(std::min<quint64>(samples, quint64(INT64_MAX))), diagonal);
    }
    using Slot = void (OvMenuAgencyEstimator2D::*)();
    // Indexed by EMethod like the rows in method(), so a new method needs its slot at the same
    // position here.
    static const Slot threadSlots[] = {&OvMenuAgencyEstimator2D::slotOvKrigThread,
                                       &OvMenuAgencyEstimator2D::slotKrigingEstimatorThread,
                                       &OvMenuAgencyEstimator2D::slotInverseDistanceThread,
                                       &OvMenuAgencyEstimator2D::slotNearestNeighborThread,
                                       &OvMenuAgencyEstimator2D::slotArithmeticMeanThread,
                                       &OvMenuAgencyEstimator2D::slotModifiedShepardThread,
                                       &OvMenuAgencyEstimator2D::slotDataMetricsThread,
                                       &OvMenuAgencyEstimator2D::slotRadialBasisThread,
                                       &OvMenuAgencyEstimator2D::slotPolynomialRegressionThread,
                                       &OvMenuAgencyEstimator2D::slotLocalPolynomialThread,
                                       &OvMenuAgencyEstimator2D::slotMinCurvatureThread,
                                       &OvMenuAgencyEstimator2D::slotLinearTriangulationThread};
    connect(sheet, &QDialog::accepted, this, threadSlots[m]);
    // Other menus may be opened while the sheet is: this agency stays for its OK.
    OvMenuAgencyFactory::KeepWhileOpen(this, sheet);
    sheet->show();
}

void OvMenuAgencyEstimator2D::startRun(EMethod m)
{
    // The thread slots call this while the sheet's accepted signal is being delivered, so sender()
    // is still that sheet. Without such a sender there is no parameter and nothing starts.
    auto* sheet = qobject_cast<OvSheetEstimator2DBase*>(sender());
    OvEstimatorGridParam* shown = sheet ? sheet->GetEstimatorParameter() : nullptr;
    if (!shown)
        return;
    // Logs its own warning, so the callers only have to return. It asks for the node and then its
    // object, as either may be missing.
    const auto sourceGone = [this, shown] {
        if (m_node && m_node->GetEmbedObject())
            return false;
        OutputEventsLog(OvEventsLog::eWarning,
                        tr("%1: the object to grid was deleted while its dialog was open; nothing was started.")
                            .arg(shown->outputName));
        return true;
    };
    if (sourceGone())
        return;
    // The run works on its own copy: the dialog's parameter goes with the dialog.
    std::unique_ptr<OvEstimatorGridParam> parameter = shown->Clone();
    const Method& desc = method(m);
    // Triangulation has a thread class of its own; the other methods share one and differ by their
    // estimator.
    std::unique_ptr<OvThreadEstimator2D> thread = m == eLinearTriangulation
                                                      ? std::make_unique<OvThreadTriangulation>()
                                                      : std::make_unique<OvThreadEstimator2D>();
    thread->SetThreadName(tr(desc.threadName));
    thread->SetDescription(tr(desc.description));
    emit thread->sigProcessMessage(tr("Preparing data"));
    // Lets the message appear before the copy below holds up the GUI thread. Other waiting events
    // run too and may delete the source, so it has to be tested again afterwards.
    QCoreApplication::processEvents();
    // The samples are copied here, in the GUI thread, from the source as it is now; the
    // worker gets only the copy. A source gone meanwhile starts nothing.
    if (sourceGone())
        return;
    OvObject* source = m_node->GetEmbedObject();
    auto samples = std::make_unique<OvEstimatorSamples>();
    if (!OvThreadEstimator2D::PrepareSamples(source, *samples)) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to read the samples for gridding %1.").arg(parameter->outputName));
        return;
    }
    thread->SetSampleList(std::move(samples));
    thread->SetEstimator(desc.estimator());
    // If the start is refused, the unique_ptr still owns the thread and deletes it; release()
    // gives up ownership only of one that runs.
    if (!thread->StartEstimate(std::move(parameter)))
        return;
    // Running, the thread deletes itself when it finishes.
    thread.release();
}

// Slots come in pairs: the plain one opens the sheet, the Thread one starts the run when that
// sheet is accepted.
void OvMenuAgencyEstimator2D::slotOvKrig() { openSheet(eKrig); }
void OvMenuAgencyEstimator2D::slotOvKrigThread() { startRun(eKrig); }
void OvMenuAgencyEstimator2D::slotKrigingEstimator() { openSheet(eKriging); }
void OvMenuAgencyEstimator2D::slotKrigingEstimatorThread() { startRun(eKriging); }
void OvMenuAgencyEstimator2D::slotInverseDistance() { openSheet(eInverseDistance); }
void OvMenuAgencyEstimator2D::slotInverseDistanceThread() { startRun(eInverseDistance); }
void OvMenuAgencyEstimator2D::slotNearestNeighbor() { openSheet(eNearestNeighbor); }
void OvMenuAgencyEstimator2D::slotNearestNeighborThread() { startRun(eNearestNeighbor); }
void OvMenuAgencyEstimator2D::slotArithmeticMean() { openSheet(eArithmeticMean); }
void OvMenuAgencyEstimator2D::slotArithmeticMeanThread() { startRun(eArithmeticMean); }
void OvMenuAgencyEstimator2D::slotModifiedShepard() { openSheet(eModifiedShepard); }
void OvMenuAgencyEstimator2D::slotModifiedShepardThread() { startRun(eModifiedShepard); }
void OvMenuAgencyEstimator2D::slotDataMetrics() { openSheet(eDataMetrics); }
void OvMenuAgencyEstimator2D::slotDataMetricsThread() { startRun(eDataMetrics); }
void OvMenuAgencyEstimator2D::slotRadialBasis() { openSheet(eRadialBasis); }
void OvMenuAgencyEstimator2D::slotRadialBasisThread() { startRun(eRadialBasis); }
void OvMenuAgencyEstimator2D::slotPolynomialRegression() { openSheet(ePolynomialRegression); }
void OvMenuAgencyEstimator2D::slotPolynomialRegressionThread() { startRun(ePolynomialRegression); }
// Uses the suffix _Poly, as polynomial regression does, so both propose the same output name for a
// source.
void OvMenuAgencyEstimator2D::slotLocalPolynomial() { openSheet(eLocalPolynomial); }
void OvMenuAgencyEstimator2D::slotLocalPolynomialThread() { startRun(eLocalPolynomial); }
void OvMenuAgencyEstimator2D::slotMinCurvature() { openSheet(eMinCurvature); }
void OvMenuAgencyEstimator2D::slotMinCurvatureThread() { startRun(eMinCurvature); }
void OvMenuAgencyEstimator2D::slotLinearTriangulation() { openSheet(eLinearTriangulation); }
// The one value startRun compares with, to choose OvThreadTriangulation.
void OvMenuAgencyEstimator2D::slotLinearTriangulationThread() { startRun(eLinearTriangulation); }
