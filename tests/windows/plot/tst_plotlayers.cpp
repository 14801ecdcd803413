/*
 * Tests the plot page's layers, groups, manager, view and mouse tool through their public calls,
 * using real widgets and images. Most page tests build a Page, which empties a scroll area down to
 * one current map group, then add layers of known size and compare the resulting rects, lists and
 * pixels. Mouse input is sent straight to the viewport and travels from there to the current tool,
 * which changes the selection and the rects. That tool type is static and so shared by the tests,
 * and a test that changes it has to set it back to 0.
 */
#include "OvPlotLayerComposite.h"
#include "OvPlotLayerCompositeBridge.h"
#include "OvPlotLayerGroupMap.h"
#include "OvPlotLayerLabel.h"
#include "OvPlotLayerTool.h"
#include "OvPlotLayerToolSelection.h"
#include "OvPlotLayerViewerBridge.h"
#include "OvPlotLayersManager.h"
#include "OvPlotScrollArea.h"
#include "OvUiPrompts.h"

#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Counts the calls that layer editing reaches.
class EditCountingLabel : public OvPlotLayerLabel
{
public:
    using OvPlotLayerLabel::OvPlotLayerLabel;
    // The base method is not called, so an edit request does nothing here but raise the counter
    // that the key and double-click checks read.
    void OnEditProperties(OvPlotScrollArea*) override { ++edits; }
    int edits = 0;
};

// The limit of 100 separates frame and text pixels from both backgrounds in use: white has gray
// 255 and the yellow fill about 215.
bool dark(QRgb c)
{
    return qGray(c) < 100;
}

// Sends one event synchronously, so its effects can be checked as soon as this returns. On a move,
// button is NoButton while buttons still holds the left button; that pairing is how Qt describes a
// drag in progress.
void mouse(QWidget* w, QEvent::Type type, const QPoint& p, Qt::MouseButton button, Qt::MouseButtons buttons,
           Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QMouseEvent event(type, p, w->mapToGlobal(p), button, buttons, modifiers);
    QApplication::sendEvent(w, &event);
}

// Press, two moves and a release. The halfway move gives the tool an intermediate position, so a
// result that adds up steps wrongly would show. With from equal to to it serves as a plain click.
void drag(QWidget* w, const QPoint& from, const QPoint& to, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    mouse(w, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton, modifiers);
    mouse(w, QEvent::MouseMove, (from + to) / 2, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(w, QEvent::MouseMove, to, Qt::NoButton, Qt::LeftButton, modifiers);
    mouse(w, QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton, modifiers);
}

} // namespace

// QtTest runs the private slots as tests, and a slot named with the suffix _data supplies the rows
// for the test of the same name. A failed QCOMPARE or QVERIFY returns from the slot at once, so
// the later steps of a long test depend on the earlier ones having passed.
class TestPlotLayers : public QObject
{
    Q_OBJECT

    // A page view whose only group is an empty, current map group.
    struct Page
    {
        std::unique_ptr<OvPlotScrollArea> view = std::make_unique<OvPlotScrollArea>(5, nullptr);
        OvPlotLayerGroup* group = nullptr;
        // A new view comes with a default group, which would add its own layers to every count and
        // hit test. The loop asks for the front group afresh each time, so it holds no iterator
        // across a removal, and it ends only because each removal shortens the list.
        Page()
        {
            OvPlotLayersManager* manager = view->GetLayersManager();
            while (!manager->GetAllLayerGroups()->empty())
                manager->RemoveLayerGroup(manager->GetAllLayerGroups()->front());
            group = manager->CreateLayerGroup(OvPlotLayer::eLayerMap, QRect(0, 0, 800, 1000));
            view->SetCurLayerGroup(group);
        }
        // T must be constructible from a QRect. The layer is handed to the group, so tests use the
        // returned pointer but never delete it, and must not touch it after the layer has been
        // removed.
        template <class T = OvPlotLayerLabel>
        T* add(const QRect& r)
        {
            auto* layer = new T(r);
            group->AddLayer(layer);
            return layer;
        }
        QWidget* port() const { return view->viewport(); }
    };

private slots:
    void handlesAndHits()
    {
        // QRect corners are inclusive: this one is 100 wide and 50 high, with its right edge at
        // 109 and bottom at 69.
        OvPlotLayer layer(QRect(QPoint(10, 20), QPoint(109, 69)));
        QCOMPARE(layer.GetHandleCount(), 8);
        // Middle handles sit at left + width / 2 and top + height / 2, here 10 + 50 = 60 and 20 +
        // 25 = 45. QRect::center() would give 59 and 44.
        QCOMPARE(layer.GetHandle(4), QPoint(109, 45));
        QCOMPARE(layer.GetHandle(6), QPoint(60, 69));
        // A handle is a 6 by 6 square from 3 pixels before its point to 2 after it, so (12, 22) is
        // its last pixel and (13, 22) already misses.
        QCOMPARE(layer.GetHandleRect(1, nullptr), QRect(QPoint(7, 17), QPoint(12, 22)));
        // With true as the last argument the result is a handle number, and a point inside the
        // body but off the handles gives 0. With false the result is only 1 for inside or 0 for
        // outside.
        QCOMPARE(layer.HitTest(QPoint(12, 22), nullptr, true), 1);
        QCOMPARE(layer.HitTest(QPoint(13, 22), nullptr, true), 0);
        QCOMPARE(layer.HitTest(QPoint(109, 45), nullptr, true), 4);
        QCOMPARE(layer.HitTest(QPoint(50, 40), nullptr, false), 1);
        QCOMPARE(layer.HitTest(QPoint(5, 40), nullptr, false), 0);
        // Handles are numbered clockwise from the top left corner, so h and h + 4 lie opposite
        // each other and share a cursor shape.
        const QList<Qt::CursorShape> cursors{Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor,
                                             Qt::SizeFDiagCursor, Qt::SizeVerCursor, Qt::SizeBDiagCursor, Qt::SizeHorCursor};
        for (int h = 1; h <= 8; ++h)
            QCOMPARE(layer.GetHandleCursor(h).shape(), cursors[h - 1]);
        QCOMPARE(layer.GetHandleCursor(9).shape(), Qt::ArrowCursor);
        // Sharing the single corner pixel (109, 69) counts as intersecting; a rect that starts one
        // pixel further does not.
        QVERIFY(layer.Intersects(QRect(QPoint(109, 69), QPoint(120, 80))));
        QVERIFY(!layer.Intersects(QRect(QPoint(110, 70), QPoint(120, 80))));

        OvPlotLayer empty;
        // The expected value goes through normalized() as well, so the check follows Qt's own
        // treatment of a negative size and does not spell out corners.
        QCOMPARE(empty.GetRect(), QRect(0, 0, -1, -1).normalized());
        QVERIFY(!empty.CloneMe(nullptr));
    }

