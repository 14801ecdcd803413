#pragma once

#include <QComboBox>

// A combo box of the five line styles, solid to dash-dot-dot.
class OvLinePatternBox : public QComboBox
{
    Q_OBJECT

public:
    explicit OvLinePatternBox(QWidget* parent = nullptr);

    // Dash to dash-dot-dot select their own entry; any other style selects solid.
    virtual void SetLineStyle(Qt::PenStyle style);
    Qt::PenStyle GetLineStyle() const;

    // The 16-bit line stipple that draws a pen style of the box (factor 1); solid for
    // any other value.
    static quint16 StipplePattern(int penStyle);
};
