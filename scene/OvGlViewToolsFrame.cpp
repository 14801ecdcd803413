/*
 * Lays out, paints and handles a small panel of tool buttons drawn over a view. The title bar
 * rectangle is the one stored position: the rectangles of the frame, the buttons and the minimise
 * box are worked out from it, the tool list and the spacings on each call, so moving the bar moves
 * the whole panel. Painting, presses and tooltips share these rectangles, which keeps what is hit
 * in step with what is drawn. The frame owns its tools, and they fill the rows from left to right
 * in list order.
 */
#include "OvGlViewToolsFrame.h"

#include "OvGlViewTools.h"
#include "OvViewsBridge.h"
#include "OvWindowBase.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>

// No tools exist yet, so three columns are the minimum here; the 150 asked for becomes 154, which
// holds four.
OvGlViewToolsFrame::OvGlViewToolsFrame(const QRect& viewRect) : m_viewRect(viewRect)
{
    SetTitleBarRect(QRect(0, 0, 150, 20));
}

OvGlViewToolsFrame::~OvGlViewToolsFrame()
{
    ResetTools();
}

void OvGlViewToolsFrame::InsertTool(OvGlViewTools* tool, qint64 index)
{
    if (!tool)
        return;
    // Owned before the insertion, so the tool is freed if the vector fails to grow. The same
    // pointer must not be inserted twice, or it would be deleted twice.
    std::unique_ptr<OvGlViewTools> owned(tool);
    if (index >= 0 && index <= qint64(m_tools.size()))
        m_tools.insert(m_tools.begin() + index, std::move(owned));
    else
        m_tools.push_back(std::move(owned));
}

void OvGlViewToolsFrame::ResetTools()
{
    // Deletes the tools, so pointers got from GetTool are dead afterwards.
    m_tools.clear();
}

OvGlViewTools* OvGlViewToolsFrame::GetTool(int index) const
{
    return index >= 0 && index < GetToolCount() ? m_tools[size_t(index)].get() : nullptr;
}

void OvGlViewToolsFrame::ResizeView(const QRect& viewRect)
{
    // The bar stays where it is; the new bounds count from the next MoveFrame on.
    m_viewRect = viewRect;
}

void OvGlViewToolsFrame::SetTitleBarRect(const QRect& r)
{
    m_titleBar = r;
    // A cell is a button and one gap, 34 pixels: a width of 150 gives n = 4, and the bar becomes 4
    // * 34 + 8 + 8 + 2 = 154 wide. The extra gap closes the last column, and the - 1 is there
    // because QRect's right edge is its last pixel.
    const int cell = m_nButtonWidth + m_nHorizontalSpacing;
    const int n = r.width() / cell;
    m_titleBar.setRight(m_titleBar.left() - 1 + n * cell + m_nLeftMargin + m_nRightMargin + m_nHorizontalSpacing);
    // The widest tool is looked up only here, so a tool inserted later does not widen the bar
    // until it is set again.
    const int m = std::max(3, GetMinColumCount());
    const int minWidth = (m + 1) * m_nHorizontalSpacing + m * m_nButtonWidth + m_nRightMargin + m_nLeftMargin;
    if (m_titleBar.width() < minWidth)
        m_titleBar.setWidth(minWidth);
    if (m_titleBar.height() < 20)
        m_titleBar.setHeight(20);
}

int OvGlViewToolsFrame::GetMinColumCount() const
{
    int columns = 1;
    for (const auto& tool : m_tools) {
        int a = 1, b = 1;
        tool->GetCellNum(a, b);
        columns = std::max(columns, a);
    }
    return columns;
}

int OvGlViewToolsFrame::GetColumnCount() const
{
    // Undoes the sum in SetTitleBarRect: a bar 154 wide less both margins leaves 138, and 138 / 34
    // gives 4, the closing gap being lost in the division.
    return (m_titleBar.right() - m_nRightMargin - m_titleBar.left() - m_nLeftMargin + 1) /
           (m_nButtonWidth + m_nHorizontalSpacing);
}

int OvGlViewToolsFrame::GetRowCount() const
{
    const int columns = GetColumnCount();
    if (columns < 1)
        return 0;
    const int count = GetToolCount();
    // Rounds up: five tools in four columns take two rows.
    return count / columns + (count % columns ? 1 : 0);
}