    void moveHandles_data()
    {
        QTest::addColumn<int>("handle");
        QTest::addColumn<QRect>("expected");
        // Takes the four edges as they stand after the move, which may be crossed. Handle 1 puts
        // the left edge at 200 while the right stays at 109; the test normalizes the row before
        // comparing.
        auto r = [](int l, int t, int rr, int b) { return QRect(QPoint(l, t), QPoint(rr, b)); };
        QTest::newRow("1") << 1 << r(200, 5, 109, 69);
        QTest::newRow("2") << 2 << r(10, 5, 109, 69);
        QTest::newRow("3") << 3 << r(10, 5, 200, 69);
        // A middle handle changes one edge only: 4 takes x = 200 and ignores y = 5, while the
        // corners 1, 3, 5 and 7 take both.
        QTest::newRow("4") << 4 << r(10, 20, 200, 69);
        QTest::newRow("5") << 5 << r(10, 20, 200, 5);
        QTest::newRow("6") << 6 << r(10, 20, 109, 5);
        QTest::newRow("7") << 7 << r(200, 20, 109, 5);
        QTest::newRow("8") << 8 << r(200, 20, 109, 69);
        // Handle 0, the value for no hit, must leave the rect untouched.
        QTest::newRow("none") << 0 << r(10, 20, 109, 69);
    }
    void moveHandles()
    {
        QFETCH(int, handle);
        QFETCH(QRect, expected);
        OvPlotLayer layer(QRect(QPoint(10, 20), QPoint(109, 69)));
        layer.MoveHandleTo(handle, QPoint(200, 5), nullptr);
        QCOMPARE(layer.GetRect(), expected.normalized());
        // No view is passed, so there is no zoom to divide by and the stored size equals the rect.
        QCOMPARE(layer.GetSize(), expected.normalized());
    }

    void moveToAtZoom()
    {
        Page page;
        OvPlotLayerLabel* label = page.add(QRect(0, 0, 10, 10));
        page.view->ZoomScale(2.0);
        const QRect position(100, 60, 50, 40);
        // The contents are rounded to whole pixels, so the zoom is 2 only up to that.
        const double zx = page.view->GetZoomScale(), zy = page.view->GetZoomScaleY();
        // With false the new rect also sets the unzoomed size, by dividing each value by the zoom
        // and cutting to int: at exactly 2, (100, 60, 50, 40) becomes (50, 30, 25, 20).
        label->MoveTo(position, page.view.get(), false);
        QCOMPARE(label->GetRect(), position);
        QCOMPARE(label->GetSize(), QRect(int(100 / zx), int(60 / zy), int(50 / zx), int(40 / zy)));
        if (qFuzzyCompare(zx, 2.0) && qFuzzyCompare(zy, 2.0))
            QCOMPARE(label->GetSize(), QRect(50, 30, 25, 20));
        // With true only the displayed rect changes. This is what lets a zoom reposition layers
        // without rounding errors creeping into their unzoomed size.
        const QRect kept = label->GetSize();
        label->MoveTo(QRect(10, 10, 30, 30), page.view.get(), true);
        QCOMPARE(label->GetSize(), kept);
        QCOMPARE(label->GetRect(), QRect(10, 10, 30, 30));
    }

