/*
 * Runs the page view: it sizes a paper page in pixels, paints it with its layers, keeps the list
 * of selected layers and forwards input events to the current layer tool. The contents size is the
 * zoom state; scales are worked out by comparing it with the default page size. Zooming sets that
 * size, then rescales the layers, then updates the scroll bars and viewer widgets. OnUpdate is the
 * common path for repaints and deselection, chosen by a numeric hint. Selected layers are plain
 * pointers, so a layer has to leave the list before it is deleted.
 */
#include "OvPlotScrollArea.h"

#include "OvPlotLayerGroupMap.h"
#include "OvPlotLayerTool.h"
#include "OvPlotLayerViewerBridge.h"
#include "OvPlotLayerWidget.h"
#include "OvPlotLayersManager.h"
#include "OvUiPrompts.h"
#include "OvViewsBridge.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QPainter>
#include <QPrinter>
#include <QScrollBar>

#include <algorithm>
#include <cmath>

// _InitProperties goes first because the default group is sized from the page kind set there.
OvPlotScrollArea::OvPlotScrollArea(qint64 parentWindowId, QWidget* parent) : QScrollArea(parent)
{
    _InitProperties();
    m_nParentWindowID = parentWindowId;
    InitDefaultLayers();
}

OvPlotScrollArea::~OvPlotScrollArea()
{
    // Emptied first, so nothing reaches a layer through the selection while the manager is being
    // destroyed.
    m_selection.clear();
    // The layers go before the widgets they placed in this view.
    m_pCurLayerWidget = nullptr;
    m_pLayersManager.reset();
}

void OvPlotScrollArea::_InitProperties()
{
    m_fViewerScale = 0;
    m_fViewerUnits = 0;
    m_pCurLayerGroup = nullptr;
    m_pCurLayerWidget = nullptr;
    m_selection.clear();
    m_pPrinter = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    // Has to be set before the page size is asked for. Kind 2 is 8.5 by 11 inches, which at 96 dpi
    // gives 816 by 1056 pixels.
    m_nPageKind = 2;
    const QSize s = _getDefaultContentsSize();
    m_nContentsWidth = s.width();
    m_nContentsHeight = s.height();
    _resizeContents(m_nContentsWidth, m_nContentsHeight);
    m_pixmap = QPixmap(s);
    m_pixmap.fill(QColor(255, 255, 255, 255));
    setBackgroundRole(QPalette::Dark);
    // Tracking delivers moves with no button held; they update the status text, while the tools
    // get only moves with the left button down.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
}

void OvPlotScrollArea::InitDefaultLayers()
{
    const QSize s = _getDefaultContentsSize();
    // Twice the margin of the frame that _drawContentsTo draws, so the group starts inside it. On
    // an 816 by 1056 page a fortieth of the short side is 20.4, rounded to 20, so m is 40 and the
    // group covers x 40 to 775 and y 40 to 1015.
    const int m = 2 * int(std::min(s.width(), s.height()) / 40.0 + 0.5);
    OvPlotLayerGroup* group = GetLayersManager()->CreateLayerGroup(
        OvPlotLayer::eLayerMap, QRect(QPoint(m, m), QPoint(s.width() - m - 1, s.height() - m - 1)));
    group->InitGroupLayers();
}

QSize OvPlotScrollArea::_getDefaultContentsSize() const
{
    // Inches, turned into pixels below with the logical dpi of each axis; these two values serve
    // the page kinds not listed in the switch.
    double w = 8.26, h = 11.7;
    switch (m_nPageKind) {
    case 1:
        w = 7.17;
        h = 10.13;
        break;
    case 2:
        w = 8.5;
        h = 11;
        break;
    case 3:
        w = 8.5;
        h = 14;
        break;
    default:
        break;
    }
    return QSize(int(logicalDpiX() * w + 0.5), int(logicalDpiY() * h + 0.5));
}

