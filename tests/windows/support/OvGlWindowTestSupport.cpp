#include "OvGlWindowTestSupport.h"

#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneViewer.h"
#include "OvMdiWinsManager.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>

namespace {

class OvGlWindowTestMdi : public OvMdiWinsManager
{
public:
    OvGlWindowTestMdi(OvGlWindowTestRoute::EKind kind, OvGlWindowTestRoute::Maker make)
        : m_kind(kind), m_make(std::move(make))
    {
    }
    OvWindowBase* createX3dWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::e3D, id, area);
    }
    OvWindowBase* createSectionWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::eSection, id, area);
    }
    OvWindowBase* createFaceWindow(qint64 id, OvMdiArea* area) override
    {
        return make(OvGlWindowTestRoute::eFace, id, area);
    }
    OvWindowBase* createPlotWindow(qint64, OvMdiArea*) override { return nullptr; }

private:
    OvWindowBase* make(OvGlWindowTestRoute::EKind kind, qint64 id, OvMdiArea* area)
    {
        return kind == m_kind ? m_make(id, area) : nullptr;
    }

    OvGlWindowTestRoute::EKind m_kind;
    OvGlWindowTestRoute::Maker m_make;
};

class OvGlWindowTestViews : public OvTestViewsManager
{
public:
    OvGlWindowTestViews(OvGlWindowTestRoute::EKind kind, OvGlWindowTestRoute::Maker make)
        : m_kind(kind), m_make(std::move(make))
    {
    }
    OvMdiWinsManager* GetMdiWindowsManager() override
    {
        if (!m_pMdiWindowsManager)
            m_pMdiWindowsManager = std::make_unique<OvGlWindowTestMdi>(m_kind, m_make);
        return m_pMdiWindowsManager.get();
    }

private:
    OvGlWindowTestRoute::EKind m_kind;
    OvGlWindowTestRoute::Maker m_make;
};

// Reaches the buffer swap switch of a view, which QGLWidget keeps protected.
struct SwapSwitch : QGLWidget
{
    using QGLWidget::setAutoBufferSwap;
};

} // namespace

OvGlWindowTestRoute::OvGlWindowTestRoute(EKind kind, Maker make) : m_kind(kind), m_make(std::move(make))
{
}

OvViewsManager* OvGlWindowTestRoute::GetViewsManager()
{
    if (!m_pViewsManager)
        m_pViewsManager = std::make_unique<OvGlWindowTestViews>(m_kind, m_make);
    return m_pViewsManager.get();
}

void ovSendMouse(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons buttons)
{
    QMouseEvent event(type, p, w->mapToGlobal(p), button, buttons, Qt::NoModifier);
    QApplication::sendEvent(w, &event);
}

QImage ovFrameOf(OvGlSceneViewer* viewer)
{
    const auto setSwap = &SwapSwitch::setAutoBufferSwap;
    (viewer->*setSwap)(false);
    viewer->repaint();
    QImage image = viewer->GetSceneObjectsMgr()->GrabImage();
    (viewer->*setSwap)(true);
    return image;
}

int ovCountPixels(const QImage& image, const QRect& area, const std::function<bool(QRgb)>& test)
{
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            n += test(image.pixel(x, y)) ? 1 : 0;
    }
    return n;
}

bool ovIsDataPixel(QRgb p)
{
    const QRgb rgb = p & 0xFFFFFF;
    return rgb != 0 && rgb != 0xFFFFFF && rgb != 0x00FF00;
}

double ovPixelShare(const QImage& image, const QVector<QRect>& outside, const std::function<bool(QRgb)>& test)
{
    qint64 passed = 0, all = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (std::any_of(outside.begin(), outside.end(), [x, y](const QRect& r) { return r.contains(x, y); }))
                continue;
            ++all;
            passed += test(image.pixel(x, y)) ? 1 : 0;
        }
    }
    return all > 0 ? double(passed) / double(all) : 0.0;
}