    void labelDrawsItsTextAndFrame()
    {
        const QRect r(0, 0, 100, 30);
        QCOMPARE(OvPlotLayerLabel::FontSize(r, 7), 14);
        QCOMPARE(OvPlotLayerLabel::TextOrigin(r, 7), QPoint(11, 22));

        OvPlotLayerLabel label(QRect(10, 10, 100, 30));
        label.m_bFillBackground = true;
        label.m_backColor = QColor(255, 255, 0);
        QImage image(140, 60, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        label.DrawLayer(&painter, QRect(), nullptr, OvPlotLayer::eExportImage);
        // DrawLayer borrows the painter and must not end it, since a caller goes on drawing other
        // layers with it.
        QVERIFY(painter.isActive());
        painter.end();
        QVERIFY(dark(image.pixel(10, 25)));  // the frame
        // The label spans x = 10 to 109, yet its right frame line is at 110: an outline drawn by
        // QPainter with a one-pixel pen lies one pixel beyond the rect's right and bottom edges.
        QVERIFY(dark(image.pixel(110, 25)));
        QCOMPARE(image.pixel(5, 25), qRgb(255, 255, 255));
        int ink = 0, fill = 0;
        // The scan stays two pixels inside the frame so that its lines are not counted as text. It
        // covers 96 * 26 = 2496 pixels; the limits below are loose because glyph shapes depend on
        // the fonts installed.
        for (int y = 12; y < 38; ++y) {
            for (int x = 12; x < 108; ++x) {
                ink += dark(image.pixel(x, y)) ? 1 : 0;
                fill += image.pixel(x, y) == qRgb(255, 255, 0) ? 1 : 0;
            }
        }
        QVERIFY2(ink > 20, "the text is drawn");
        QVERIFY(fill > 1000);

        // The caller owns the clone, hence the unique_ptr.
        auto clone = std::unique_ptr<OvPlotLayer>(label.CloneMe(nullptr));
        auto* copy = dynamic_cast<OvPlotLayerLabel*>(clone.get());
        QVERIFY(copy);
        QCOMPARE(copy->GetRect(), label.GetRect());
        QCOMPARE(copy->m_backColor, label.m_backColor);
        QVERIFY(copy->m_bFillBackground);
    }

    void viewerAxes()
    {
        OvPlotLayerViewerBridge layer(nullptr, QRect(0, 0, 600, 300));
        // The widget area keeps a margin of 20 pixels left and right and 10 above and below, which
        // is where the axes are drawn.
        QCOMPARE(layer.GetWidgetRect(), QRect(QPoint(20, 10), QPoint(579, 289)));
        // Built with a null first argument the layer creates no widget, but the axes can still be
        // drawn.
        QVERIFY(!layer.CreateLayerWidget());
        QImage image(620, 320, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        layer.DrawAxes(&painter, layer.GetRect());
        painter.end();
        QCOMPARE(image.pixel(19, 150), qRgb(10, 10, 20)); // the frame
        QCOMPARE(image.pixel(581, 150), qRgb(10, 10, 20));
        QCOMPARE(image.pixel(150, 9), qRgb(10, 10, 20));
        QCOMPARE(image.pixel(150, 291), qRgb(10, 10, 20));
        int vertical = 0;
        // Vertical lines run from x = 20 to 580 in steps of 10, so (580 - 20) / 10 + 1 = 57. Row
        // 150 is chosen because horizontal lines fall on rows ending in 9; on one of those every
        // pixel would count.
        for (int x = 20; x <= 580; ++x)
            vertical += image.pixel(x, 150) == qRgb(10, 10, 20) ? 1 : 0;
        QCOMPARE(vertical, 57);
        QCOMPARE(image.pixel(25, 150), qRgb(255, 255, 255));
        // Every tenth line from the third is longer: x = 40 reaches above the frame.
        QCOMPARE(image.pixel(40, 8), qRgb(10, 10, 20));
        QCOMPARE(image.pixel(30, 8), qRgb(255, 255, 255));
        // Horizontal lines from y = 289 upward; the one at 269 is long on the left.
        QCOMPARE(image.pixel(18, 269), qRgb(10, 10, 20));
        QCOMPARE(image.pixel(18, 279), qRgb(255, 255, 255));

        OvPlotLayerViewerBridge narrow(nullptr, QRect(0, 0, 20, 300));
        QImage small(40, 320, QImage::Format_RGB32);
        small.fill(Qt::white);
        QPainter p2(&small);
        // The frame's left line is at x = -1, outside an untranslated image. The shift by 10
        // brings it to column 9 and the right line, at x = 21, to column 31.
        p2.translate(10, 0);
        narrow.DrawAxes(&p2, narrow.GetRect());
        p2.end();
        // No margin: the frame reaches a pixel past both edges.
        QCOMPARE(small.pixel(9, 150), qRgb(10, 10, 20));
        QCOMPARE(small.pixel(31, 150), qRgb(10, 10, 20));
    }

    void mapGroupLayout()
    {
        OvPlotLayersManager manager;
        OvPlotLayerGroup* group = manager.CreateLayerGroup(OvPlotLayer::eLayerMap, QRect(10, 10, 800, 1000));
        // Only group types can be created here; a label type yields null.
        QVERIFY(!manager.CreateLayerGroup(OvPlotLayer::eLayerLabel, QRect(0, 0, 5, 5)));
        group->InitGroupLayers();
        // A reference to the group's live vector, so the size check after RemoveLayer further down
        // sees the removal without fetching the list again.
        const std::vector<OvPlotLayer*>& layers = *group->GetGroupLayers();
        QCOMPARE(int(layers.size()), 2);
        auto* map = dynamic_cast<OvPlotLayerGroupMap*>(group);
        QVERIFY(map);
        QCOMPARE(map->GetLayerViewport(), layers[0]);
        // The viewport takes the full width and 600 of the 1000 pixels of height. The title spans
        // y = 16 to 55 and so ends above the viewport's top at 64.
        QCOMPARE(layers[0]->GetRect(), QRect(10, 64, 800, 600));
        QVERIFY(dynamic_cast<OvPlotLayerLabel*>(layers[1]));
        QCOMPARE(layers[1]->GetRect(), QRect(354, 16, 120, 40));
        QCOMPARE(layers[1]->GetLayerGroup(), group);

        OvPlotLayersManager other;
        // The right edge 5 lies left of the left edge 10, so the rect is invalid and no layers are
        // made for it.
        OvPlotLayerGroup* invalid = other.CreateLayerGroup(OvPlotLayer::eLayerMap, QRect(QPoint(10, 10), QPoint(5, 20)));
        invalid->InitGroupLayers();
        QVERIFY(invalid->GetGroupLayers()->empty());

        // Deleting the viewport layer also clears the group's link to it.
        group->RemoveLayer(layers[0]);
        QVERIFY(!map->GetLayerViewport());
        QCOMPARE(int(layers.size()), 1);
    }

    void managerLists()
    {
        Page page;
        OvPlotLayersManager* manager = page.view->GetLayersManager();
        OvPlotLayerLabel* a = page.add(QRect(0, 0, 100, 100));
        OvPlotLayerLabel* b = page.add(QRect(50, 50, 100, 100));
        // Both layers cover (60, 60); the one added later lies on top and wins.
        QCOMPARE(manager->MapLayerAtPos(QPoint(60, 60)), b);
        QCOMPARE(manager->MapLayerAtPos(QPoint(10, 10)), a);
        QCOMPARE(manager->MapLayerAtPos(QPoint(100, 10)), a); // one pixel outside still hits
        QVERIFY(!manager->MapLayerAtPos(QPoint(300, 300)));

        // Without a prior GetMapLayers the viewport list is the (empty) OLE list.
        QVERIFY(manager->GetViewportLayers()->empty());
        QVERIFY(!manager->SeperateLayer(a));
        QCOMPARE(manager->GetMapLayers()->size(), size_t(2));

        // A label joins the current group; a viewer layer always makes a group of its own.
        auto* label = new OvPlotLayerLabel(QRect(0, 0, 10, 10));
        manager->AddMapLayer(label);
        QCOMPARE(label->GetLayerGroup(), page.group);
        QVERIFY(manager->IsModified());
        auto* viewer = new OvPlotLayerViewerBridge(nullptr, QRect(300, 300, 100, 100));
        manager->AddMapLayer(viewer);
        QVERIFY(viewer->GetLayerGroup() != page.group);
        QCOMPARE(page.view->GetCurLayerGroup(), viewer->GetLayerGroup());
        QCOMPARE(manager->GetAllLayerGroups()->size(), size_t(2));
        // The result is dropped on purpose: the call rebuilds the viewport list that the next line
        // reads. It is needed again after each change to the layers.
        manager->GetMapLayers();
        QCOMPARE(*manager->GetViewportLayers(), std::vector<OvPlotLayer*>{viewer});

        // A composite bridge with a viewer child counts as a viewer layer.
        auto* composite = new OvPlotLayerCompositeBridge;
        QVERIFY(composite->AddChild(new OvPlotLayerViewerBridge(nullptr, QRect(0, 0, 10, 10))));
        page.group->AddLayer(composite);
        manager->GetMapLayers();
        QCOMPARE(manager->GetViewportLayers()->size(), size_t(2));

        QCOMPARE(manager->GetOneGroup(OvPlotLayer::eLayerMap), page.group);
        QVERIFY(!manager->GetOneGroup(OvPlotLayer::eLayerLabel));
        // Null arguments and hint 0 must be tolerated; there is no state to compare, and returning
        // is the test.
        manager->UpdateAllMapViews(nullptr, 0, nullptr);

        page.view->SelectLayer(a, false);
        // A selected layer has to leave the page's selection along with the map, or the selection
        // would keep a pointer to a removed layer.
        manager->RemoveMapLayer(a);
        QVERIFY(page.view->GetCurSelLayers()->empty());
        // Left are b, the label, the viewer and the composite, which counts as one layer whatever
        // it holds. Removing the viewer's group then takes one more, and as that group was
        // current, the page ends up with none.
        QCOMPARE(manager->GetMapLayers()->size(), size_t(4));
        manager->RemoveLayerGroup(viewer->GetLayerGroup());
        QVERIFY(!page.view->GetCurLayerGroup());
        QCOMPARE(manager->GetMapLayers()->size(), size_t(3));
    }

    void bandedRounding_data()
    {
        QTest::addColumn<double>("v");
        QTest::addColumn<double>("expected");
        // Fractions up to 0.4 round toward zero and those from 0.6 away from it; anything between
        // goes to the even neighbour. So 2.45 and 2.5 give 2, while 3.45 and 3.5 give 4, and
        // negative values mirror this.
        const double cases[][2] = {{2.5, 2},   {3.5, 4},   {2.45, 2}, {3.45, 4}, {2.6, 3},  {2.4, 2},
                                   {-2.7, -3}, {-3.5, -4}, {-2.5, -2}, {0, 0},   {-3.45, -4}, {7.0, 7}};
        for (const auto& c : cases)
            QTest::newRow(qPrintable(QString::number(c[0]))) << c[0] << c[1];
    }
    void bandedRounding()
    {
        QFETCH(double, v);
        QFETCH(double, expected);
        QCOMPARE(OvPlotLayerComposite::BandedRound(v), expected);
    }

    // The bands are decimal: every n + 0.4 rounds to n and every n + 0.6 away from zero,
    // however the double stores the fraction.
    void bandedRoundingAtTheBandEdges()
    {
        int wrong = 0;
        QString first;
        // Failures are counted and reported once after the loop with the first n, which is easier
        // to read than stopping at a bare comparison. For n = -3 the two inputs are -3.4, expected
        // -3, and -3.6, expected -4.
        for (int n = -20000; n <= 20000; ++n) {
            const double sign = n < 0 ? -1 : 1;
            const double low = n + sign * 0.4, high = n + sign * 0.6;
            if (OvPlotLayerComposite::BandedRound(low) != n || OvPlotLayerComposite::BandedRound(high) != n + sign) {
                if (wrong++ == 0)
                    first = QString::number(n);
            }
        }
        QVERIFY2(wrong == 0, qPrintable(QStringLiteral("%1 wrong, first at n = %2").arg(QString::number(wrong), first)));
        QCOMPARE(OvPlotLayerComposite::BandedRound(4.6), 5.0);
        QCOMPARE(OvPlotLayerComposite::BandedRound(5.4), 5.0);
        // Just inside the middle band the even rule takes over: 4.5999 falls to 4 although 4.6
        // gives 5, and 5.4001 rises to 6 although 5.4 gives 5.
        QCOMPARE(OvPlotLayerComposite::BandedRound(4.5999), 4.0);
        QCOMPARE(OvPlotLayerComposite::BandedRound(5.4001), 6.0);
    }

    // A Ctrl-drag clone on a page with no current group gets a group of its own: it is
    // drawn with the page's layers and freed with them.
    void cloneWithoutCurrentGroup()
    {
        Page page;
        OvPlotLayerLabel* a = page.add(QRect(100, 100, 100, 50));
        // The layer stays in its group and can still be hit; the page merely has no group for new
        // layers to join.
        page.view->SetCurLayerGroup(nullptr);
        QWidget* w = page.port();
        // A click first, because the Ctrl-drag that follows clones what is selected. The clone
        // then moves by 200 pixels, from y = 100 to 300.
        drag(w, QPoint(150, 125), QPoint(150, 125));
        drag(w, QPoint(150, 125), QPoint(150, 325), Qt::ControlModifier);
        OvPlotLayer* clone = page.view->GetCurSelHeadLayer();
        QVERIFY(clone && clone != a);
        QCOMPARE(clone->GetRect(), QRect(100, 300, 100, 50));
        OvPlotLayersManager* manager = page.view->GetLayersManager();
        const std::vector<OvPlotLayer*> layers = *manager->GetMapLayers();
        QVERIFY(std::find(layers.begin(), layers.end(), clone) != layers.end());
        QCOMPARE(layers.size(), size_t(2));
        QVERIFY(page.view->GetCurLayerGroup());
        QVERIFY(page.view->GetCurLayerGroup() != page.group);
    }

    void compositeMaths()
    {
        Page page;
        OvPlotLayerComposite composite;
        // With no children there is nothing to unite, so the call reports false and the rect stays
        // null.
        QVERIFY(!composite.RecalcRect());
        QCOMPARE(composite.GetRect(), QRect());
        auto* first = new OvPlotLayerLabel(QRect(QPoint(0, 0), QPoint(9, 9)));
        auto* second = new OvPlotLayerLabel(QRect(QPoint(20, 5), QPoint(29, 14)));
        QVERIFY(composite.AddChild(first));
        QVERIFY(composite.AddChild(second));
        QCOMPARE(composite.GetRect(), QRect(QPoint(0, 0), QPoint(29, 14)));
        // The region is only the children's own areas: the columns from x = 10 to 19 belong to the
        // bounding rect but not to the region.
        QCOMPARE(composite.GetRegion(), QRegion(first->GetRect()).united(second->GetRect()));
        QCOMPARE(composite.GetDepth(), 1);

        // A layer that is not a child is neither removed nor destroyed.
        OvPlotLayerLabel stranger(QRect(0, 0, 5, 5));
        OvPlotLayer* strangerPtr = &stranger;
        QVERIFY(!composite.DeleteChild(strangerPtr));
        QCOMPARE(strangerPtr, &stranger);
        QVERIFY(!composite.RemoveChild(&stranger));
        OvPlotLayer* none = nullptr;
        QVERIFY(!composite.DeleteChild(none));

        // DeleteChild sets the pointer it is given to null, which takes a variable of the base
        // type. Only doomed is cleared; second still holds the old address and must not be used
        // again.
        OvPlotLayer* doomed = second;
        QVERIFY(composite.DeleteChild(doomed));
        QVERIFY(!doomed);
        QCOMPARE(composite.GetRect(), QRect(QPoint(0, 0), QPoint(9, 9)));
        // Releases the children but not the composite itself, so it can be called on composites on
        // the stack. The tests do so before such a composite goes out of scope.
        composite.FreeMe();
        QVERIFY(composite.GetChildren().empty());

        // Resizing scales the children with banded rounding.
        auto* outer = new OvPlotLayerComposite;
        page.group->AddLayer(outer);
        auto* child = new OvPlotLayerLabel(QRect(QPoint(10, 10), QPoint(19, 19)));
        // This child fixes the composite's bounds at 100 by 100, which makes the scale factors
        // below easy to follow.
        outer->AddChild(new OvPlotLayerLabel(QRect(QPoint(0, 0), QPoint(99, 99))));
        outer->AddChild(child);
        // The width goes from 100 to 200 and the height stays, so the child's x = 10 to 19 becomes
        // 20 to 39 and its y range is unchanged.
        outer->MoveTo(QRect(QPoint(0, 0), QPoint(199, 99)), page.view.get(), false);
        QCOMPARE(child->GetRect(), QRect(QPoint(20, 10), QPoint(39, 19)));
        QCOMPARE(outer->GetRect(), QRect(QPoint(0, 0), QPoint(199, 99)));

        // A zero-width composite moves alone.
        OvPlotLayerComposite flat;
        auto* kept = new OvPlotLayerLabel(QRect(5, 5, 10, 10));
        flat.AddChild(kept);
        flat.RemoveChild(kept);
        flat.AddChild(kept);
        OvPlotLayer zero(QRect(0, 0, 0, 10));
        // Assigning through the base class replaces the base part, rect included, and keeps the
        // child list. That gives a composite with a child and yet zero width, where a horizontal
        // scale factor would mean dividing by zero.
        static_cast<OvPlotLayer&>(flat) = zero;
        flat.MoveTo(QRect(50, 50, 20, 20), page.view.get(), false);
        QCOMPARE(kept->GetRect(), QRect(5, 5, 10, 10));
        QCOMPARE(flat.GetRect(), QRect(50, 50, 20, 20));

        // Nesting: depth, parent links and the clone's structure.
        auto* inner = new OvPlotLayerComposite;
        inner->AddChild(new OvPlotLayerLabel(QRect(0, 0, 5, 5)));
        OvPlotLayerComposite top;
        inner->SetParentComposite(&top);
        top.AddChild(inner);
        top.AddChild(new OvPlotLayerLabel(QRect(10, 10, 5, 5)));
        QCOMPARE(top.GetDepth(), 2);
        std::unique_ptr<OvPlotLayer> clone(top.CloneMe(nullptr));
        auto* copy = dynamic_cast<OvPlotLayerComposite*>(clone.get());
        QVERIFY(copy);
        QCOMPARE(copy->GetChildren().size(), size_t(2));
        // The nested composite in the clone must point to the clone as its parent, not back to
        // top. Children keep their order, so it is still the first.
        QCOMPARE(dynamic_cast<OvPlotLayerComposite*>(copy->GetChildren()[0])->GetParentComposite(), copy);
        QCOMPARE(copy->GetRect(), top.GetRect());
        copy->FreeMe();
        QCOMPARE(top.RemoveChild(inner), inner);
        QVERIFY(!inner->GetParentComposite());
        OvPlotLayerComposite elsewhere;
        // The parent link and the child list are separate: setting the link adds the layer to no
        // list, and top keeps just its one label.
        inner->SetParentComposite(&elsewhere);
        QCOMPARE(top.GetChildren().size(), size_t(1));
        // inner has left top's list, so top.FreeMe() would not reach it and it has to be released
        // by itself.
        inner->DeleteMe();
        top.FreeMe();
        flat.FreeMe();
    }

    void compositeBridgeHoldsOneViewer()
    {
        OvPlotLayerCompositeBridge bridge;
        auto* viewer = new OvPlotLayerViewerBridge(nullptr, QRect(0, 0, 60, 60));
        QVERIFY(bridge.AddChild(viewer));
        QCOMPARE(bridge.GetViewerBridgeChild(), viewer);
        // On the stack because the bridge must refuse it; an accepted child would later be
        // released by FreeMe.
        OvPlotLayerViewerBridge second(nullptr, QRect(0, 0, 10, 10));
        QVERIFY(!bridge.AddChild(&second));
        // Adding the same viewer again reports success but does not list it twice, which would
        // release it twice.
        QVERIFY(bridge.AddChild(viewer));
        QCOMPARE(bridge.GetChildren().size(), size_t(1));
        QVERIFY(bridge.AddChild(new OvPlotLayerLabel(QRect(0, 0, 5, 5))));
        std::unique_ptr<OvPlotLayer> clone(bridge.CloneMe(nullptr));
        QVERIFY(dynamic_cast<OvPlotLayerCompositeBridge*>(clone.get()));
        // FreeMe releases the clone's children and the unique_ptr then deletes the clone itself.
        // The cast is valid because the line above has checked the type.
        static_cast<OvPlotLayerComposite*>(clone.get())->FreeMe();
        bridge.FreeMe();
        QVERIFY(OvRuntimeClass::FromName("OvPlotLayerCompositeBridge"));
    }

    void registeredClasses()
    {
        // FromName gives null for a class that is not registered; the name doubles as the failure
        // message to show which one is absent.
        for (const char* name : {"OvPlotLayer", "OvPlotLayerComposite", "OvPlotLayerCompositeBridge", "OvPlotLayerGroup",
                                 "OvPlotLayerGroupMap", "OvPlotLayerLabel", "OvPlotLayersManager", "OvPlotLayerToolsMgr",
                                 "OvPlotLayerViewerBase", "OvPlotLayerViewerBridge"})
            QVERIFY2(OvRuntimeClass::FromName(name), name);
        std::unique_ptr<OvObject> label(OvRuntimeClass::FromName("OvPlotLayerLabel")->InstanceObject());
        QVERIFY(dynamic_cast<OvPlotLayerLabel*>(label.get()));
        QVERIFY(dynamic_cast<OvPlotLayerToolSelection*>(OvPlotLayerTool::FindTool()));
    }

    void pageSizeAndZoomSteps()
    {
        OvPlotScrollArea view(9, nullptr);
        const int dpiX = view.logicalDpiX(), dpiY = view.logicalDpiY();
        // A page of 8.5 by 11 inches at the screen's resolution, rounded to whole pixels: 816 by
        // 1056 at 96 dpi.
        const QSize s(int(dpiX * 8.5 + 0.5), int(dpiY * 11 + 0.5));
        QCOMPARE(view._getDefaultContentsSize(), s);
        QCOMPARE(view.GetContentsSize(), s);
        QCOMPARE(view.GetParentWindowID(), qint64(9));

        // The default page: one map group with the viewport and the title.
        OvPlotLayersManager* manager = view.GetLayersManager();
        QCOMPARE(manager->GetAllLayerGroups()->size(), size_t(1));
        const std::vector<OvPlotLayer*> layers = *manager->GetMapLayers();
        QCOMPARE(int(layers.size()), 2);
        QVERIFY(!view.GetCurLayerGroup());
        // Fixed pixel values hold only at 96 dpi. On other screens just the relations computed
        // from the actual resolution are checked.
        if (dpiX == 96 && dpiY == 96) {
            QCOMPARE(s, QSize(816, 1056));
            QCOMPARE(layers[0]->GetRect(), QRect(40, 92, 736, 585));
            QCOMPARE(layers[1]->GetRect(), QRect(356, 45, 110, 39));
        }

        const QRect title = layers[1]->GetSize();
        // ZoomIn makes the contents smaller, dividing by 1.6 and rounding: 816 by 1056 becomes 510
        // by 660. The next step starts from the rounded size, so 510 / 1.6 = 318.75 gives 319.
        view.ZoomIn();
        const QSize first(qRound(s.width() / 1.6), qRound(s.height() / 1.6));
        QCOMPARE(view.GetContentsSize(), first);
        // Layers follow the factor that the rounded contents really have, not 1 / 1.6. At 96 dpi
        // it is 510 / 816 = 0.625, and the title's left edge goes from 356 to 223, while its
        // unzoomed size stays as it was.
        const double f = double(first.width()) / s.width();
        QCOMPARE(layers[1]->GetRect().left(), int(title.left() * f + 0.5));
        QCOMPARE(layers[1]->GetSize(), title);
        view.ZoomIn();
        const QSize second(qRound(first.width() / 1.6), qRound(first.height() / 1.6));
        QCOMPARE(view.GetContentsSize(), second);
        if (dpiX == 96 && dpiY == 96) {
            QCOMPARE(first, QSize(510, 660));
            QCOMPARE(second, QSize(319, 413));
        }
        view.ZoomOut();
        QCOMPARE(view.GetContentsSize(), second);
        view.ZoomScale(30);
        QCOMPARE(view.GetContentsSize(), second);
        // Twenty divisions by 1.6 would bring the page below one pixel, so this shows that the
        // steps stop at a lower limit.
        for (int i = 0; i < 20; ++i)
            view.ZoomIn();
        QVERIFY(view.GetContentsSize().width() >= 20 && view.GetContentsSize().height() >= 18);
        view.ZoomHome();
        QCOMPARE(view.GetContentsSize(), s);
        QCOMPARE(layers[1]->GetRect(), title);
        // The scroll range is the full contents width; the viewport's width is not taken off.
        QCOMPARE(view.horizontalScrollBar()->maximum(), s.width());

        view.resize(400, 300);
        view.ZoomFitWindow();
        QCOMPARE(view.GetContentsSize(), view.viewport()->size());
        view.ZoomFitWidth();
        QCOMPARE(view.GetContentsSize().width(), view.viewport()->width());
        view.ZoomFitHeight();
        // Fitting the height uses the height of the whole view, while fitting the width uses the
        // viewport. The width follows by the same factor: at 96 dpi, 816 * 300 / 1056 gives 232.
        QCOMPARE(view.GetContentsSize().height(), view.height());
        QCOMPARE(view.GetContentsSize().width(), int(s.width() * (float(view.height()) / s.height()) + 0.5));
    }

    void selectionAndRepaint()
    {
        Page page;
        OvPlotLayerLabel* a = page.add(QRect(10, 10, 50, 50));
        OvPlotLayerLabel* b = page.add(QRect(100, 100, 50, 50));
        page.view->SelectLayer(a, false);
        page.view->SelectLayer(b, true);
        // The list keeps the order of selection: the head is the layer selected first and the tail
        // the last. The second argument of SelectLayer adds when true and replaces when false.
        QCOMPARE(*page.view->GetCurSelLayers(), (std::vector<OvPlotLayer*>{a, b}));
        QCOMPARE(page.view->GetCurSelHeadLayer(), a);
        QCOMPARE(page.view->GetCurSelTailLayer(), b);
        QVERIFY(a->IsSelceted() && b->IsSelceted());

        // Hint 3 with the selection itself changes nothing; with another list it removes.
        page.view->OnUpdate(nullptr, 3, page.view->GetCurSelLayers());
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(2));
        std::vector<OvPlotLayer*> justA{a};
        page.view->OnUpdate(nullptr, 3, &justA);
        QCOMPARE(*page.view->GetCurSelLayers(), std::vector<OvPlotLayer*>{b});
        page.view->OnUpdate(nullptr, 7, nullptr);

        page.view->SelectLayer(nullptr, false);
        QVERIFY(page.view->GetCurSelLayers()->empty());
        QVERIFY(!b->IsSelceted());
        // The rect ends at 119 and b starts at 100, so b is only partly covered; touching is
        // enough.
        page.view->SelectLayersWithinRect(QRect(0, 0, 120, 120), false);
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(2));
        page.view->DeselectLayer(a);
        QVERIFY(!a->IsSelceted());
        // This takes the layer off the list but leaves its selected flag set, whereas
        // DeselectLayer clears the flag. The repaint check below relies on b still being flagged.
        page.view->RemoveFromSelection(b);
        QVERIFY(b->IsSelceted());
        QVERIFY(page.view->GetCurSelLayers()->empty());

        // Outside the active window a selected layer repaints one pixel around it.
        QCOMPARE(page.view->LayerRepaintRect(b), b->GetRect().adjusted(-1, -1, 1, 1));
    }

