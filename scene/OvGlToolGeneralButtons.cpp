/*
 * Draws the icon, supplies the tooltip and runs the scene command of a tool button, all three
 * chosen by the button's type value. For painting, the button's rectangle becomes a Cell of
 * integer coordinates, and drawIcon either draws the shape itself or passes it to a helper for
 * scaling, viewing direction or moving. A press looks up the scene through the GL bridge on every
 * call, and the button keeps no scene state of its own. A new type needs a tooltip at the matching
 * place in the table, and a case in both the drawing and the press switch if it is to have an icon
 * and an effect.
 */
#include "OvGlToolGeneralButtons.h"

#include "OvGlSceneObjectsMgr.h"
#include "OvGlViewsBridge.h"

#include <QCoreApplication>
#include <QPainter>

namespace {

// Indexed directly by EGeneralType, so the order must follow the enum exactly. The macro only
// marks the text for extraction; GetToolTip translates it at run time. The text is also the lookup
// key, so changing a string here detaches it from its existing translations.
const char* const kToolTips[OvGlToolGeneralButtons::eTypeCount] = {
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Scene Setting..."),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Print..."),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Pick"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View All"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View Target"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Home"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Set Home"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Zoom In, Mouse Wheel or Right button drag down to zoom scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Zoom Out, Mouse Wheel or Right button drag up to zoom scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Camara Ortho"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Camara Perspective"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Y Scale Up"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Y Scale Down"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Y Scale Orignal"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Z Scale Up"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Z Scale Down"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Z Scale Orignal"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Left"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Top"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Right"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Bottom"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Front"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "View From Back"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Move Left, Middle button drag to move scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Move up, Middle button drag to move scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Move right, Middle button drag to move scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Move down, Middle button drag to move scene"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Show/Hide Axes"),
    QT_TRANSLATE_NOOP("OvGlToolGeneralButtons", "Show/Hide Boundary Box"),
};

// Integer pixel geometry of one button: products with fractions truncate.
struct Cell
{
    // QRect's right and bottom are inclusive: a 32 pixel wide cell at 0 has x1 = 0, x2 = 31 and cx
    // = 16.
    explicit Cell(const QRect& r)
        : x1(r.left()), y1(r.top()), x2(r.right()), y2(r.bottom()), w(r.width()), h(r.height()), cx(x1 + w / 2),
          cy(y1 + h / 2)
    {
        // The box is a centred area 5/8 of the cell wide and high. For 32 pixels at 0: left = 16 -
        // 10 = 6, width = 20, and the -1 makes the right edge 25, as the two-point QRect
        // constructor takes inclusive corners.
        const int left = int(cx - w / 3.2);
        const int top = int(cy - h / 3.2);
        box = QRect(QPoint(left, top), QPoint(left + int(w / 1.6) - 1, top + int(h / 1.6) - 1));
    }
    // Members are initialised in this order, not in that of the initialiser list: cx and cy are
    // computed from x1, y1, w and h, which must stay declared before them.
    int x1, y1, x2, y2, w, h, cx, cy;
    QRect box;
};

void line(QPainter* p, int xa, int ya, int xb, int yb)
{
    p->drawLine(xa, ya, xb, yb);
}

// The circle inscribed in the 6 x 6 square 3 pixels left of and above (x, y).
void eye(QPainter* p, int x, int y)
{
    p->drawEllipse(QRect(x - 3, y - 3, 6, 6));
}

// The two overlapping rectangles of the orthographic camera and the wire box.
void cameraRects(const Cell& c, QRect& front, QRect& back, int& W, int& H)
{
    // For a 32 pixel wide cell a = 6, b = 11 and W = 15: the front rectangle starts at 6, the back
    // one at 11, and the pair keeps a margin of 6 on both sides. Front lies lower and to the left
    // of back. W and H go back to the caller for further drawing.
    const int a = int(0.2 * c.w), b = int(0.35 * c.w);
    const int ah = int(0.2 * c.h), bh = int(0.35 * c.h);
    W = c.w - a - b;
    H = ah + bh;
    front = QRect(c.x1 + a, c.y1 + bh, W, H);
    back = QRect(c.x1 + b, c.y1 + ah, W, H);
}

