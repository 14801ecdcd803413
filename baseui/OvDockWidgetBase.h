#pragma once

#include <QPixmap>
#include <QWidget>

class QDockWidget;

// A painted title bar for a dock widget, its parent. Clicks at its right end
// close the dock, float it or turn its title bar vertical, each 20 pixels wide.
class OvDockWidgetBase : public QWidget
{
public:
    explicit OvDockWidgetBase(QWidget* parent = nullptr);

    virtual bool HandleHelper();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    QDockWidget* dock() const;
    bool isVertical() const;

    QPixmap leftPm;
    QPixmap centerPm;
    QPixmap rightPm;
};