    void toolSelectsMovesAndResizes()
    {
        Page page;
        QWidget* w = page.port();
        OvPlotLayerLabel* a = page.add(QRect(100, 100, 100, 50));
        OvPlotLayerLabel* b = page.add(QRect(300, 100, 100, 50));

        // A click on a layer selects it; Shift adds; a click elsewhere clears.
        drag(w, QPoint(150, 125), QPoint(150, 125));
        QCOMPARE(*page.view->GetCurSelLayers(), std::vector<OvPlotLayer*>{a});
        drag(w, QPoint(350, 125), QPoint(350, 125), Qt::ShiftModifier);
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(2));
        drag(w, QPoint(600, 600), QPoint(600, 600));
        QVERIFY(page.view->GetCurSelLayers()->empty());

        // A band selects what it touches; with Shift it adds.
        drag(w, QPoint(50, 50), QPoint(160, 120));
        QCOMPARE(*page.view->GetCurSelLayers(), std::vector<OvPlotLayer*>{a});
        // The press at (290, 90) lies just outside b, so it starts a band; a press on b itself
        // would act on the layer.
        drag(w, QPoint(290, 90), QPoint(310, 110), Qt::ShiftModifier);
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(2));

        // Dragging moves every selected layer by the same step.
        drag(w, QPoint(150, 125), QPoint(165, 125));
        QCOMPARE(a->GetRect(), QRect(115, 100, 100, 50));
        QCOMPARE(b->GetRect(), QRect(315, 100, 100, 50));
        QCOMPARE(OvPlotLayerTool::GetCurrentToolType(), 0);

        // A single selected layer is resized by its handles.
        drag(w, QPoint(600, 600), QPoint(600, 600));
        drag(w, QPoint(150, 125), QPoint(150, 125));
        // Handle 5 is the bottom right corner, here (214, 149). Moving it by (20, 10) turns 100 by
        // 50 into 120 by 60.
        const QPoint corner = a->GetHandle(5);
        drag(w, corner, corner + QPoint(20, 10));
        QCOMPARE(a->GetRect(), QRect(115, 100, 120, 60));

        // Ctrl clones the selection, and the clones are dragged.
        drag(w, QPoint(150, 125), QPoint(150, 325), Qt::ControlModifier);
        QCOMPARE(a->GetRect(), QRect(115, 100, 120, 60));
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(1));
        OvPlotLayer* clone = page.view->GetCurSelHeadLayer();
        QVERIFY(clone != a);
        QCOMPARE(clone->GetRect(), QRect(115, 300, 120, 60));
        QVERIFY(!a->IsSelceted());

        // With no tool of the current type the events reach no tool.
        OvPlotLayerTool::SetCurrentToolType(3);
        QVERIFY(!OvPlotLayerTool::FindTool());
        // This click on an empty spot would normally clear the selection; that one layer stays
        // selected shows that no tool received it.
        drag(w, QPoint(600, 600), QPoint(600, 600));
        QCOMPARE(page.view->GetCurSelLayers()->size(), size_t(1));
        QCOMPARE(OvPlotLayerTool::GetCurrentToolType(), 3);
        // The tool type is static and outlives this page, so without the reset the next lines and
        // later tests would find no tool.
        OvPlotLayerTool::SetCurrentToolType(0);
        // Shift double-click deselects.
        mouse(w, QEvent::MouseButtonDblClick, QPoint(150, 325), Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
        QVERIFY(page.view->GetCurSelLayers()->empty());
        QVERIFY(page.view->GetStatusText().contains(QStringLiteral(" x = ")));
    }

    void keysAndMenu()
    {
        Page page;
        QWidget* w = page.port();
        auto* edited = page.add<EditCountingLabel>(QRect(100, 100, 100, 50));
        OvPlotLayerLabel* other = page.add(QRect(300, 100, 100, 50));
        page.view->SelectLayer(edited, false);
        // Return alone must not open the properties; only Alt with Return does. Keys go to the
        // view itself, mouse events to its viewport.
        QTest::keyClick(page.view.get(), Qt::Key_Return);
        QCOMPARE(edited->edits, 0);
        QTest::keyClick(page.view.get(), Qt::Key_Return, Qt::AltModifier);
        QCOMPARE(edited->edits, 1);
        mouse(w, QEvent::MouseButtonDblClick, QPoint(150, 125), Qt::LeftButton, Qt::LeftButton);
        QCOMPARE(edited->edits, 2);

        QStringList texts;
        // The hook receives the menu in place of showing it, so the test does not block. Returning
        // null picks no entry. The lambda holds texts by reference, so the previous hook has to be
        // put back before this function ends.
        const auto previous = OvUiPrompts::SetMenuHook([&](QMenu* menu) -> QAction* {
            for (QAction* action : menu->actions())
                texts << action->text();
            return nullptr;
        });
        // The point is over other while edited is selected: opening the menu first selects the
        // layer under the pointer, so that the entries act on it.
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(350, 125), w->mapToGlobal(QPoint(350, 125)));
        QApplication::sendEvent(w, &event);
        OvUiPrompts::SetMenuHook(previous);
        QCOMPARE(*page.view->GetCurSelLayers(), std::vector<OvPlotLayer*>{other});
        QCOMPARE(texts, (QStringList{"Move Layers to Front\tCtrl + Plus", "Move Layers to Back\tCtrl + Minus",
                                     "Move Layers Forward\tPlus", "Move Layers Back\tMinus",
                                     "Layer Properties\tAlt + Enter", "Remove Layers\tDelete", QString(),
                                     "Setting of Map View "}));

        // Removes what the menu request selected, so edited is the only layer left.
        QTest::keyClick(page.view.get(), Qt::Key_Delete);
        QVERIFY(page.view->GetCurSelLayers()->empty());
        QCOMPARE(*page.view->GetLayersManager()->GetMapLayers(), std::vector<OvPlotLayer*>{edited});
    }
};

// Supplies main() with a QApplication, which the widgets need. As the Q_OBJECT class is defined in
// a .cpp, its moc output has to be included after it.
QTEST_MAIN(TestPlotLayers)
#include "tst_plotlayers.moc"
