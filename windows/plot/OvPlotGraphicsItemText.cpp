/*
 * Switches a scene text between editing and plain display: a double click turns the editor on, and
 * losing focus turns it off and emits lostFocus.
 */
#include "OvPlotGraphicsItemText.h"

OvPlotGraphicsItemText::OvPlotGraphicsItemText(QGraphicsItem* parent) : QGraphicsTextItem(parent)
{
    setFlag(QGraphicsItem::ItemIsMovable);
    setFlag(QGraphicsItem::ItemIsSelectable);
}

OvPlotGraphicsItemText::~OvPlotGraphicsItemText() = default;

QVariant OvPlotGraphicsItemText::itemChange(GraphicsItemChange change, const QVariant& value)
{
    // Sent for deselection too, so a receiver checks isSelected() to tell the two apart.
    if (change == QGraphicsItem::ItemSelectedHasChanged)
        emit selectedChange(this);
    return value;
}

void OvPlotGraphicsItemText::focusOutEvent(QFocusEvent* event)
{
    setTextInteractionFlags(Qt::NoTextInteraction);
    emit lostFocus(this);
    QGraphicsTextItem::focusOutEvent(event);
}

void OvPlotGraphicsItemText::mouseDoubleClickEvent(QGraphicsSceneMouseEvent* event)
{
    // The flags change before the base handler runs, so this same double click already reaches an
    // editable text.
    if (textInteractionFlags() == Qt::NoTextInteraction)
        setTextInteractionFlags(Qt::TextEditorInteraction);
    QGraphicsTextItem::mouseDoubleClickEvent(event);
}
