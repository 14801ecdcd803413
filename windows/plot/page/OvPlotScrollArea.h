#pragma once

#include "OvMessageRoute.h"
#include "OvPlotLayer.h"

#include <QPixmap>
#include <QScrollArea>

#include <memory>
#include <vector>

class OvObjNode;
class OvPlotLayerGroup;
class OvPlotLayerWidget;
class OvPlotLayersManager;
class OvViewsBridge;
class QPrinter;

// A paper page at a zoom: white page, black margin frame and the layers of its layers
// manager on top. It keeps the selected layers, hands mouse and key events to the current
// layer tool, renders the page image for a preview and finds the view bridges of its
// viewer-bridge layers.
class OvPlotScrollArea : public QScrollArea
{
    Q_OBJECT

public:
    OvPlotScrollArea(qint64 parentWindowId, QWidget* parent = nullptr);
    ~OvPlotScrollArea() override;

    virtual void UpdateView(void* sender, EUpdateMessage message, void* data);
    virtual void SyncObjectViewInfo(OvObjNode* node);
    // hint 0 repaints all, 1 a layer, 2 deselects a list (null: the selection), 3 takes a
    // list out of the selection, 4 repaints the viewer layers.
    virtual void OnUpdate(OvPlotScrollArea* sender, long hint, void* data);
    virtual void OnLayerToolTypeChanged();
    virtual QRect contentsToViewportRect(const QRect& r) const;
    virtual QRect viewportToContentsRect(const QRect& r) const;
    virtual void drawContents(QPainter* painter, int cx, int cy, int cw, int ch);

    qint64 GetParentWindowID() const { return m_nParentWindowID; }
    OvPlotLayersManager* GetLayersManager();
    std::vector<OvPlotLayer*>* GetCurSelLayers() { return &m_selection; }
    OvPlotLayer* GetCurSelHeadLayer() const;
    OvPlotLayer* GetCurSelTailLayer() const;
    bool IsSelectedLayer(const OvPlotLayer* layer) const;
    int GetScrollBarPosX() const;
    int GetScrollBarPosY() const;
    QPixmap* GetPixmap() { return &m_pixmap; }
    bool IsUpdateAxis() const { return m_bUpdateAxis; }
    void SetUpdateAxis(bool on) { m_bUpdateAxis = on; }
    void GetViewerPara(float& scale, float& unitsPerPixel) const;
    void SetViewerPara(float scale, float unitsPerPixel);
    OvPlotLayer* GetCurCompositeBridge() const { return nullptr; }
    QSize GetContentsSize() const { return QSize(m_nContentsWidth, m_nContentsHeight); }
    QString GetStatusText() const { return m_strStatus; }
    QRect GetRubberBand() const { return m_rubberBand; }
    // The band the selection tool drags; an empty rectangle hides it.
    void SetRubberBand(const QRect& band);

    void SetCurLayerWidget(OvPlotLayerWidget* widget);
    OvPlotLayerWidget* GetCurLayerWidget() const { return m_pCurLayerWidget; }
    OvViewsBridge* GetCurrentViewBridge() const;
    void SetCurLayerGroup(OvPlotLayerGroup* group) { m_pCurLayerGroup = group; }
    OvPlotLayerGroup* GetCurLayerGroup() const { return m_pCurLayerGroup; }
    OvViewsBridge* GetViewBridge(qint64 bridgeId) const;
    void UpdateLayerOleType();

    // The page at the view's resolution for the page kind.
    QSize _getDefaultContentsSize() const;
    static QSize _getDefaultMaxContentsSize() { return QSize(20000, 18000); }
    static QSize _getDefaultMinContentsSize() { return QSize(20, 18); }
    double GetZoomScale() const;
    double GetZoomScaleY() const;
    void ZoomIn();
    void ZoomOut();
    void ZoomHome();
    void ZoomFitWidth();
    void ZoomFitHeight();
    void ZoomFitWindow();
    void ZoomScale(double f);

    void SelectLayer(OvPlotLayer* layer, bool add);
    void SelectLayersWithinRect(QRect rect, bool add);
    void DeselectLayer(const OvPlotLayer* layer);
    void RemoveFromSelection(const OvPlotLayer* layer);
    void InvalidLayer(const OvPlotLayer* layer);
    // The area InvalidLayer repaints: the layer, its handles when selected, and a pixel more.
    QRect LayerRepaintRect(const OvPlotLayer* layer) const;
    void CloneCurSelLayers();
    void PrintMapView();
    // Draws the page at zoom 1 into the page image.
    void PreviewMapView();

public slots:
    // The scroll bars changed their ranges: the viewer layers' widgets are fitted again.
    void updateScrollBars();
    // The page moved under the viewport to (x, y): the viewer layers' widgets follow.
    void OnContentsMoving(int x, int y);
    void slotEditDeleteLayers();
    void slotEditLayerProperties();
    void slotEditGroupLayers();
    void slotEditUngroupLayers();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void keyReleaseEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void _InitProperties();
    void InitDefaultLayers();
    void _resizeLayers(double sx, double sy);
    void _resizeContents(int w, int h);
    void _drawContentsTo(QPainter* painter, const QRect& rect, OvPlotLayer::enumExportMode mode);
    void setContentsSize(int w, int h);
    void select(OvPlotLayer* layer);

    OvPlotLayerWidget* m_pCurLayerWidget = nullptr;
    OvPlotLayerGroup* m_pCurLayerGroup = nullptr;
    qint64 m_nParentWindowID = -1;
    std::unique_ptr<OvPlotLayersManager> m_pLayersManager;
    std::vector<OvPlotLayer*> m_selection;
    std::unique_ptr<QPrinter> m_pPrinter;
    QPixmap m_pixmap;
    int m_nContentsWidth = -1;
    int m_nContentsHeight = -1;
    int m_nPageKind = 2;
    bool m_bUpdateAxis = false;
    float m_fViewerScale = 0;
    float m_fViewerUnits = 0;
    QString m_strStatus;
    QRect m_rubberBand;
};