// The slab of the scale buttons; ym and H locate its shafts.
void slab(QPainter* p, const Cell& c, int& ym, int& H)
{
    // For a 32 x 32 cell at 0: W = 17 and H = 32 - 12 - 16 = 4, with front at (6, 16) and back at
    // (9, 12).
    const int a = int(0.2 * c.w), b = int(0.3 * c.w);
    const int p4 = int(0.4 * c.h), p5 = int(0.5 * c.h);
    const int W = c.w - a - b;
    H = c.h - p4 - p5;
    const QRect front(c.x1 + a, c.y1 + p5, W, H);
    const QRect back(c.x1 + b, c.y1 + p4, W, H);
    p->drawRect(front);
    p->drawRect(back);
    // Joins the four corner pairs. The offsets are the full W and H, not one less, because
    // drawRect strokes its far edges at left + width and top + height.
    for (int dx : {0, W}) {
        for (int dy : {0, H})
            line(p, front.left() + dx, front.top() + dy, back.left() + dx, back.top() + dy);
    }
    // Halfway between the top edges of back and front, so a shaft starting here stands in the
    // middle of the top face. In the 32 pixel cell that is 14, and ym + H = 18 is the middle of
    // the bottom face.
    ym = c.y1 + (p4 + p5) / 2;
}

// Y and Z buttons share the same icons; the types that restore the original scale get the plain
// slab. The shafts are a fixed 8 pixels long and do not grow with the cell.
void scaleIcon(QPainter* p, const Cell& c, OvGlToolGeneralButtons::EGeneralType type)
{
    int ym = 0, H = 0;
    slab(p, c, ym, H);
    const bool up = type == OvGlToolGeneralButtons::eYScaleUp || type == OvGlToolGeneralButtons::eZScaleUp;
    const bool down = type == OvGlToolGeneralButtons::eYScaleDown || type == OvGlToolGeneralButtons::eZScaleDown;
    if (!up && !down)
        return;
    const int cx = c.cx;
    line(p, cx, ym, cx, ym - 8);
    line(p, cx, ym + H, cx, ym + H + 8);
    // Both directions use the same shafts and differ only in the arrowheads: scaling up puts them
    // at the outer ends pointing away from the slab, scaling down puts them at the slab pointing
    // into it.
    if (up) {
        for (int side : {-3, 3}) {
            line(p, cx, ym - 8, cx + side, ym - 5);
            line(p, cx, ym + H + 8, cx + side, ym + H + 5);
        }
    } else {
        for (int side : {-3, 3}) {
            line(p, cx, ym, cx + side, ym - 3);
            line(p, cx, ym + H, cx + side, ym + H + 3);
        }
    }
}

// Three crossing lines stand for the axes, with the diagonal as the depth axis, its front end at
// the lower left. The eye marks the end looked from and the arrowhead the opposite end, so both
// must move together when a case changes.
void viewFromIcon(QPainter* p, const Cell& c, OvGlToolGeneralButtons::EGeneralType type)
{
    const QRect& b = c.box;
    // Taken from the box rather than from the cell's centre, from which it can differ by a pixel:
    // a box from 6 to 25 gives 15, where cx is 16.
    const int bx = (b.left() + b.right()) / 2;
    const int by = (b.top() + b.bottom()) / 2;
    const QPoint d1(int(b.left() + 0.2 * b.width()), int(b.top() + 0.8 * b.height()));
    const QPoint d2(int(b.left() + 0.8 * b.width()), int(b.top() + 0.2 * b.height()));
    line(p, b.left(), by, b.right(), by);
    line(p, bx, b.top(), bx, b.bottom());
    p->drawLine(d1, d2);
    switch (type) {
    case OvGlToolGeneralButtons::eViewFromLeft:
        eye(p, b.left(), by);
        line(p, b.right(), by, b.right() - 3, by - 2);
        line(p, b.right(), by, b.right() - 3, by + 2);
        break;
    case OvGlToolGeneralButtons::eViewFromTop:
        eye(p, bx, b.top());
        line(p, bx, b.bottom(), bx - 2, b.bottom() - 3);
        line(p, bx, b.bottom(), bx + 2, b.bottom() - 3);
        break;
    case OvGlToolGeneralButtons::eViewFromRight:
        eye(p, b.right(), by);
        line(p, b.left(), by, b.left() + 3, by - 2);
        line(p, b.left(), by, b.left() + 3, by + 2);
        break;
    case OvGlToolGeneralButtons::eViewFromBottom:
        eye(p, bx, b.bottom());
        line(p, bx, b.top(), bx - 2, b.top() + 3);
        line(p, bx, b.top(), bx + 2, b.top() + 3);
        break;
    case OvGlToolGeneralButtons::eViewFromFront:
        eye(p, d1.x(), d1.y());
        line(p, d2.x(), d2.y(), d2.x() - 3, d2.y());
        line(p, d2.x(), d2.y(), d2.x(), d2.y() + 3);
        break;
    // View From Back: the front case with the two ends of the diagonal exchanged.
    default:
        eye(p, d2.x(), d2.y());
        line(p, d1.x(), d1.y(), d1.x(), d1.y() - 3);
        line(p, d1.x(), d1.y(), d1.x() + 3, d1.y());
        break;
    }
}

