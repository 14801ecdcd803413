/*
 * Draws the current colour as a swatch on a push button and drops the palette popup below it on a
 * click. The popup is made on demand and deletes itself on closing. Whether the colour comes from
 * a cell or from the colour dialog, it is stored, repainted and then announced by
 * SigColorSelected.
 */
#include "OvColorSelector.h"

#include "OvColorCellsDock.h"

#include <QColorDialog>
#include <qdrawutil.h>
#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionFocusRect>

OvColorSelector::OvColorSelector(QWidget* parent, QColor color)
    : QPushButton(parent), m_color(color)
{
    setMinimumSize(QPushButton::minimumSizeHint());
    setAcceptDrops(true);
    connect(this, &QPushButton::clicked, this, &OvColorSelector::slotDropCellsDock);
}

void OvColorSelector::SetColor(const QColor& color)
{
    m_color = color;
}

QColor OvColorSelector::GetColor() const
{
    return m_color;
}

void OvColorSelector::slotDropCellsDock()
{
    // The QPointer turns null once the popup is deleted, so a later click makes a new one.
    if (!m_pCellsDock) {
        m_pCellsDock = new OvColorCellsDock(this, Qt::Popup);
        connect(m_pCellsDock, &OvColorCellsDock::SigColorSelected, this, &OvColorSelector::slotSetColor);
        // Slots run in the order of connection: the colour is taken first, then the popup closes.
        connect(m_pCellsDock, &OvColorCellsDock::SigColorSelected, m_pCellsDock, &QWidget::close);
        connect(m_pCellsDock, &OvColorCellsDock::SigSelectOther, this, &OvColorSelector::slotSelectOtherColor);
    }
    // A popup is a top-level window, so the button's lower left corner is converted to screen
    // coordinates.
    m_pCellsDock->move(mapToGlobal(QPoint(0, height())));
    m_pCellsDock->show();
    m_pCellsDock->raise();
}

void OvColorSelector::slotSetColor(const QColor& cr)
{
    m_color = cr;
    // Deletion on close is deferred; forgetting the popup now keeps a later click from showing one
    // that is about to go.
    m_pCellsDock = nullptr;
    update();
    emit SigColorSelected(cr);
}

void OvColorSelector::slotSelectOtherColor()
{
    const QColor color = QColorDialog::getColor(m_color, this);
    // A cancelled dialog returns an invalid colour; the old one stays and no signal is sent.
    if (!color.isValid())
        return;
    m_color = color;
    m_pCellsDock = nullptr;
    update();
    emit SigColorSelected(color);
}

void OvColorSelector::paintEvent(QPaintEvent* event)
{
    QPushButton::paintEvent(event);

    QStyleOptionButton option;
    initStyleOption(&option);
    QRect r = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    // The wide right margin holds the separator and the arrow. If the contents span x from 0 to
    // 59, the swatch ends at 43, the separator stands at 47 and the arrow takes 47 to 57.
    r.adjust(4, 4, -16, -6);

    QPainter painter(this);
    painter.setBrush(QBrush(m_color, Qt::SolidPattern));
    painter.drawRect(r);

    const int separatorX = r.right() + 4;
    qDrawShadeLine(&painter, separatorX, r.top(), separatorX, r.bottom(), palette(), true);

    QStyleOption arrow;
    arrow.initFrom(this);
    arrow.rect = QRect(QPoint(r.right() + 4, r.top() + 2), QPoint(r.right() + 14, r.bottom() + 2));
    style()->drawPrimitive(QStyle::PE_IndicatorArrowDown, &arrow, &painter, this);

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = r;
        style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, &painter, this);
    }
}