// Made on first use, so callers need no null check. The const methods that read the member
// directly do need one.
OvPlotLayersManager* OvPlotScrollArea::GetLayersManager()
{
    if (!m_pLayersManager)
        m_pLayersManager = std::make_unique<OvPlotLayersManager>(this);
    return m_pLayersManager.get();
}

// Layers are appended as they are selected, so the head is the one selected longest ago and the
// tail the latest; null when nothing is selected.
OvPlotLayer* OvPlotScrollArea::GetCurSelHeadLayer() const
{
    return m_selection.empty() ? nullptr : m_selection.front();
}

OvPlotLayer* OvPlotScrollArea::GetCurSelTailLayer() const
{
    return m_selection.empty() ? nullptr : m_selection.back();
}

bool OvPlotScrollArea::IsSelectedLayer(const OvPlotLayer* layer) const
{
    return std::find(m_selection.begin(), m_selection.end(), layer) != m_selection.end();
}

int OvPlotScrollArea::GetScrollBarPosX() const
{
    return horizontalScrollBar()->value();
}

int OvPlotScrollArea::GetScrollBarPosY() const
{
    return verticalScrollBar()->value();
}

void OvPlotScrollArea::GetViewerPara(float& scale, float& unitsPerPixel) const
{
    scale = m_fViewerScale;
    unitsPerPixel = m_fViewerUnits;
}

void OvPlotScrollArea::SetViewerPara(float, float)
{
}

// Repaints the old place to wipe the former band and the new place to show the next one. The extra
// pixel per side covers the outline, which drawRect puts one pixel beyond the right and bottom
// edges.
void OvPlotScrollArea::SetRubberBand(const QRect& band)
{
    viewport()->update(m_rubberBand.adjusted(-1, -1, 1, 1));
    m_rubberBand = band;
    viewport()->update(m_rubberBand.adjusted(-1, -1, 1, 1));
}

void OvPlotScrollArea::SetCurLayerWidget(OvPlotLayerWidget* widget)
{
    if (widget == m_pCurLayerWidget)
        return;
    // The bridge is read from the widget when asked: the widget may get it after this.
    m_pCurLayerWidget = widget;
}

OvViewsBridge* OvPlotScrollArea::GetCurrentViewBridge() const
{
    return m_pCurLayerWidget ? m_pCurLayerWidget->GetViewBridge() : nullptr;
}

// Searches the viewports of the map groups, whether or not their layers are selected. Returns null
// when no bridge has the id, or when there is no manager yet, since a const method cannot make
// one.
OvViewsBridge* OvPlotScrollArea::GetViewBridge(qint64 bridgeId) const
{
    if (!m_pLayersManager)
        return nullptr;
    for (OvPlotLayerGroup* group : *m_pLayersManager->GetAllLayerGroups()) {
        auto* map = dynamic_cast<OvPlotLayerGroupMap*>(group);
        OvPlotLayerViewerBridge* viewport = map ? map->GetLayerViewport() : nullptr;
        OvPlotLayerWidget* widget = viewport ? viewport->EnsureWidget() : nullptr;
        OvViewsBridge* bridge = widget ? widget->GetViewBridge() : nullptr;
        if (bridge && bridge->GetBridgeID() == bridgeId)
            return bridge;
    }
    return nullptr;
}

// Reaches only the bridges of selected viewer layers; with none selected the message goes nowhere.
// The copy keeps the loop valid if a bridge's update changes the selection.
void OvPlotScrollArea::UpdateView(void* sender, EUpdateMessage message, void* data)
{
    const std::vector<OvPlotLayer*> selection = m_selection;
    for (OvPlotLayer* layer : selection) {
        auto* viewer = dynamic_cast<OvPlotLayerViewerBridge*>(layer);
        OvPlotLayerWidget* widget = viewer ? viewer->EnsureWidget() : nullptr;
        if (widget && widget->GetViewBridge())
            widget->GetViewBridge()->UpdateView(sender, message, data);
    }
}

