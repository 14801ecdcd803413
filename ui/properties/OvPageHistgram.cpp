/*
 * Paints a value histogram over a colour bar, tells the value and count under the mouse, and
 * writes the bins to a text file. The setters only store their arguments and ask for a repaint;
 * paintEvent, ToolTipAt and slotExportHistgram read that state later. Painting and tool tip share
 * one horizontal axis, from the lower of the data and display minimum to the higher of the two
 * maxima. The rectangles form a chain from the widget's size through flags and bar to the
 * histogram, so moving one moves those derived from it. Bins are laid over the data range, so
 * histogram and data limits must belong together.
 */
#include "OvPageHistgram.h"

#include "OvFileDialogs.h"
#include "OvFileWrites.h"
#include "OvStaticColormap.h"
#include "OvUiPrompts.h"
#include "OvWholeFile.h"

#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QTextStream>
#include <QToolTip>

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {
// Truncates towards zero; a position that is not a finite number lies left of everything,
// and huge ones are held where the int conversion stays defined.
int truncPos(double v)
{
    // A zero range makes a caller compute 0 / 0. The large negative result then meets the caller's
    // own limits: clampEntry turns it into entry 0, marker into the left edge.
    if (!std::isfinite(v))
        return -1000000000;
    return int(std::max(-1e9, std::min(1e9, v)));
}

// Holds k within the 256 entries the painting reads of each colour array: -3 gives 0, 300 gives
// 255.
int clampEntry(int k)
{
    return std::max(0, std::min(255, k));
}
} // namespace

// The limits start inverted, so a pair not yet set drops out when the axis is formed: with only a
// display range of 20 to 60, min(DBL_MAX, 20) is 20 and max(-DBL_MAX, 60) is 60.
OvPageHistgram::OvPageHistgram(QWidget* parent)
    : QWidget(parent), m_dDataMax(-DBL_MAX), m_dDataMin(DBL_MAX), m_dDisplayMax(-DBL_MAX), m_dDisplayMin(DBL_MAX)
{
    setMinimumHeight(50);
    // Without tracking, Qt sends move events only while a button is held, and the tool tips would
    // not follow the bare pointer.
    setMouseTracking(true);
}

OvPageHistgram::~OvPageHistgram() = default;

void OvPageHistgram::SetHistgram(const OvHistgram& histogram)
{
    m_histogram = histogram;
    update();
}

void OvPageHistgram::SetColormapIndex(int index, bool reversed)
{
    m_nColormapIndex = index;
    m_bReversed = reversed;
    update();
}

// The maximum comes first, here and in SetDisplayMaxMin; nothing checks or swaps the two.
void OvPageHistgram::SetDataMaxMin(double maximum, double minimum)
{
    m_dDataMax = maximum;
    m_dDataMin = minimum;
    update();
}

void OvPageHistgram::SetDisplayMaxMin(double maximum, double minimum)
{
    m_dDisplayMax = maximum;
    m_dDisplayMin = minimum;
    update();
}

void OvPageHistgram::SetSingleColor(bool used, const QColor& color)
{
    m_bUseSingleColor = used;
    m_singleColor = color;
    update();
}

void OvPageHistgram::SetFullDataRange(bool on)
{
    m_bFullDataRange = on;
    update();
}

// Corner points are inclusive in QRect. At 400 by 200 the flags cover x 30 to 369 and y 179 to
// 198, the bar y 169 to 178, and the histogram y 10 to 158.
QRect OvPageHistgram::GetFlagsRect() const
{
    return QRect(QPoint(30, height() - 21), QPoint(width() - 31, height() - 2));
}

QRect OvPageHistgram::GetColormapRect() const
{
    const QRect flags = GetFlagsRect();
    return QRect(QPoint(flags.left(), flags.top() - 10), QPoint(flags.right(), flags.top() - 1));
}

QRect OvPageHistgram::GetHistgramRect() const
{
    const QRect bar = GetColormapRect();
    return QRect(QPoint(bar.left(), 10), QPoint(bar.right(), bar.top() - 11));
}

