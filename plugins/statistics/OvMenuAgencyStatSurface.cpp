/*
 * Builds the statistics submenus of a surface and runs the command behind each item. A slot names
 * a factory method and a label, and passes them through attribute, filter or GenAttr_Curvature to
 * runCommand. There the window is asked for if needed, the factory computes under a progress
 * dialog, and AddSurfaceToTree files the result. Event loops run in between, so the source is
 * carried as an id and looked up anew after each of them. A new surface has one owner at a time:
 * runCommand first, then AddSurfaceToTree, then the project or tree.
 */
#include "OvMenuAgencyStatSurface.h"

#include "OvConfigProperties.h"
#include "OvDataPropertiesMgrBase.h"
#include "OvDlgStatisticSurfaceCell.h"
#include "OvImageResource.h"
#include "OvMainWindow.h"
#include "OvObjNode.h"
#include "OvPageDigitalFilter.h"
#include "OvProject.h"
#include "OvStatSurfaceParam.h"
#include "OvSurface.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QCoreApplication>
#include <QMenu>
#include <QProgressDialog>

#include <memory>

OV_IMPLEMENT_RUNTIME(OvMenuAgencyStatSurface, OvMenuAgencyBase, sizeof(OvMenuAgencyStatSurface))

namespace {

// Null when there is no project, the id is unknown, or the object is not a surface, so callers
// need one test for all of these.
OvSurface* surfaceOf(qint64 id)
{
    OvProject* project = GetProject();
    return project ? dynamic_cast<OvSurface*>(project->FindDataObj(id)) : nullptr;
}

} // namespace

OvMenuAgencyStatSurface::OvMenuAgencyStatSurface() = default;

OvMenuAgencyStatSurface::~OvMenuAgencyStatSurface() = default;

void OvMenuAgencyStatSurface::AppendPopupMenu(OvObjNode* node, QMenu* menu)
{
    // The slots work on this node when an item is triggered, so it is replaced for every menu,
    // even when nothing is added.
    m_pCurNode = node;
    if (menu && node && dynamic_cast<OvSurface*>(node->GetEmbedObject()))
        CreateStatisticMenu(menu);
}

void OvMenuAgencyStatSurface::CreateStatisticMenu(QMenu* menu)
{
    const QIcon icon = GetPngIcon(QStringLiteral("orve_add"));
    // The submenus go with the context menu they are added to.
    QMenu* statistic = menu->addMenu(icon, tr("Create Statistic Surface"));
    // Ties a new item to a slot of this object. Qt drops the connection when either the action or
    // this object is destroyed, so menus need no cleanup here.
    auto add = [this, &icon](QMenu* to, const QString& text, void (OvMenuAgencyStatSurface::*slot)()) {
        connect(to->addAction(icon, text), &QAction::triggered, this, slot);
    };
    add(statistic, QStringLiteral("Dip"), &OvMenuAgencyStatSurface::slotGenAttr_Dip);
    add(statistic, QStringLiteral("Dip-Azimuth"), &OvMenuAgencyStatSurface::slotGenAttr_DipAzimuth);
    add(statistic, QStringLiteral("Local Variablity"), &OvMenuAgencyStatSurface::slotGenAttr_LocalVariabliry);
    add(statistic, QStringLiteral("Second-Order Derivative"), &OvMenuAgencyStatSurface::slotGenAttr_SecongOrderDeriv);
    statistic->addSeparator();
    add(statistic, QStringLiteral("Mean Curvature"), &OvMenuAgencyStatSurface::slotGenAttr_MeanCurvature);
    add(statistic, QStringLiteral("Gaussian Curvature"), &OvMenuAgencyStatSurface::slotGenAttr_GaussianCurvature);
    add(statistic, QStringLiteral("Maximum Curvature"), &OvMenuAgencyStatSurface::slotGenAttr_MaxCurvature);
    add(statistic, QStringLiteral("Minimum Curvature"), &OvMenuAgencyStatSurface::slotGenAttr_MinCurvature);

    QMenu* filters = menu->addMenu(icon, tr("Digitial Filters"));
    add(filters, tr("Batch Digitial Filters..."), &OvMenuAgencyStatSurface::slotShowFiltersDialog);
    filters->addSeparator();
    add(filters, QStringLiteral("Median Filtering(m x n)"), &OvMenuAgencyStatSurface::slotGenAttr_MedianFilter);
    add(filters, QStringLiteral("Mean Filtering(m x n)"), &OvMenuAgencyStatSurface::slotGenAttr_MeanFilter);
    add(filters, QStringLiteral("Max Filtering(m x n)"), &OvMenuAgencyStatSurface::slotGenAttr_MaxFilter);
    add(filters, QStringLiteral("Min Filtering(m x n)"), &OvMenuAgencyStatSurface::slotGenAttr_MinFilter);
}