void moveIcon(QPainter* p, const Cell& c, OvGlToolGeneralButtons::EGeneralType type)
{
    // The arrow's tip lies a quarter of the way into the cell and its barbs end at three eighths.
    // Multiplying by 3 before dividing keeps precision: a width of 30 gives 90 / 8 = 11, while 3 *
    // (30 / 8) would give 9.
    const int w4 = c.w / 4, h4 = c.h / 4;
    const int w38 = 3 * c.w / 8, h38 = 3 * c.h / 8;
    switch (type) {
    case OvGlToolGeneralButtons::eMoveLeft:
        line(p, c.x1 + w4, c.cy, c.x2 - w4, c.cy);
        line(p, c.x1 + w4, c.cy, c.x1 + w38, c.y1 + h38);
        line(p, c.x1 + w4, c.cy, c.x1 + w38, c.y2 - h38);
        break;
    case OvGlToolGeneralButtons::eMoveUp:
        line(p, c.cx, c.y1 + h4, c.cx, c.y2 - h4);
        line(p, c.cx, c.y1 + h4, c.x1 + w38, c.y1 + h38);
        line(p, c.cx, c.y1 + h4, c.x2 - w38, c.y1 + h38);
        break;
    case OvGlToolGeneralButtons::eMoveRight:
        line(p, c.x2 - w4, c.cy, c.x1 + w4, c.cy);
        line(p, c.x2 - w4, c.cy, c.x2 - w38, c.y1 + h38);
        line(p, c.x2 - w4, c.cy, c.x2 - w38, c.y2 - h38);
        break;
    // Move Down; the caller passes only the four move types.
    default:
        line(p, c.cx, c.y1 + h4, c.cx, c.y2 - h4);
        line(p, c.cx, c.y2 - h4, c.x1 + w38, c.y2 - h38);
        line(p, c.cx, c.y2 - h4, c.x2 - w38, c.y2 - h38);
        break;
    }
}