QRect OvPageHistgram::GetLeftAxisRect() const
{
    const QRect histogram = GetHistgramRect();
    return QRect(QPoint(histogram.left() - 30, histogram.top()), QPoint(histogram.left() - 1, histogram.bottom()));
}

// Starts on the histogram's last column rather than after it, unlike the left axis, which ends one
// column before the histogram begins.
QRect OvPageHistgram::GetRightAxisRect() const
{
    const QRect histogram = GetHistgramRect();
    return QRect(QPoint(histogram.right(), histogram.top()), QPoint(histogram.right() + 29, histogram.bottom()));
}

QRect OvPageHistgram::GetStaticRect() const
{
    const QRect bar = GetColormapRect();
    return QRect(QPoint(bar.left(), 0), QPoint(bar.right(), height() - 1));
}

void OvPageHistgram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QColor frame(100, 150, 100);
    painter.setPen(QPen(frame, 1, Qt::SolidLine));
    painter.setBrush(Qt::NoBrush);
    // A one-pixel outline reaches one pixel beyond the rectangle's width and height, so each frame
    // is drawn one smaller to stay inside.
    painter.drawRect(QRect(QPoint(0, 0), QPoint(width() - 3, height() - 3)).adjusted(0, 0, -1, -1));
    painter.drawRect(GetStaticRect().adjusted(0, 0, -1, -1));

    unsigned char* red = nullptr;
    unsigned char* green = nullptr;
    unsigned char* blue = nullptr;
    // A negative index is raised to 0 first, as the cast to unsigned would turn it into a huge
    // one. The pointers start null, so the test below can tell whether colours were supplied.
    OvStaticColormap::Instance()->GetNormalColormap(unsigned(std::max(0, m_nColormapIndex)), m_bReversed, red, green,
                                                    blue);
    const double lo = std::min(m_dDataMin, m_dDisplayMin);
    const double hi = std::max(m_dDataMax, m_dDisplayMax);
    const double range = hi - lo;
    const QRect bar = GetColormapRect();
    const QRect histRect = GetHistgramRect();
    const int n = bar.width();
    if (red && green && blue && n > 0 && bar.height() > 0) {
        int maxCount = 0;
        const int bins = m_histogram.IsAvailable() ? m_histogram.GetSize() : 0;
        for (int j = 0; j < bins; ++j)
            maxCount = std::max(maxCount, m_histogram.GetValue(quint16(j)));
        const double spanLo = m_bFullDataRange ? m_dDataMin : m_dDisplayMin;
        const double spanHi = m_bFullDataRange ? m_dDataMax : m_dDisplayMax;
        // e and f are the columns where the colour map starts and ends. With data 0 to 100,
        // display 20 to 60, 340 columns and the full range off, e is 68 and f is 204.
        const int e = truncPos(n * (spanLo - lo) / range);
        const int f = truncPos(n * (spanHi - lo) / range);
        const double dataRange = m_dDataMax - m_dDataMin;
        auto entry = [&](int k) { return QColor(red[k], green[k], blue[k]); };
        for (int i = 0; i < n; ++i) {
            const int x = bar.left() + i;
            const double v = lo + i * range / n;
            QColor barColor = m_singleColor;
            QColor histColor = m_singleColor;
            if (!m_bUseSingleColor) {
                if (i < e) {
                    barColor = histColor = entry(0);
                } else if (i > f) {
                    barColor = histColor = entry(255);
                } else {
                    // Column 136 of that example gets 68 * 255 / 136 = entry 127. When both ends
                    // fall on one column, entry 0 is taken instead of dividing by zero.
                    const int k = f == e ? 0 : clampEntry(int(qint64(i - e) * 255 / (f - e)));
                    barColor = histColor = entry(k);
                    if (m_bFullDataRange) {
                        // With the full range on, the bar spreads the map over the data while the
                        // histogram line takes the colour of its value held to the display range.
                        // In the example value 10 is column 34: the bar shows entry 25, the line
                        // the entry of 20, which is 51.
                        const double shown = std::max(m_dDisplayMin, std::min(m_dDisplayMax, v));
                        histColor = entry(clampEntry(truncPos((shown - m_dDataMin) * 255 / dataRange)));
                    }
                }
            }
            painter.setPen(barColor);
            painter.drawLine(x, bar.top(), x, bar.bottom());
            if (maxCount > 0 && !(dataRange > 0)) {
                // One value throughout: every count stands in one bar at that value (the middle
                // of the axis when the axis spans no more than it).
                const int at = range > 0 ? truncPos(n * (m_dDataMin - lo) / range) : n / 2;
                const int c = m_histogram.GetValue(0);
                // The bar is three columns wide, or two at either end of the axis. A value at the
                // upper end gives at = n, one past the last column, so it is pulled back to n - 1.
                if (std::abs(i - std::min(at, n - 1)) <= 1 && c > 0) {
                    painter.setPen(histColor);
                    painter.drawLine(x, histRect.bottom(), x, histRect.bottom() - int(qint64(histRect.height()) * c / maxCount));
                }
            } else if (maxCount > 0) {
                // Each bin takes an equal share of the data range: with 256 bins over 0 to 100,
                // value 50 falls into bin 128. Columns whose bin lies outside the histogram draw
                // no line.
                const int j = truncPos((v - m_dDataMin) * bins / dataRange);
                if (j >= 0 && j < bins) {
                    const int c = m_histogram.GetValue(quint16(j));
                    if (c > 0) {
                        painter.setPen(histColor);
                        // The largest count fills the height and the others scale to it. The
                        // product is taken in 64 bits because 500 pixels times a count of
                        // 5,000,000 already exceeds a 32-bit int.
                        const int h = histRect.height();
                        painter.drawLine(x, histRect.bottom(), x,
                                         histRect.bottom() - int(qint64(h) * c / maxCount));
                    }
                }
            }
        }
    } else {
        // Without colours or room for the bar, it is filled with the single colour and no
        // histogram is drawn; the markers below still are.
        painter.fillRect(bar, m_singleColor);
    }

    const int x1 = histRect.left();
    const int x2 = histRect.right();
    const int w = histRect.width();
    auto marker = [&](double m, const QColor& color) {
        // The axis maximum works out at x1 + w, one pixel right of the histogram, so the clamp
        // puts it on the last column.
        const int x = std::max(x1, std::min(x2, truncPos(x1 + w * (m - lo) / range)));
        painter.setPen(color);
        painter.drawLine(x, 0, x, bar.top());
    };
    // The display markers go first, so where a display limit coincides with a data limit the red
    // line covers the blue one.
    marker(m_dDisplayMin, QColor(0, 0, 255));
    marker(m_dDisplayMax, QColor(0, 0, 255));
    marker(m_dDataMin, QColor(255, 0, 0));
    marker(m_dDataMax, QColor(255, 0, 0));
}

