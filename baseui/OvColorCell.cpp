/*
 * A sunken square of fixed size that reports its own background colour when a mouse button is
 * released over it.
 */
#include "OvColorCell.h"

#include <QMouseEvent>

OvColorCell::OvColorCell(QWidget* parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setFixedSize(24, 24);
    setLineWidth(2);
    // Without this a child widget lets its parent's background show instead of its own Window
    // brush.
    setAutoFillBackground(true);
}

void OvColorCell::mouseReleaseEvent(QMouseEvent* event)
{
    // The cell pressed also receives a release made elsewhere; moving off it drops the choice.
    if (rect().contains(event->pos()))
        emit SigColorSelected(palette().color(QPalette::Window));
    // Other buttons pass on to the palette.
    if (event->button() != Qt::LeftButton)
        event->ignore();
}

void OvColorCell::enterEvent(QEvent*)
{
}

void OvColorCell::leaveEvent(QEvent*)
{
    update();
}
