#pragma once

#include <QGraphicsRectItem>
#include <QPointer>

#include <memory>

class OvViewsBridge;

// A rectangle of the plot scene that holds a view bridge and lays the bridge's view
// widget over itself, 4 pixels inside, in the host widget.
class OvPlotGraphicsItemViewport : public QGraphicsRectItem
{
public:
    enum { Type = UserType + 15 };

    OvPlotGraphicsItemViewport(const QRectF& rect, QWidget* host);
    ~OvPlotGraphicsItemViewport() override;

    int type() const override { return Type; }
    // Takes the bridge, deleting the previous one, and gives it the host widget.
    void SetViewBridge(OvViewsBridge* bridge);
    OvViewsBridge* GetViewBridge() const { return m_pBridge.get(); }
    // The view widget's place for the item's scene rectangle r.
    static QRect WidgetRect(const QRectF& r);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;

private:
    void placeWidget();

    QPointer<QWidget> m_pHost;
    std::unique_ptr<OvViewsBridge> m_pBridge;
};