// Common path of the computing commands. Factory is the class that does the work, and generate
// calls the wanted method on it and returns a new surface or null. Cancelling the window dialog,
// losing the source, or a null result ends the command without filing anything.
template <class Factory, class Generate>
void OvMenuAgencyStatSurface::runCommand(const QString& label, bool askWindow, Generate generate)
{
    // The node may go while dialogs run their event loops: hold the id, look it up again.
    const qint64 sourceId = m_pCurNode ? m_pCurNode->GetEmbedObjectID() : 0;
    // Without the window dialog the parameter keeps the values of its constructor, apart from the
    // name set below.
    OvStatSurfaceParam param;
    if (askWindow) {
        OvDlgStatisticSurfaceCell dialog(&param, GetMainWindow());
        if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
            return;
        // Lets the closed dialog disappear from the screen before the computation occupies the
        // thread.
        QCoreApplication::processEvents();
    }
    param.SetName(label);
    // Looked up after the dialog and the event processing, as either may have let the surface be
    // removed.
    OvSurface* source = surfaceOf(sourceId);
    if (!source)
        return;
    Factory factory;
    QProgressDialog progress(tr("Computing %1...").arg(label), tr("Cancel"), 0, 100, GetMainWindow());
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the work is expected to take longer than half a second, so quick
    // commands do not flash it.
    progress.setMinimumDuration(500);
    // The factory reports its own step count, which replaces the initial maximum of 100: done = 30
    // of total = 120 shows 25 percent. Processing events lets a click on Cancel arrive, and
    // returning false then tells the factory to stop.
    factory.SetProgress([&progress](int done, int total) {
        progress.setMaximum(total);
        progress.setValue(done);
        QCoreApplication::processEvents();
        return !progress.wasCanceled();
    });
    // Owns the result until it is filed, so it is deleted if the source has vanished meanwhile.
    std::unique_ptr<OvSurface> result(generate(factory, source, &param));
    progress.reset();
    // The progress callback processed events, so the earlier pointer may be stale and must not be
    // used again.
    source = surfaceOf(sourceId);
    if (result && source)
        AddSurfaceToTree(result.release(), source);
}

// Wraps a method of the statistics factory in the callable that runCommand expects. The label
// becomes both the parameter's name and the progress text.
void OvMenuAgencyStatSurface::attribute(const QString& label,
                                        OvSurface* (OvStatSurfaceFactory::*generator)(OvSurface*,
                                                                                       const OvStatSurfaceParam*),
                                        bool askWindow)
{
    runCommand<OvStatSurfaceFactory>(
        label, askWindow, [generator](OvStatSurfaceFactory& factory, OvSurface* source, OvStatSurfaceParam* param) {
            return (factory.*generator)(source, param);
        });
}

// Counterpart of attribute for the filter factory; it has no switch for the window dialog, which
// is shown for every filter.
void OvMenuAgencyStatSurface::filter(const QString& label,
                                     OvSurface* (OvFilterSurfaceFactory::*generator)(OvSurface*,
                                                                                      const OvStatSurfaceParam*))
{
    runCommand<OvFilterSurfaceFactory>(
        label, true, [generator](OvFilterSurfaceFactory& factory, OvSurface* source, OvStatSurfaceParam* param) {
            return (factory.*generator)(source, param);
        });
}