QString OvPageHistgram::ToolTipAt(const QPoint& pos) const
{
    const QRect area = GetStaticRect();
    // Also true while the display limits are still the constructor's inverted ones, so no tip
    // appears before a range is set.
    if (m_dDisplayMin > m_dDisplayMax || area.isEmpty())
        return QString();
    if (!area.contains(pos))
        return rect().contains(pos) ? tr("Right Click to Export.") : QString();
    const double lo = std::min(m_dDataMin, m_dDisplayMin);
    const double hi = std::max(m_dDataMax, m_dDisplayMax);
    // The area is as wide as the bar, so this matches the painted columns: 170 pixels into 340 on
    // an axis of 0 to 100 reads 50.
    const double v = lo + (pos.x() - area.left()) * (hi - lo) / area.width();
    int count = 0;
    if (m_histogram.IsAvailable() && m_dDataMin <= v && v <= m_dDataMax) {
        // The bin of the painting; the data maximum itself belongs to the last bin.
        const int bins = m_histogram.GetSize();
        const int bin = std::min(bins - 1, truncPos((v - m_dDataMin) * bins / (m_dDataMax - m_dDataMin)));
        if (bin >= 0 && bin < bins)
            count = m_histogram.GetValue(quint16(bin));
    }
    const QString value = QString::number(v, 'g', 6);
    if (GetHistgramRect().contains(pos))
        return tr("%1,    %2").arg(value).arg(count);
    return tr("%1,    %2;   Right Click to Export.").arg(value).arg(count);
}