QRect OvGlViewToolsFrame::GetButtonsRect() const
{
    QRect r;
    r.setLeft(m_titleBar.left() + m_nLeftMargin);
    r.setRight(m_titleBar.right() - m_nRightMargin);
    r.setTop(m_titleBar.bottom() + m_nTitleGap);
    r.setHeight(GetRowCount() * (m_nButtonHeight + m_nVerticalSpacing) + m_nVerticalSpacing);
    return r;
}

QRect OvGlViewToolsFrame::GetFrameRect() const
{
    // Minimised, the frame is the bar alone, so HitTest no longer claims the area below it.
    if (m_bMinimized)
        return m_titleBar;
    QRect r = m_titleBar;
    r.setBottom(r.bottom() + m_nTitleGap + m_nBottomMargin + GetRowCount() * (m_nButtonHeight + m_nVerticalSpacing));
    return r;
}

QRect OvGlViewToolsFrame::GetButtonRect(int row, int column) const
{
    const int columns = GetColumnCount();
    // The column check keeps a column past the end from landing on a tool of the next row, and
    // refuses every cell when there are no columns.
    if (row < 0 || column < 0 || column >= columns || !GetTool(row * columns + column))
        return QRect();
    const int left = m_titleBar.left() + m_nLeftMargin + (column + 1) * m_nHorizontalSpacing + column * m_nButtonWidth;
    const int top = m_titleBar.bottom() + m_nTitleGap + (row + 1) * m_nVerticalSpacing + row * m_nButtonHeight;
    return QRect(left, top, m_nButtonWidth, m_nButtonHeight);
}

QRect OvGlViewToolsFrame::GetToolRect(int index) const
{
    const int columns = GetColumnCount();
    if (columns < 1 || index < 0)
        return QRect();
    // Index 5 in four columns is row 1, column 1.
    return GetButtonRect(index / columns, index % columns);
}

QRect OvGlViewToolsFrame::GetMinimizeBox() const
{
    return QRect(m_titleBar.left() + 5, m_titleBar.top() + 4, 16, 12);
}

bool OvGlViewToolsFrame::HitTest(double x, double y) const
{
    return GetFrameRect().contains(int(x), int(y));
}

void OvGlViewToolsFrame::MoveFrame(int dx, int dy)
{
    if (dx == 0 && dy == 0)
        return;
    // In a view 800 wide that starts at 0, a bar of 154 stops at left 646. The outer max covers a
    // view smaller than the bar: std::clamp needs an upper bound no lower than the lower one.
    const int maxLeft = std::max(m_viewRect.left(), m_viewRect.right() - m_titleBar.width() + 1);
    const int maxTop = std::max(m_viewRect.top(), m_viewRect.bottom() - m_titleBar.height() + 1);
    m_titleBar.moveTo(std::clamp(m_titleBar.left() + dx, m_viewRect.left(), maxLeft),
                      std::clamp(m_titleBar.top() + dy, m_viewRect.top(), maxTop));
}

int OvGlViewToolsFrame::toolAt(const QPoint& p) const
{
    // GetToolRect still gives places to the hidden buttons, so they are ruled out here.
    if (m_bMinimized)
        return -1;
    for (int i = 0; i < GetToolCount(); ++i) {
        if (GetToolRect(i).contains(p))
            return i;
    }
    return -1;
}

