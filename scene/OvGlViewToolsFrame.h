#pragma once

#include "OvViewObject.h"

#include <QRect>

#include <memory>
#include <vector>

class OvGlViewTools;
class OvViewsBridge;
class QCloseEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QPoint;
class QResizeEvent;
class QWheelEvent;

// The frame of tool buttons a GL view paints over its scene: a title bar with a
// minimise box and, below it, the buttons in rows. It is no widget: the viewer hands
// it the mouse events that fall inside it and lets it paint after the scene.
class OvGlViewToolsFrame : public OvViewObject
{
public:
    explicit OvGlViewToolsFrame(const QRect& viewRect);
    ~OvGlViewToolsFrame() override;

    OvGlViewToolsFrame(const OvGlViewToolsFrame&) = delete;
    OvGlViewToolsFrame& operator=(const OvGlViewToolsFrame&) = delete;

    // Takes ownership; an index outside 0..count appends. A null tool is ignored.
    void InsertTool(OvGlViewTools* tool, qint64 index);
    void ResetTools();
    void ResizeView(const QRect& viewRect);
    // Snaps the width to whole columns, at least the widest tool's and three, and the height to 20 at least.
    void SetTitleBarRect(const QRect& r);
    int GetMinColumCount() const;
    QRect GetFrameRect() const;
    bool HitTest(double x, double y) const;
    void Minimize() { m_bMinimized = true; }
    void Maximize() { m_bMinimized = false; }
    bool IsMinimized() const { return m_bMinimized; }
    // Shifts the frame, keeping its title bar inside the view.
    void MoveFrame(int dx, int dy);
    void Draw(QPainter* painter);

    virtual void mousePressEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseReleaseEvent(OvViewsBridge* bridge, QMouseEvent* event);
    virtual void mouseDoubleClickEvent(OvViewsBridge* bridge, QMouseEvent* event);
    // Shows the tooltip of what lies under the mouse.
    virtual void mouseMoveEvent(OvViewsBridge* bridge, QMouseEvent* event);
    // The frame takes no wheel, key, resize or close input: the viewer gives those to
    // its digitizers, and these stay empty.
    virtual void wheelEvent(OvViewsBridge* bridge, QWheelEvent* event);
    virtual void keyPressEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void keyReleaseEvent(OvViewsBridge* bridge, QKeyEvent* event);
    virtual void resizeEvent(OvViewsBridge* bridge, QResizeEvent* event);
    virtual void closeEvent(OvViewsBridge* bridge, QCloseEvent* event);

    // The tooltip the frame shows at p; empty where it shows none.
    QString GetToolTipAt(const QPoint& p) const;
    int GetColumnCount() const;
    int GetRowCount() const;
    QRect GetButtonsRect() const;
    // The null rectangle where no tool sits.
    QRect GetButtonRect(int row, int column) const;
    QRect GetToolRect(int index) const;
    QRect GetMinimizeBox() const;
    const QRect& GetTitleBarRect() const { return m_titleBar; }
    const QRect& GetViewRect() const { return m_viewRect; }
    int GetToolCount() const { return static_cast<int>(m_tools.size()); }
    OvGlViewTools* GetTool(int index) const;

protected:
    // Keeps a frame that sits against the view's right or bottom side there when the view
    // changes from oldView to newView. Nothing calls it yet: frames stay where they are put.
    void moveWithSide(const QRect& oldView, const QRect& newView);

private:
    // The first tool whose button holds p, or -1.
    int toolAt(const QPoint& p) const;

    QRect m_viewRect;
    QRect m_titleBar;
    std::vector<std::unique_ptr<OvGlViewTools>> m_tools;
    int m_nButtonWidth = 32;
    int m_nButtonHeight = 32;
    int m_nLeftMargin = 8;
    int m_nRightMargin = 8;
    int m_nTitleGap = 4;
    int m_nBottomMargin = 8;
    int m_nVerticalSpacing = 2;
    int m_nHorizontalSpacing = 2;
    bool m_bMinimized = false;
};