// Strokes and fills use the pen and brush the painter arrives with. A type without a case, such as
// ePick or eView, draws nothing here.
void drawIcon(QPainter* p, const Cell& c, OvGlToolGeneralButtons::EGeneralType type)
{
    using T = OvGlToolGeneralButtons;
    const QRect inner(c.cx - c.w / 4, c.cy - c.h / 4, c.w / 2, c.h / 2);
    switch (type) {
    case T::eSceneSetting:
        // Four circles, each a quarter of the cell wide, in a 2 x 2 grid filling the cell's middle
        // half: in 32 pixels they start at 8 and 16 and end at 24.
        for (int dx : {c.w / 4, c.w / 2}) {
            for (int dy : {c.h / 4, c.h / 2})
                p->drawEllipse(QRect(c.x1 + dx, c.y1 + dy, c.w / 4, c.h / 4));
        }
        break;
    case T::ePrint: {
        // Only the upper rectangle is grey. The brush is put back for the lower one and for the
        // base class, which draws with the same painter afterwards.
        const QBrush brush = p->brush();
        p->setBrush(QColor(200, 200, 200));
        p->drawRect(QRect(c.x1 + c.w / 4, int(c.y1 + c.h / 3.8), c.w / 2, int(c.h / 4.4)));
        p->setBrush(brush);
        p->drawRect(QRect(c.x1 + c.w / 4, c.y1 + c.h / 2, int(c.w / 1.9), int(c.h / 3.8)));
        break;
    }
    case T::eViewAll:
        // The three ellipses share their bottom edge at y2 and get flatter and narrower: 16, 8 and
        // 5 pixels high in a 32 pixel cell.
        p->drawEllipse(QRect(c.x1, c.y2 - c.h / 2, c.w, c.h / 2));
        p->drawEllipse(QRect(c.x1 + 1, c.y2 - c.h / 4, c.w - 2, c.h / 4));
        p->drawEllipse(QRect(c.x1 + 3, c.y2 - c.h / 6, c.w - 6, c.h / 6));
        break;
    case T::eViewTarget:
        line(p, c.cx - c.w / 6, c.cy, c.cx + c.w / 6, c.cy);
        line(p, c.cx, c.cy - c.h / 6, c.cx, c.cy + c.h / 6);
        // Qt counts arc angles in sixteenths of a degree, counterclockwise from three o'clock.
        // Arcs of 60 degrees from 15, 105, 195 and 285 leave 30 degree gaps centred on the axes,
        // for example from 75 to 105 at the top.
        for (int start : {15, 105, 195, 285}) {
            p->drawArc(inner, start * 16, 60 * 16);
            p->drawArc(c.box, start * 16, 60 * 16);
        }
        break;
    case T::eHome:
        p->drawEllipse(c.box);
        break;
    case T::eSetHome:
        p->drawEllipse(inner);
        break;
    case T::eZoomIn:
        p->drawEllipse(c.box);
        line(p, c.box.left(), c.cy, c.box.right(), c.cy);
        line(p, c.cx, c.box.top(), c.cx, c.box.bottom());
        break;
    case T::eZoomOut:
        p->drawEllipse(c.box);
        line(p, c.box.left(), c.cy, c.box.right(), c.cy);
        break;
    case T::eCameraOrtho:
    case T::eCameraPerspective: {
        QRect front, back;
        int W = 0, H = 0;
        cameraRects(c, front, back, W, H);
        p->drawRect(front);
        // The orthographic icon has two rectangles of equal size; the perspective one keeps the
        // back rectangle's corner but shrinks it, as if farther away.
        if (type == T::eCameraOrtho)
            p->drawRect(back);
        else
            p->drawRect(QRect(back.left(), back.top(), int(W / 1.4), int((c.h - H) / 1.4)));
        break;
    }
    case T::eYScaleUp:
    case T::eYScaleDown:
    case T::eYScaleOriginal:
    case T::eZScaleUp:
    case T::eZScaleDown:
    case T::eZScaleOriginal:
        scaleIcon(p, c, type);
        break;
    case T::eViewFromLeft:
    case T::eViewFromTop:
    case T::eViewFromRight:
    case T::eViewFromBottom:
    case T::eViewFromFront:
    case T::eViewFromBack:
        viewFromIcon(p, c, type);
        break;
    case T::eMoveLeft:
    case T::eMoveUp:
    case T::eMoveRight:
    case T::eMoveDown:
        moveIcon(p, c, type);
        break;
    case T::eShowAxes:
        // The axes sit at fixed pixel offsets from the cell's edges; only the diagonal's far end
        // follows the centre.
        line(p, c.x1 + 8, c.y2 - 4, c.x1 + 8, c.y1 + 4);
        line(p, c.x1 + 8, c.y1 + 4, c.x1 + 6, c.y1 + 6);
        line(p, c.x1 + 8, c.y1 + 4, c.x1 + 10, c.y1 + 6);
        line(p, c.x1 + 4, c.y2 - 8, c.x2 - 4, c.y2 - 8);
        line(p, c.x2 - 4, c.y2 - 8, c.x2 - 6, c.y2 - 6);
        line(p, c.x2 - 4, c.y2 - 8, c.x2 - 6, c.y2 - 10);
        line(p, c.x1 + 5, c.y2 - 5, c.cx, c.cy);
        line(p, c.cx, c.cy, c.cx - 2, c.cy);
        line(p, c.cx, c.cy, c.cx, c.cy + 2);
        break;
    case T::eShowBoundary: {
        QRect front, back;
        int W = 0, H = 0;
        cameraRects(c, front, back, W, H);
        p->drawRect(front);
        p->drawRect(back);
        const int low = c.h - H;
        for (int dx : {0, W}) {
            line(p, front.left() + dx, front.top(), back.left() + dx, back.top());
            line(p, front.left() + dx, front.top() + low, back.left() + dx, back.top() + low);
        }
        break;
    }
    default:
        break;
    }
}

} // namespace

OvGlToolGeneralButtons::OvGlToolGeneralButtons(EGeneralType type) : m_eType(type)
{
}