void OvPlotScrollArea::SyncObjectViewInfo(OvObjNode*)
{
}

// Refreshes the geometry of the viewer layers' widgets and changes no type. It runs after
// scrolling and after a change of the contents size, so that the widgets follow their layers.
void OvPlotScrollArea::UpdateLayerOleType()
{
    for (OvPlotLayer* layer : *GetLayersManager()->GetMapLayers()) {
        if (auto* viewer = dynamic_cast<OvPlotLayerViewerBridge*>(layer))
            viewer->UpdateWidgetGeometry();
    }
}

void OvPlotScrollArea::updateScrollBars()
{
    UpdateLayerOleType();
}

void OvPlotScrollArea::OnContentsMoving(int, int)
{
    UpdateLayerOleType();
}

void OvPlotScrollArea::scrollContentsBy(int dx, int dy)
{
    QScrollArea::scrollContentsBy(dx, dy);
    OnContentsMoving(GetScrollBarPosX(), GetScrollBarPosY());
}

// Contents and viewport coordinates are the same here, so no scroll offset is applied in either
// direction.
QRect OvPlotScrollArea::contentsToViewportRect(const QRect& r) const
{
    return r;
}

QRect OvPlotScrollArea::viewportToContentsRect(const QRect& r) const
{
    return r;
}

// Contents width against the unzoomed page width: 510 on an 816 pixel page gives 0.625. The height
// has its own scale because ZoomFitWindow stretches the axes separately.
double OvPlotScrollArea::GetZoomScale() const
{
    return double(m_nContentsWidth) / _getDefaultContentsSize().width();
}

double OvPlotScrollArea::GetZoomScaleY() const
{
    return double(m_nContentsHeight) / _getDefaultContentsSize().height();
}

void OvPlotScrollArea::setContentsSize(int w, int h)
{
    m_nContentsWidth = w;
    m_nContentsHeight = h;
}

// The factor is relative to the default page, not to the current zoom, so calling it twice with
// 1.5 gives the same size: 1224 by 1584 from 816 by 1056. A size outside the limits is refused
// whole, not clamped; just the repaint is done.
void OvPlotScrollArea::ZoomScale(double f)
{
    const QSize s = _getDefaultContentsSize();
    const int w = qRound(s.width() * f), h = qRound(s.height() * f);
    const QSize lo = _getDefaultMinContentsSize(), hi = _getDefaultMaxContentsSize();
    if (w >= lo.width() && w <= hi.width() && h >= lo.height() && h <= hi.height()) {
        // The contents size goes first so that GetZoomScale is up to date while the layers move.
        // _resizeContents goes last because it refreshes the viewer widgets, which have to follow
        // the moved layers.
        setContentsSize(w, h);
        _resizeLayers(f, f);
        _resizeContents(w, h);
    }
    viewport()->update();
}

// Divides the current contents size by 1.6, so repeated calls add up: 816 by 1056 becomes 510 by
// 660. A step that would end below 20 by 18 is skipped.
void OvPlotScrollArea::ZoomIn()
{
    const QSize s = _getDefaultContentsSize();
    const int w = qRound(m_nContentsWidth / 1.6), h = qRound(m_nContentsHeight / 1.6);
    if (w >= 20 && h >= 18) {
        setContentsSize(w, h);
        // The scale is taken against the default page, as _resizeLayers starts from unzoomed
        // sizes; passing 1/1.6 would lose the earlier steps.
        _resizeLayers(double(w) / s.width(), double(h) / s.height());
        _resizeContents(w, h);
    }
    viewport()->update();
}

void OvPlotScrollArea::ZoomOut()
{
    viewport()->update();
}

void OvPlotScrollArea::ZoomHome()
{
    ZoomScale(1.0);
}

