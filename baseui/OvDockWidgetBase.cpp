/*
 * Paints a dock's title bar from three pixmaps and turns presses near its right end into dock
 * commands. Both are worked out for a horizontal bar; for a vertical one, painting rotates the
 * painter and presses are mapped by the matching turn, so the two must change together. Without a
 * QDockWidget as parent, presses are ignored.
 */
#include "OvDockWidgetBase.h"

#include <QDockWidget>
#include <QMouseEvent>
#include <QPainter>

OvDockWidgetBase::OvDockWidgetBase(QWidget* parent)
    : QWidget(parent),
      leftPm(QStringLiteral(":/res/titlebarLeft.png")),
      centerPm(QStringLiteral(":/res/titlebarCenter.png")),
      rightPm(QStringLiteral(":/res/titlebarRight.png"))
{
}

bool OvDockWidgetBase::HandleHelper()
{
    return false;
}

QDockWidget* OvDockWidgetBase::dock() const
{
    return qobject_cast<QDockWidget*>(parentWidget());
}

bool OvDockWidgetBase::isVertical() const
{
    const QDockWidget* d = dock();
    return d && (d->features() & QDockWidget::DockWidgetVerticalTitleBar);
}

QSize OvDockWidgetBase::minimumSizeHint() const
{
    const QSize size(leftPm.width() + rightPm.width(), centerPm.height());
    return isVertical() ? size.transposed() : size;
}

QSize OvDockWidgetBase::sizeHint() const
{
    return minimumSizeHint();
}

void OvDockWidgetBase::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QRect r = rect();

    if (isVertical()) {
        r.setSize(r.size().transposed());
        // The origin moves to the bottom left corner, so that after the turn x runs up the bar.
        painter.translate(r.left(), r.top() + r.width());
        painter.rotate(-90);
        painter.translate(-r.left(), -r.top());
    }

    painter.drawPixmap(r.topLeft(), leftPm);
    painter.drawPixmap(r.topRight() - QPoint(rightPm.width() - 1, 0), rightPm);
    const QRect strip(r.left() + leftPm.width(), r.top(), r.width() - leftPm.width() - rightPm.width(),
                      centerPm.height());
    painter.fillRect(strip, QBrush(centerPm));
}

void OvDockWidgetBase::mousePressEvent(QMouseEvent* event)
{
    QDockWidget* d = dock();
    if (!d) {
        event->ignore();
        return;
    }

    QPoint pos = event->pos();
    QRect r = rect();
    if (d->features() & QDockWidget::DockWidgetVerticalTitleBar) {
        const QPoint p = pos;
        // In a bar 20 wide and 200 high, a press at (5, 10) becomes (189, 5), so the close area
        // lies at the top.
        pos.setX(r.left() + r.bottom() - p.y());
        pos.setY(r.top() + p.x() - r.left());
        r.setSize(r.size().transposed());
    }

    // Integer division truncates toward zero, so the 7 pixels at the very end
    // belong to the close area.
    const int area = (r.right() - pos.x() - 7) / 20;
    // In a bar 200 wide, x from 173 to 199 gives 0, 153 to 172 gives 1 and 133 to 152 gives 2.
    switch (area) {
    case 0:
        event->accept();
        d->close();
        break;
    case 1:
        event->accept();
        d->setFloating(!d->isFloating());
        break;
    case 2:
        event->accept();
        d->setFeatures(d->features() ^ QDockWidget::DockWidgetVerticalTitleBar);
        break;
    default:
        // An ignored press goes on to the dock, which can start a drag from it.
        event->ignore();
        break;
    }
}