// Empty on purpose: QWidget's own handler would ignore the press and let it travel on to the
// parent.
void OvPageHistgram::mousePressEvent(QMouseEvent*)
{
}

void OvPageHistgram::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::RightButton)
        return;
    QMenu menu(this);
    QAction* exportAction = menu.addAction(tr("Export..."));
    connect(exportAction, &QAction::triggered, this, &OvPageHistgram::slotExportHistgram);
    OvUiPrompts::ExecMenu(&menu, event->globalPos());
}

void OvPageHistgram::mouseMoveEvent(QMouseEvent* event)
{
    QWidget::mouseMoveEvent(event);
    const QString tip = ToolTipAt(event->pos());
    if (!tip.isEmpty())
        QToolTip::showText(event->globalPos(), tip, this);
}

void OvPageHistgram::slotExportHistgram()
{
    if (!m_histogram.IsAvailable()) {
        OvUiPrompts::Critical(this, tr("Error"), tr("Histgram is not available!"));
        return;
    }
    const QString fileName = OvUiPrompts::GetSaveFileName(this, tr("Save Histgram"),
                                                          OvFileDialogFolders::SaveStartPath(QString()),
                                                          QStringLiteral("text file (*.txt)"));
    if (fileName.isEmpty())
        return;
    OvFileDialogFolders::RememberSavedFile(fileName);
    // The data count value v into bin trunc((v - min) / (max - min) * (bins - 1) + 0.5): bin i holds
    // the values within half an interval of min + i * interval, the two end bins half as wide.
    const int bins = m_histogram.GetSize();
    const double range = m_dDataMax - m_dDataMin;
    // Five bins over 0 to 100 give an interval of 25 and centres 0, 25, 50, 75 and 100; bin 1
    // holds about 12.5 to 37.5. A single bin takes the whole range as interval and its middle as
    // centre, avoiding a division by zero.
    const double interval = bins > 1 ? range / (bins - 1) : range;
    const auto centre = [&](int i) { return bins > 1 ? m_dDataMin + i * interval : m_dDataMin + range / 2; };
    // Every digit a label needs to tell its bin from the next, at map coordinates too.
    const auto real = [](double v) { return QString::number(v, 'g', QLocale::FloatingPointShortest); };
    QByteArray bytes;
    {
        // The stream buffers its text and flushes it when destroyed, so the block must end before
        // bytes is written to the file.
        QTextStream out(&bytes);
        out << "count = " << bins << " \n";
        out << "min = " << real(m_dDataMin) << ", " << "max = " << real(m_dDataMax) << ", "
            << "Interval = " << real(interval) << " \n";
        for (int i = 0; i < bins; ++i)
            out << i << "\t" << real(centre(i)) << "\t" << m_histogram.GetValue(quint16(i)) << " \n";
    }
    // The earlier file gives way only to a whole one, which the disk says it holds.
    OvWholeFile file(fileName);
    if (!file.Open()) {
        OvUiPrompts::Critical(this, tr("Error"), tr("Cannot open file \n[%1]\n for writing.").arg(fileName));
        return;
    }
    // Commit runs only after WriteAll has succeeded; a failure of either is reported with the
    // reason the file object gives.
    if (!file.WriteAll(bytes) || !file.Commit())
        OvUiPrompts::Critical(this, tr("Error"), OvFileWrites::FailedText(fileName, file.Why()));
}