void OvMenuAgencyStatSurface::GenAttr_Curvature(OvStatSurfaceFactory::ECurvatureType kind)
{
    // Indexed by the enum value, so the order must follow ECurvatureType, with Strike as the last
    // entry. A new kind needs its label at the matching place and the range check below extended.
    static const char* const labels[] = {"Contour Curvature",       "Curvedness Curvature",   "Dip Curvature",
                                         "Gaussian Curvature",      "Maximum Curvature",      "Mean Curvature",
                                         "Minimum Curvature",       "Most Negative Curvature", "Most Positive Curvature",
                                         "Shape Index Curvature",   "Strike Curvature"};
    // A value outside the table gets the general label instead of reading past the array, and is
    // still passed to the factory.
    const QString label = (kind >= 0 && kind <= OvStatSurfaceFactory::Strike) ? QString::fromLatin1(labels[kind])
                                                                               : QStringLiteral("Curvature");
    runCommand<OvStatSurfaceFactory>(
        label, true, [kind](OvStatSurfaceFactory& factory, OvSurface* source, OvStatSurfaceParam* param) {
            return factory.CreateCurvatureSurface(kind, source, param);
        });
}

// Takes ownership of the surface, so the caller must have released it and must not use it
// afterwards, since it may be deleted here.
void OvMenuAgencyStatSurface::AddSurfaceToTree(OvSurface* surface, OvSurface* source)
{
    if (!surface)
        return;
    OvViewsManager* views = GetViewsManager();
    // A null item does not by itself mean failure: the project may hold the surface without a tree
    // showing it. The project is therefore asked too before the surface is deleted.
    OvTreeViewItem* item = views ? views->slotAddSubDataObj(surface, source) : nullptr;
    OvProject* project = GetProject();
    // A surface that neither the project nor a tree took is nobody's.
    if (!item && !(project && project->FindDataObj(surface->GetID()) == surface)) {
        delete surface;
        return;
    }
    // The parent is expanded so that the new item becomes visible. An item at the top level has no
    // parent and needs nothing. A non-null item implies that views is set.
    auto* parent = item ? dynamic_cast<OvTreeViewItem*>(item->parent()) : nullptr;
    if (parent && views->GetDataTree())
        views->GetDataTree()->expandItem(parent);
}

// Does nothing unless there is a current node and the manager has a properties dialog for it; the
// node then handles the editing itself.
void OvMenuAgencyStatSurface::slotProperties()
{
    OvViewsManager* views = GetViewsManager();
    OvDataPropertiesMgrBase* properties = views ? views->GetPropertiesSheetMgr() : nullptr;
    if (!properties)
        return;
    if (OvConfigProperties* dialog = properties->FindConfigProperties(m_pCurNode); dialog && m_pCurNode)
        m_pCurNode->OnEditProperties(dialog);
}

// The page is shown without blocking and outlives this call; its parent, the main window, deletes
// it at the latest.
void OvMenuAgencyStatSurface::slotShowFiltersDialog()
{
    (new OvPageDigitalFilter(GetMainWindow()))->show();
}

// This and the following attribute slots differ in label and factory method. The label need not
// match the menu text: the item "Dip-Azimuth" runs under the name "Dip Azimuth".
void OvMenuAgencyStatSurface::slotGenAttr_Dip()
{
    attribute(QStringLiteral("Dip"), &OvStatSurfaceFactory::CreateDipSurface);
}

void OvMenuAgencyStatSurface::slotGenAttr_DipAzimuth()
{
    attribute(QStringLiteral("Dip Azimuth"), &OvStatSurfaceFactory::CreateDipAzimuthSurface);
}

void OvMenuAgencyStatSurface::slotSurfAttStrike()
{
    attribute(QStringLiteral("Strike"), &OvStatSurfaceFactory::CreateStrikeSurface);
}

void OvMenuAgencyStatSurface::slotGenAttr_LambertianRef()
{
    attribute(QStringLiteral("Lammbertian Reflectance"), &OvStatSurfaceFactory::CreateLambertianSurface);
}

void OvMenuAgencyStatSurface::slotGenAttr_LocalVariabliry()
{
    attribute(QStringLiteral("Local Variability"), &OvStatSurfaceFactory::CreateLocalVariabilitySurface);
}

