#pragma once

#include <QGraphicsTextItem>

// A movable, selectable text of the plot scene, edited after a double click.
class OvPlotGraphicsItemText : public QGraphicsTextItem
{
    Q_OBJECT

public:
    enum { Type = UserType + 3 };

    explicit OvPlotGraphicsItemText(QGraphicsItem* parent = nullptr);
    ~OvPlotGraphicsItemText() override;

    int type() const override { return Type; }

signals:
    void lostFocus(OvPlotGraphicsItemText* item);
    void selectedChange(QGraphicsItem* item);

protected:
    QVariant itemChange(GraphicsItemChange change, const QVariant& value) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event) override;
};