void OvGlViewToolsFrame::Draw(QPainter* painter)
{
    const QRect frame = GetFrameRect();
    if (!painter || frame.width() < 50 || frame.height() < 20)
        return;
    // The restore on both ways out also undoes pen and brush changes made by the tools' own Draw.
    painter->save();
    painter->setPen(QColor(197, 197, 197, 157));
    painter->setBrush(QColor(197, 197, 197, 127));
    painter->drawRect(frame);
    painter->setPen(QColor(128, 128, 128, 157));
    painter->setBrush(QColor(128, 128, 128, 127));
    painter->drawRect(m_titleBar);
    const QRect box = GetMinimizeBox();
    painter->setPen(QColor(0, 0, 20, 255));
    painter->setBrush(Qt::NoBrush);
    painter->drawRect(box);

    painter->setPen(QColor(255, 255, 255, 157));
    painter->setBrush(QColor(128, 128, 128, 127));
    const QRect sign = box.adjusted(2, 2, -2, -2);
    // The sign shows what a press will do: a square opens the frame, a dash minimises it.
    if (m_bMinimized) {
        painter->drawLine(sign.topLeft(), sign.topRight());
        painter->drawLine(sign.topLeft(), sign.bottomLeft());
        painter->drawLine(sign.bottomLeft(), sign.bottomRight());
        painter->drawLine(sign.topRight(), sign.bottomRight());
        painter->restore();
        return;
    }
    const int middle = (sign.top() + sign.bottom()) / 2;
    painter->drawLine(sign.left(), middle, sign.right(), middle);

    const QRect buttons = GetButtonsRect();
    const int rows = GetRowCount();
    const int columns = GetColumnCount();
    for (int i = 0; i <= rows; ++i) {
        const int y = buttons.top() + i * (m_nButtonHeight + m_nVerticalSpacing);
        painter->drawLine(buttons.left(), y, buttons.right(), y);
    }
    for (int i = 0; i <= columns; ++i) {
        const int x = buttons.left() + i * (m_nButtonWidth + m_nHorizontalSpacing);
        painter->drawLine(x, buttons.top(), x, buttons.bottom());
    }
    painter->drawRect(buttons);
    for (int i = 0; i < GetToolCount(); ++i)
        m_tools[size_t(i)]->Draw(painter, GetToolRect(i));
    painter->restore();
}

void OvGlViewToolsFrame::mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (!event)
        return;
    const QPoint p = event->pos();
    // The box lies inside the title bar, so it is tested first; otherwise the bar would swallow
    // its presses.
    if (GetMinimizeBox().contains(p)) {
        m_bMinimized = !m_bMinimized;
        return;
    }
    if (m_titleBar.contains(p))
        return;
    const int index = toolAt(p);
    if (index >= 0)
        m_tools[size_t(index)]->mousePressEvent(bridge, event);
}

void OvGlViewToolsFrame::mouseReleaseEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvGlViewToolsFrame::mouseDoubleClickEvent(OvViewsBridge*, QMouseEvent*)
{
}

void OvGlViewToolsFrame::wheelEvent(OvViewsBridge*, QWheelEvent*)
{
}

void OvGlViewToolsFrame::keyPressEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvGlViewToolsFrame::keyReleaseEvent(OvViewsBridge*, QKeyEvent*)
{
}

void OvGlViewToolsFrame::resizeEvent(OvViewsBridge*, QResizeEvent*)
{
}

void OvGlViewToolsFrame::closeEvent(OvViewsBridge*, QCloseEvent*)
{
}

void OvGlViewToolsFrame::moveWithSide(const QRect& oldView, const QRect& newView)
{
    const QRect frame = GetFrameRect();
    const int dx = oldView.right() - frame.right() < 15 ? newView.width() - oldView.width() : 0;
    const int dy = oldView.bottom() - frame.bottom() < 15 ? newView.height() - oldView.height() : 0;
    m_titleBar.translate(dx, dy);
}

QString OvGlViewToolsFrame::GetToolTipAt(const QPoint& p) const
{
    if (GetMinimizeBox().contains(p))
        return m_bMinimized ? QCoreApplication::translate("OvGlViewToolsFrame", "Maximize")
                            : QCoreApplication::translate("OvGlViewToolsFrame", "Minimize");
    if (m_titleBar.contains(p))
        return QString();
    const int index = toolAt(p);
    return index >= 0 ? m_tools[size_t(index)]->GetToolTip() : QString();
}

void OvGlViewToolsFrame::mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event)
{
    if (!event)
        return;
    const QString tip = GetToolTipAt(event->pos());
    OvWindowBase* window = bridge ? bridge->GetMdiWindow() : nullptr;
    if (tip.isEmpty() || !window) {
        QToolTip::hideText();
        return;
    }
    // showText takes screen coordinates; the offset puts the tip to the right of and above the
    // pointer.
    QToolTip::showText(window->mapToGlobal(event->pos()) + QPoint(20, -20), tip);
}