// The one command here that skips the window dialog, so it starts computing at once with the
// default parameter.
void OvMenuAgencyStatSurface::slotGenAttr_SecongOrderDeriv()
{
    attribute(QStringLiteral("Second-order Derivative"), &OvStatSurfaceFactory::CreateSecondDerivativeSurface,
              false);
}

void OvMenuAgencyStatSurface::slotGenAttr_ThrowMap()
{
    attribute(QStringLiteral("Throw Map"), &OvStatSurfaceFactory::CreateThrowMapSurface);
}

// The curvature slots pass just the kind; GenAttr_Curvature finds the label and asks for the
// window.
void OvMenuAgencyStatSurface::slotGenAttr_MeanCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Mean);
}

void OvMenuAgencyStatSurface::slotGenAttr_GaussianCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Gaussian);
}

void OvMenuAgencyStatSurface::slotGenAttr_MaxCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Maximum);
}

void OvMenuAgencyStatSurface::slotGenAttr_MinCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Minimum);
}

void OvMenuAgencyStatSurface::slotGenAttr_MostPosCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::MostPositive);
}

void OvMenuAgencyStatSurface::slotGenAttr_MostNegCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::MostNegative);
}

void OvMenuAgencyStatSurface::slotGenAttr_ShapeCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::ShapeIndex);
}

void OvMenuAgencyStatSurface::slotGenAttr_DipCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Dip);
}

void OvMenuAgencyStatSurface::slotGenAttr_StrikeCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Strike);
}

void OvMenuAgencyStatSurface::slotGenAttr_ContourCurvature()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Contour);
}

void OvMenuAgencyStatSurface::slotGenAttr_Curvedness()
{
    GenAttr_Curvature(OvStatSurfaceFactory::Curvedness);
}

// The filter slots pair a label with a method of the filter factory. Nothing checks that the two
// agree, so they must be changed together.
void OvMenuAgencyStatSurface::slotGenAttr_MedianFilter()
{
    filter(QStringLiteral("Median Filtering"), &OvFilterSurfaceFactory::MedianFilter);
}

void OvMenuAgencyStatSurface::slotGenAttr_MeanFilter()
{
    filter(QStringLiteral("Mean Filtering"), &OvFilterSurfaceFactory::MeanFilter);
}

void OvMenuAgencyStatSurface::slotGenAttr_MaxFilter()
{
    filter(QStringLiteral("Max Filtering"), &OvFilterSurfaceFactory::MaxFilter);
}

void OvMenuAgencyStatSurface::slotGenAttr_MinFilter()
{
    filter(QStringLiteral("Min Filtering"), &OvFilterSurfaceFactory::MinFilter);
}

// The Roberts, Prewitt and Sobel slots take the same route as the filters above, so they too ask
// for the window before computing.
void OvMenuAgencyStatSurface::slotGenAttr_RobertCrossGraFilterA()
{
    filter(QStringLiteral("Roberts(A) Filtering"), &OvFilterSurfaceFactory::RobertCrossGraFilterA);
}

void OvMenuAgencyStatSurface::slotGenAttr_RobertCrossGraFilterB()
{
    filter(QStringLiteral("Roberts(B) Filtering"), &OvFilterSurfaceFactory::RobertCrossGraFilterB);
}

void OvMenuAgencyStatSurface::slotGenAttr_PrewittEW()
{
    filter(QStringLiteral("Prewitt(E-W) Filtering"), &OvFilterSurfaceFactory::PrewittEW);
}

void OvMenuAgencyStatSurface::slotGenAttr_PrewittNS()
{
    filter(QStringLiteral("Prewitt(N-S) Filtering"), &OvFilterSurfaceFactory::PrewittNS);
}

void OvMenuAgencyStatSurface::slotGenAttr_SobelEW()
{
    filter(QStringLiteral("Sobel(E-W) Filtering"), &OvFilterSurfaceFactory::SobelEW);
}

void OvMenuAgencyStatSurface::slotGenAttr_SobelNS()
{
    filter(QStringLiteral("Sobel(N-S) Filtering"), &OvFilterSurfaceFactory::SobelNS);
}
