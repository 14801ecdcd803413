/*
 * Offers the pen styles by entry and converts between entry index and Qt::PenStyle by arithmetic,
 * so the order of the entries must stay that of the enum.
 */
#include "OvLinePatternBox.h"

#include <QIcon>

OvLinePatternBox::OvLinePatternBox(QWidget* parent)
    : QComboBox(parent)
{
    addItem(QIcon(), tr("_______ Solid Line"), int(Qt::SolidLine));
    addItem(QIcon(), tr("------- Dash Line"), int(Qt::DashLine));
    addItem(QIcon(), tr("....... Dot Line"), int(Qt::DotLine));
    addItem(QIcon(), tr("_._._._ Dash Dot Line"), int(Qt::DashDotLine));
    addItem(QIcon(), tr("_.._.._ Dash Dot Dot Line"), int(Qt::DashDotDotLine));
}

void OvLinePatternBox::SetLineStyle(Qt::PenStyle style)
{
    // Qt::SolidLine is 1 and stands at index 0, so DashDotLine (4) selects index 3.
    if (style >= Qt::DashLine && style <= Qt::DashDotDotLine)
        setCurrentIndex(int(style) - 1);
    else
        setCurrentIndex(0);
}

Qt::PenStyle OvLinePatternBox::GetLineStyle() const
{
    const int index = currentIndex();
    // Index 0 and the -1 of an empty selection both fall through to solid.
    if (index >= 1 && index <= 4)
        return static_cast<Qt::PenStyle>(index + 1);
    return Qt::SolidLine;
}

quint16 OvLinePatternBox::StipplePattern(int penStyle)
{
    switch (penStyle) {
    case Qt::DashLine:
        // Four bits off and four on, twice over.
        return 0x0F0F;
    case Qt::DotLine:
        return 0x3333;
    case Qt::DashDotLine:
        return 0x1C7F;
    case Qt::DashDotDotLine:
        return 0x1CCF;
    default:
        return 0xFFFF;
    }
}