// One factor for both axes keeps the page's proportions: a viewport 408 wide gives 0.5 on an 816
// by 1056 page, so the height becomes 528. The limits of ZoomScale are not applied.
void OvPlotScrollArea::ZoomFitWidth()
{
    const QSize s = _getDefaultContentsSize();
    const int vw = viewport()->width();
    const float f = float(vw) / s.width();
    setContentsSize(vw, int(s.height() * f + 0.5));
    _resizeLayers(f, f);
    _resizeContents(m_nContentsWidth, m_nContentsHeight);
    viewport()->update();
}

void OvPlotScrollArea::ZoomFitHeight()
{
    const QSize s = _getDefaultContentsSize();
    const int wh = height();
    const float f = float(wh) / s.height();
    setContentsSize(int(s.width() * f + 0.5), wh);
    _resizeLayers(f, f);
    _resizeContents(m_nContentsWidth, m_nContentsHeight);
    viewport()->update();
}

// Each axis gets its own factor, so the page fills the viewport and its proportions may change.
void OvPlotScrollArea::ZoomFitWindow()
{
    const QSize s = _getDefaultContentsSize();
    const int vw = viewport()->width(), vh = viewport()->height();
    setContentsSize(vw, vh);
    _resizeLayers(float(vw) / s.width(), float(vh) / s.height());
    _resizeContents(vw, vh);
    viewport()->update();
}

// Both factors are absolute: GetSize is taken as the layer's rectangle on the unzoomed page, so
// rounding errors do not build up over several zooms. At 0.625 a left edge of 40 becomes 25 and a
// width of 736 becomes 460. Adding 0.5 before the cast rounds correctly for values from zero up.
// Only the new place is invalidated here; the callers repaint the whole viewport, which clears the
// old one.
void OvPlotScrollArea::_resizeLayers(double sx, double sy)
{
    const std::vector<OvPlotLayer*> layers = *GetLayersManager()->GetMapLayers();
    for (OvPlotLayer* layer : layers) {
        const QRect u = layer->GetSize();
        const QRect r(int(u.left() * sx + 0.5), int(u.top() * sy + 0.5), int(sx * u.width() + 0.5),
                      int(sy * u.height() + 0.5));
        layer->MoveTo(r, this, true);
        InvalidLayer(layer);
    }
}

void OvPlotScrollArea::_resizeContents(int w, int h)
{
    QScrollBar* hb = horizontalScrollBar();
    // The maximum grows but does not shrink with the page. It is raised before setValue, which
    // limits the value to the range.
    hb->setMaximum(std::max(w, hb->maximum()));
    hb->setValue(w);
    QScrollBar* vb = verticalScrollBar();
    vb->setMaximum(std::max(h, vb->maximum()));
    vb->setValue(h);
    updateScrollBars();
}

