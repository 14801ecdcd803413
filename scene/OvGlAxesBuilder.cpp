/*
 * Holds what axis builders share: the scene, the display list numbers, the axis labels and the
 * arithmetic for placing and sizing ticks. The drawing methods are empty here and are filled by
 * subclasses. CalculateLevel picks round tick positions for a range, and LabelFontSize and YLabel
 * shape the text beside them.
 */
#include "OvGlAxesBuilder.h"

#include "OvGlSceneObjectsMgr.h"

#include <QFont>
#include <QGLWidget>

#include <cmath>

OvGlAxesBuilder::OvGlAxesBuilder() = default;

OvGlAxesBuilder::~OvGlAxesBuilder() = default;

// Copies the numbers of the display lists, not the lists, so both builders then name the same
// ones.
OvGlAxesBuilder& OvGlAxesBuilder::operator=(const OvGlAxesBuilder& other)
{
    if (this == &other)
        return *this;
    OvObject::operator=(other);
    m_pScene = other.m_pScene;
    m_nAxesList = other.m_nAxesList;
    m_nBoxList = other.m_nBoxList;
    m_strXLabel = other.m_strXLabel;
    m_strYLabel = other.m_strYLabel;
    m_strZLabel = other.m_strZLabel;
    m_nBoxColor = other.m_nBoxColor;
    return *this;
}

void OvGlAxesBuilder::SetGlSceneObjectsMgr(OvGlSceneObjectsMgr* scene)
{
    m_pScene = scene;
}

unsigned int OvGlAxesBuilder::GetAxes()
{
    return m_nAxesList;
}

unsigned int OvGlAxesBuilder::GetBoundaryBox()
{
    return m_nBoxList;
}

void OvGlAxesBuilder::BuildAxes(const Ov3DLimit&)
{
}

void OvGlAxesBuilder::BuildBoundaryBox(const Ov3DLimit&)
{
}

void OvGlAxesBuilder::PrintString(const std::string&, double, double, double) const
{
}

// Without a scene or its GL widget the text is silently left out.
void OvGlAxesBuilder::PrintString(const std::string& text, int size, double x, double y, double z) const
{
    QGLWidget* widget = m_pScene ? m_pScene->GetGlWidget() : nullptr;
    if (widget)
        widget->renderText(x, y, z, QString::fromStdString(text), QFont(QStringLiteral("Times"), size));
}

// Divides the pixels that the ticks span by the characters of a label. For count 9, step 48, 6
// characters and 10 units per pixel: 10 * 48 / 6 / 10 = 8 points.
int OvGlAxesBuilder::LabelFontSize(qint64 count, double step, qint64 chars, double pixelLength)
{
    // Kept in floating point until clamped: an empty viewport or no label gives 0 or NaN here.
    const double size = double(count + 1) * step / double(chars) / pixelLength;
    // Written as a negation so that NaN also ends up at 6.
    if (!(size >= 6.0))
        return 6;
    if (size >= 12.0)
        return 12;
    return int(size);
}

// Cuts the text instead of rounding it: 0.123456789 becomes 0.12345678.
QString OvGlAxesBuilder::YLabel(double value)
{
    return QStringLiteral("%1").arg(value, 0, 'g', 15, QLatin1Char(' ')).left(10);
}

void OvGlAxesBuilder::SetLabels(const std::string& x, const std::string& y, const std::string& z)
{
    m_strXLabel = x;
    m_strYLabel = y;
    m_strZLabel = z;
}

qint64 OvGlAxesBuilder::GetCharacterCount(double) const
{
    return 6;
}

// For 13 to 110 with count 5 the raw step is 19.4, rounded to 20. The start is 10, moved to 30,
// and 5 ticks follow: 30, 50, 70, 90, 110.
bool OvGlAxesBuilder::CalculateLevel(double min, double max, qint64 count, double& first, double& interval, qint64& n)
{
    first = 0;
    interval = 0;
    n = 0;
    if (!(max > min) || count < 1 || !std::isfinite(min) || !std::isfinite(max))
        return false;
    const double range = max - min;
    // A range below the precision of its values cannot be stepped through.
    if (!std::isfinite(range) || range < kMinRelativeRange * std::fabs(min))
        return false;
    const double step = range / double(count);
    if (!(step > 0.0))
        return false;
    // Two leading digits: s in [10, 100], step = s × 10^e.
    double s = step;
    int e = 0;
    if (s < 10) {
        do {
            s *= 10;
            --e;
        } while (s < 10);
    } else {
        while (s > 100) {
            s /= 10;
            ++e;
        }
    }
    // The second digit is rounded to 0, 5 or 10: 12 gives 10, 17 gives 15 and 18 gives 20.
    const int d = static_cast<int>(s / 10);
    int r = static_cast<int>(s - 10 * d);
    if (r <= 2)
        r = 0;
    else if (r <= 7)
        r = 5;
    else
        r = 10;
    const double tick = (10 * d + r) * std::pow(10.0, e);
    const double magnitude = std::pow(10.0, e + 1);
    // Truncated in floating point: the quotient may not fit a 64-bit integer.
    double start = magnitude * std::trunc(min / magnitude);
    for (qint64 moves = 0; start < min; ++moves) {
        if (moves > kMaxTicks)
            return false;
        start += tick;
    }
    const double ticks = std::trunc((max - start) / tick + 1);
    if (!(ticks >= 0) || ticks > double(kMaxTicks))
        return false;
    first = start;
    interval = tick;
    n = static_cast<qint64>(ticks);
    return true;
}