OvGlToolGeneralButtons::~OvGlToolGeneralButtons() = default;

QString OvGlToolGeneralButtons::GetToolTip()
{
    // Guards the table index; a value outside the table gets the base class's tooltip.
    if (m_eType < 0 || m_eType >= eTypeCount)
        return OvGlViewTools::GetToolTip();
    return QCoreApplication::translate("OvGlToolGeneralButtons", kToolTips[m_eType]);
}

// The icon goes first, so whatever the base class paints lands on top of it. A null painter skips
// both.
void OvGlToolGeneralButtons::Draw(QPainter* painter, const QRect& r)
{
    if (!painter)
        return;
    drawIcon(painter, Cell(r), m_eType);
    OvGlViewTools::Draw(painter, r);
}

void OvGlToolGeneralButtons::mousePressEvent(OvViewsBridge* bridge, QMouseEvent*)
{
    // A null bridge, or one that is not a GL bridge, makes the cast null, and the press is then
    // ignored, as it is when the bridge returns no scene. The event is not looked at, so the
    // command does not depend on which mouse button was pressed.
    auto* glBridge = dynamic_cast<OvGlViewsBridge*>(bridge);
    OvGlSceneObjectsMgr* scene = glBridge ? glBridge->GetGlSceneObjectsMgr() : nullptr;
    if (!scene)
        return;
    switch (m_eType) {
    case eSceneSetting:
        scene->SettingScene();
        break;
    case ePrint:
        scene->Print();
        break;
    case eViewAll:
        scene->ViewAll();
        break;
    case eHome:
        scene->GoHome();
        break;
    case eSetHome:
        scene->SetHome();
        break;
    // The zoom factors are reciprocals, so one step in and one step out multiply to 1.
    case eZoomIn:
        scene->Zoom(1.3);
        break;
    case eZoomOut:
        scene->Zoom(1 / 1.3);
        break;
    case eCameraOrtho:
        scene->SetOrtho();
        break;
    case eCameraPerspective:
        scene->SetPerspective();
        break;
    // Scaling is relative to the scene's current value: starting from 1, the first press asks for
    // 1.2, and a press at 1.2 asks for 1.44. Dividing by the same 1.2 takes a step back, up to
    // rounding.
    case eYScaleUp:
        scene->SetYScale(scene->GetYScale() * 1.2);
        break;
    case eYScaleDown:
        scene->SetYScale(scene->GetYScale() / 1.2);
        break;
    case eYScaleOriginal:
        scene->SetYScale(1);
        break;
    case eZScaleUp:
        scene->SetZScale(scene->GetZScale() * 1.2);
        break;
    case eZScaleDown:
        scene->SetZScale(scene->GetZScale() / 1.2);
        break;
    case eZScaleOriginal:
        scene->SetZScale(1);
        break;
    // Opposite sides differ in the sign of one argument: the second for left and right, the first
    // for top and bottom. Front is all zeros, and back is 180 in the second.
    case eViewFromLeft:
        scene->ViewFrom(0, -90, 0);
        break;
    case eViewFromTop:
        scene->ViewFrom(-90, 0, 0);
        break;
    case eViewFromRight:
        scene->ViewFrom(0, 90, 0);
        break;
    case eViewFromBottom:
        scene->ViewFrom(90, 0, 0);
        break;
    case eViewFromFront:
        scene->ViewFrom(0, 0, 0);
        break;
    case eViewFromBack:
        scene->ViewFrom(0, 180, 0);
        break;
    // A step is 50 in the last two arguments, with signs as in widget coordinates, where y grows
    // downward: up is negative.
    case eMoveLeft:
        scene->MoveScene(0, 0, -50, 0);
        break;
    case eMoveUp:
        scene->MoveScene(0, 0, 0, -50);
        break;
    case eMoveRight:
        scene->MoveScene(0, 0, 50, 0);
        break;
    case eMoveDown:
        scene->MoveScene(0, 0, 0, 50);
        break;
    // The new state is the opposite of what the scene reports now, so the toggle stays right even
    // when the visibility was changed elsewhere.
    case eShowAxes:
        scene->SetAxesVisible(!scene->IsAxesVisible());
        break;
    case eShowBoundary:
        scene->SetBoundaryVisible(!scene->IsBoundaryVisible());
        break;
    default:
        break;
    }
}