void OvPlotScrollArea::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    const QRect r = viewport()->rect();
    drawContents(&painter, r.x(), r.y(), r.width(), r.height());
    // Drawn after the layers so that the band lies on top of them.
    if (!m_rubberBand.isEmpty()) {
        // Covers a painter that was ended during the layer drawing; without this the band would
        // not appear.
        if (!painter.isActive())
            painter.begin(viewport());
        painter.setPen(QPen(Qt::black, 1, Qt::DashLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(m_rubberBand);
    }
}

void OvPlotScrollArea::drawContents(QPainter* painter, int cx, int cy, int cw, int ch)
{
    _drawContentsTo(painter, QRect(cx, cy, cw, ch), OvPlotLayer::eExportView);
}

// Image mode draws at scale 1 whatever the view's zoom, so PreviewMapView gets a full-size page.
// The frame is inset by the margin on each side: on an 816 by 1056 page it is 776 by 1016,
// starting at 20,20.
void OvPlotScrollArea::_drawContentsTo(QPainter* painter, const QRect& rect, OvPlotLayer::enumExportMode mode)
{
    const QSize s = _getDefaultContentsSize();
    const int m = int(std::min(s.width(), s.height()) / 40.0 + 0.5);
    const double zx = mode == OvPlotLayer::eExportImage ? 1.0 : GetZoomScale();
    const double zy = mode == OvPlotLayer::eExportImage ? 1.0 : GetZoomScaleY();
    const QRect page(0, 0, int(s.width() * zx), int(s.height() * zy));
    const QRect frame(int(m * zx), int(m * zy), int((s.width() - 2 * m) * zx), int((s.height() - 2 * m) * zy));
    painter->fillRect(page, QColor(255, 255, 255, 255));
    painter->setPen(QColor(0, 0, 0, 255));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(frame);
    painter->setPen(QColor(0, 255, 0, 255));
    GetLayersManager()->DrawLayer(painter, rect, this, mode);
}

void OvPlotScrollArea::PrintMapView()
{
}

// Renders into m_pixmap, not onto the screen. The pixmap is made anew only when the page size has
// changed, so the fill is needed to wipe the previous picture.
void OvPlotScrollArea::PreviewMapView()
{
    const QSize s = _getDefaultContentsSize();
    if (m_pixmap.size() != s)
        m_pixmap = QPixmap(s);
    m_pixmap.fill(QColor(255, 255, 255, 255));
    QPainter painter(&m_pixmap);
    _drawContentsTo(&painter, QRect(QPoint(0, 0), QPoint(s.width() - 1, s.height() - 1)), OvPlotLayer::eExportImage);
    painter.end();
}

// Gives a selected layer in the active window extra room for what is drawn around it. A layer at
// 100,100 of 50 by 40 then needs 95,94 with 61 by 51, and otherwise 99,99 with 52 by 42.
QRect OvPlotScrollArea::LayerRepaintRect(const OvPlotLayer* layer) const
{
    QRect area = layer->GetRect();
    if (isActiveWindow() && layer->IsSelceted())
        area.adjust(-4, -5, 5, 4);
    return area.adjusted(-1, -1, 1, 1);
}

void OvPlotScrollArea::InvalidLayer(const OvPlotLayer* layer)
{
    if (layer)
        viewport()->update(LayerRepaintRect(layer));
}

// Ignores null and layers already selected, so a layer is in the list at most once. The repaint
// comes last because its area depends on the layer's selected state.
void OvPlotScrollArea::select(OvPlotLayer* layer)
{
    if (!layer || IsSelectedLayer(layer))
        return;
    m_selection.push_back(layer);
    layer->NotifySeletedMe();
    InvalidLayer(layer);
}

void OvPlotScrollArea::SelectLayer(OvPlotLayer* layer, bool add)
{
    if (!add) {
        // Must come before the clear: with null data, hint 2 notifies the layers still in
        // m_selection. SelectLayer(nullptr, false) thus just empties the selection.
        OnUpdate(nullptr, 2, nullptr);
        m_selection.clear();
    }
    select(layer);
}

void OvPlotScrollArea::SelectLayersWithinRect(QRect rect, bool add)
{
    if (!add) {
        OnUpdate(nullptr, 2, nullptr);
        m_selection.clear();
    }
    // A copy, so the loop stays valid if a layer's reaction to being selected changes the
    // manager's list.
    const std::vector<OvPlotLayer*> layers = *GetLayersManager()->GetMapLayers();
    for (OvPlotLayer* layer : layers) {
        if (layer->Intersects(rect))
            select(layer);
    }
}

void OvPlotScrollArea::DeselectLayer(const OvPlotLayer* layer)
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), layer);
    if (it == m_selection.end())
        return;
    // Fetched before the erase, which invalidates the iterator; it also gives the non-const
    // pointer that the notification needs.
    OvPlotLayer* selected = *it;
    m_selection.erase(it);
    selected->NotifyDeSeletedMe();
    InvalidLayer(selected);
}

