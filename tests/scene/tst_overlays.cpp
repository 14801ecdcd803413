#include "OvGlLegendDrawer.h"
#include "OvGlLegendMgr.h"
#include "OvGlScalerBar.h"

#include <QImage>
#include <QPainter>
#include <QtTest>

namespace {
// The bar's rows are those of the scale bar's middle line; a pixel's brightness tells dark from light segments.
int gray(const QImage& image, int x, int y)
{
    return qGray(image.pixel(x, y));
}
} // namespace

class TestOverlays : public QObject
{
    Q_OBJECT

private slots:
    // A 300 x 160 scale bar: 37-pixel segments, a 222-pixel bar, seven labels.
    void scaleBarSegments()
    {
        OvGlScalerBar bar;
        QVERIFY(bar.GetViewRect().isNull());
        bar.SetViewRect(QRect(50, 20, 300, 160));
        QCOMPARE(bar.GetSegmentLength(), 37);
        const QStringList expected{"0", "92.5", "185", "277.5", "370", "462.5", "555"};
        for (int k = 0; k <= 6; ++k)
            QCOMPARE(bar.GetLabel(k, 2.5), expected[k]);

        QImage image(400, 200, QImage::Format_RGB32);
        image.fill(Qt::black);
        QPainter painter(&image);
        bar.Draw(&painter, 2.5, 1000.0);
        painter.end();
        const int cy = 20 + 80;
        const int x0 = 50 + (300 - 222) / 2;
        // Outside the bar's ends the background shows; inside, dark and light segments alternate.
        QCOMPARE(gray(image, x0 - 3, cy), 0);
        QCOMPARE(gray(image, x0 + 222 + 3, cy), 0);
        QVERIFY(gray(image, x0 + 18, cy) > 0);
        for (int k = 0; k < 6; ++k) {
            const int middle = x0 + k * 37 + 18;
            const int other = x0 + (k + 1) * 37 + 18;
            if (k < 5 && k % 2 == 0)
                QVERIFY2(gray(image, middle, cy) < gray(image, other, cy), qPrintable(QString::number(k)));
        }
        // Ticks of even labels point up, those of odd labels down.
        QVERIFY(gray(image, x0, cy - 9) > 0);
        QCOMPARE(gray(image, x0, cy + 9), 0);
        QVERIFY(gray(image, x0 + 37, cy + 9) > 0);
        QCOMPARE(gray(image, x0 + 37, cy - 9), 0);
        QVERIFY(gray(image, x0 + 222, cy - 9) > 0);
    }

    void legendBar()
    {
        OvGlLegendDrawer legend;
        legend.SetViewRect(QRect(10, 10, 120, 300));
        unsigned char colours[256 * 3];
        for (int i = 0; i < 256; ++i) {
            colours[3 * i] = static_cast<unsigned char>(i);
            colours[3 * i + 1] = 0;
            colours[3 * i + 2] = static_cast<unsigned char>(255 - i);
        }
        QImage image(200, 340, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        legend.Draw(&painter, colours, 5.0, 5.0);
        painter.end();
        const int x0 = 10 + 20;
        const int y0 = 10 + 300 - 1 - 20;
        // The lowest value at the bottom, the highest 255 rows above.
        QCOMPARE(image.pixelColor(x0 + 15, y0), QColor(0, 0, 255));
        QCOMPARE(image.pixelColor(x0 + 15, y0 - 255), QColor(255, 0, 0));
        QCOMPARE(image.pixelColor(x0 + 15, y0 - 100), QColor(100, 0, 155));
        QCOMPARE(image.pixelColor(x0 + 15, y0 - 256), QColor(Qt::white));
    }

    void legendHitTest()
    {
        OvGlLegendDrawer legend;
        legend.SetViewRect(QRect(10, 10, 100, 100));
        QVERIFY(legend.HitTest(10.9, 109.5));
        QVERIFY(!legend.HitTest(9.5, 50));
        QVERIFY(!legend.HitTest(1e300, 50));
        QVERIFY(!legend.HitTest(std::nan(""), 50));
        OvGlLegendMgr legends;
        legends.AddLegend(3);
        QVERIFY(!legends.FindLegendByID(3));
        QVERIFY(!legends.HitTest(50, 50));
    }
};

QTEST_MAIN(TestOverlays)
#include "tst_overlays.moc"
