/*
 * Samples a variogram model into a curve and paints it inside a frame. Each paint computes the
 * curve afresh from the model pointer, so nothing is cached and a changed model shows at the next
 * repaint. When no curve can be made, only the two rectangles appear.
 */
#include "OvWidgetVariogramModel.h"

#include "OvVarioVector.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

OvWidgetVariogramModel::OvWidgetVariogramModel(QWidget* parent) : QWidget(parent)
{
}

OvWidgetVariogramModel::~OvWidgetVariogramModel() = default;

bool OvWidgetVariogramModel::ComputeCurve(std::vector<double>& h, std::vector<double>& g, Ov3DLimit& extent) const
{
    h.clear();
    g.clear();
    if (!m_pModel || !m_pModel->HasComponents())
        return false;
    double range = 0.0;
    for (size_t k = 0; k < m_pModel->Size(); ++k)
        range = std::max(range, m_pModel->At(k)->range);
    // Range starts at 0, so this refuses a model in which no component has a positive range; the
    // plot's width would be zero.
    if (!(range > 0.0))
        return false;
    constexpr int count = 100;
    h.resize(count);
    g.resize(count);
    for (int i = 0; i < count; ++i) {
        // Dividing by count - 1 puts the last point exactly at the end: a largest range of 10
        // gives steps of 80/99 and ends at 80.
        h[i] = double(i) / double(count - 1) * 8.0 * range;
        double sum = 0.0;
        for (size_t k = 0; k < m_pModel->Size(); ++k)
            sum += m_pModel->At(k)->GetValue(h[i], 0.0, 0.0);
        // A value that is no number cannot be placed on the plot.
        if (!std::isfinite(sum))
            return false;
        g[i] = sum;
    }
    const auto [low, high] = std::minmax_element(g.begin(), g.end());
    extent.SetLimit(0.0, std::min(*low, 0.0), 0.0, 8.0 * range, *high, 0.0);
    return extent.GetMaxX() > 0.0 && extent.GetMinY() <= extent.GetMaxY();
}

void OvWidgetVariogramModel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.drawRect(0, 0, width() - 1, height() - 1);
    const QRect frame = rect().adjusted(30, 30, -30, -30);
    painter.drawRect(frame);
    std::vector<double> h, g;
    Ov3DLimit extent;
    if (!ComputeCurve(h, g, extent))
        return;
    painter.setPen(QColor(255, 0, 0, 255));
    const int left = frame.left(), top = frame.top(), bottom = frame.bottom();
    const double w = frame.right() - left + 1, ht = bottom - top + 1;
    const double spanX = extent.GetMaxX() - extent.GetMinX(), spanY = extent.GetMaxY() - extent.GetMinY();
    const auto pixel = [&](size_t i) {
        // Pixel y grows downwards, so values are subtracted from the bottom: with top 30, bottom
        // 129 and values from 0 to 5, a value of 2 lands at 130 - 100 * 2 / 5 = 90.
        const int x = int(left + w * (h[i] - extent.GetMinX()) / spanX);
        // A flat model has no value span: it runs along the top.
        const int y = spanY > 1e-20 ? int((bottom + 1) - ht * (g[i] - extent.GetMinY()) / spanY) : top;
        return QPoint(x, y);
    };
    for (size_t i = 1; i < h.size(); ++i)
        painter.drawLine(pixel(i - 1), pixel(i));
}