// Unlike DeselectLayer, it does not notify the layer. The layer must still be alive, because the
// repaint reads its rectangle.
void OvPlotScrollArea::RemoveFromSelection(const OvPlotLayer* layer)
{
    const auto it = std::find(m_selection.begin(), m_selection.end(), layer);
    if (it == m_selection.end())
        return;
    InvalidLayer(*it);
    m_selection.erase(it);
}

// Hint 0 repaints the whole viewport, 1 the layer in data, and 4 the viewer layers. Hint 2 tells
// the layers in the data list, or the current selection when data is null, that they are
// deselected; it leaves m_selection as it is, so the caller clears it. Hint 3 takes the listed
// layers out of the selection. Other hints do nothing, and the data type has to match the hint
// because of the unchecked casts.
void OvPlotScrollArea::OnUpdate(OvPlotScrollArea*, long hint, void* data)
{
    switch (hint) {
    case 0:
        viewport()->update();
        break;
    case 1:
        InvalidLayer(static_cast<const OvPlotLayer*>(data));
        break;
    case 2: {
        const auto* list = data ? static_cast<const std::vector<OvPlotLayer*>*>(data) : &m_selection;
        for (OvPlotLayer* layer : *list) {
            if (!layer)
                continue;
            layer->NotifyDeSeletedMe();
            InvalidLayer(layer);
        }
        break;
    }
    case 3: {
        const auto* list = static_cast<const std::vector<OvPlotLayer*>*>(data);
        // RemoveFromSelection erases from m_selection, which would break a loop running over that
        // same vector.
        if (!list || list == &m_selection)
            break;
        for (OvPlotLayer* layer : *list)
            RemoveFromSelection(layer);
        break;
    }
    case 4:
        for (OvPlotLayer* layer : *GetLayersManager()->GetMapLayers()) {
            if (layer->IsKindOf(OvPlotLayerViewerBase::GetThisClass()))
                InvalidLayer(layer);
        }
        break;
    default:
        break;
    }
}

void OvPlotScrollArea::OnLayerToolTypeChanged()
{
}

void OvPlotScrollArea::slotEditDeleteLayers()
{
    // Notifies the layers while they all still exist; the loop below removes them one by one.
    OnUpdate(nullptr, 2, nullptr);
    bool currentWent = false;
    while (!m_selection.empty()) {
        OvPlotLayer* layer = m_selection.front();
        // Checked before the removal, after which the layer may no longer exist.
        if (auto* viewer = dynamic_cast<OvPlotLayerViewerBridge*>(layer)) {
            if (m_pCurLayerWidget && viewer->GetLayerWidget() == m_pCurLayerWidget)
                currentWent = true;
        }
        // The manager takes it out of the selection; a layer it cannot find must not loop.
        GetLayersManager()->RemoveMapLayer(layer);
        // Compares the pointer without following it, since the layer may be gone by now.
        if (!m_selection.empty() && m_selection.front() == layer)
            m_selection.erase(m_selection.begin());
    }
    m_selection.clear();
    if (currentWent) {
        // Dropped first, so the current widget stays null when no viewer layer is left; otherwise
        // the first one in the manager's list takes over.
        SetCurLayerWidget(nullptr);
        for (OvPlotLayer* layer : *GetLayersManager()->GetMapLayers()) {
            if (auto* viewer = dynamic_cast<OvPlotLayerViewerBridge*>(layer)) {
                SetCurLayerWidget(viewer->EnsureWidget());
                break;
            }
        }
    }
    OnLayerToolTypeChanged();
}

void OvPlotScrollArea::slotEditLayerProperties()
{
    if (m_selection.size() == 1)
        m_selection.front()->OnOpenLayerEdit(this);
}

void OvPlotScrollArea::slotEditGroupLayers()
{
}

void OvPlotScrollArea::slotEditUngroupLayers()
{
}

// Makes all the copies before touching the selection, then selects them in place of the originals.
// A layer whose CloneMe returns null is deselected without a successor.
void OvPlotScrollArea::CloneCurSelLayers()
{
    const std::vector<OvPlotLayer*> originals = m_selection;
    std::vector<OvPlotLayer*> clones;
    for (OvPlotLayer* layer : originals) {
        if (OvPlotLayer* clone = layer->CloneMe(GetLayersManager()))
            clones.push_back(clone);
    }
    for (OvPlotLayer* layer : originals) {
        layer->NotifyDeSeletedMe();
        InvalidLayer(layer);
    }
    m_selection.clear();
    for (OvPlotLayer* clone : clones)
        select(clone);
}

// The base handler marks the event as ignored, so the accept at the end is what keeps it from
// going on to the parent widget.
void OvPlotScrollArea::mousePressEvent(QMouseEvent* e)
{
    QAbstractScrollArea::mousePressEvent(e);
    if (e->button() == Qt::LeftButton) {
        if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
            tool->OnMousePress(this, e);
    }
    e->accept();
}

void OvPlotScrollArea::mouseReleaseEvent(QMouseEvent* e)
{
    QAbstractScrollArea::mouseReleaseEvent(e);
    if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool()) {
        // Releasing the left button finishes the tool's action, releasing the right one cancels
        // the tool; other buttons do not reach it.
        if (e->button() == Qt::LeftButton)
            tool->OnMouseRelease(this, e);
        else if (e->button() == Qt::RightButton)
            tool->OnCancel(this);
    }
    e->accept();
}

// Qt sends the second press of a double click here and not to mousePressEvent, so the tool gets no
// OnMousePress for it, though a release still follows.
void OvPlotScrollArea::mouseDoubleClickEvent(QMouseEvent* e)
{
    QAbstractScrollArea::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton) {
        if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
            tool->OnMouseDoubleClick(this, e);
    }
    e->accept();
}

void OvPlotScrollArea::mouseMoveEvent(QMouseEvent* e)
{
    QAbstractScrollArea::mouseMoveEvent(e);
    if (e->buttons() & Qt::LeftButton) {
        if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
            tool->OnMouseMove(this, e);
    }
    m_strStatus = QString::asprintf(" x = %d , y = %d ", e->pos().x(), e->pos().y());
    e->accept();
}

// Calls QWidget directly and so bypasses the scroll area's own key handling, which would scroll on
// the arrow and page keys.
void OvPlotScrollArea::keyPressEvent(QKeyEvent* e)
{
    QWidget::keyPressEvent(e);
    if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
        tool->OnKeyPress(this, e);
    e->accept();
}

void OvPlotScrollArea::keyReleaseEvent(QKeyEvent* e)
{
    QWidget::keyReleaseEvent(e);
    if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
        tool->OnKeyRelease(this, e);
    e->accept();
}

void OvPlotScrollArea::focusOutEvent(QFocusEvent*)
{
}

// Fits the page to the widget's new height, so a zoom chosen earlier does not outlast a resize. If
// the result is outside ZoomScale's limits, the old size stays.
void OvPlotScrollArea::resizeEvent(QResizeEvent* e)
{
    QScrollArea::resizeEvent(e);
    ZoomScale(float(height()) / _getDefaultContentsSize().height());
}

void OvPlotScrollArea::contextMenuEvent(QContextMenuEvent* e)
{
    QAbstractScrollArea::contextMenuEvent(e);
    // Lives on the stack and owns the entries the tool adds, so they go when this handler returns.
    // The tool adds its entries first and the view's own one follows, so the menu also has an
    // entry over an empty part of the page.
    QMenu menu;
    if (OvPlotLayerTool* tool = OvPlotLayerTool::FindTool())
        tool->OnContextMenu(this, e, &menu);
    if (menu.actions().size() > 1)
        menu.addSeparator();
    menu.addAction(QScrollArea::tr("Setting of Map View "));
    OvUiPrompts::ExecMenu(&menu, QCursor::pos());
    e->accept();
}
