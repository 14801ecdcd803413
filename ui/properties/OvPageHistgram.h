#pragma once

#include "OvHistgram.h"

#include <QColor>
#include <QWidget>

// The value histogram of a data object, one line per pixel column in the colours of
// the colour map, above a bar showing how the map spreads over the values. Blue
// markers show the display range, red ones the data range; a right click exports it.
class OvPageHistgram : public QWidget
{
    Q_OBJECT

public:
    explicit OvPageHistgram(QWidget* parent = nullptr);
    ~OvPageHistgram() override;

    void SetHistgram(const OvHistgram& histogram);
    void SetColormapIndex(int index, bool reversed);
    void SetDataMaxMin(double maximum, double minimum);
    void SetDisplayMaxMin(double maximum, double minimum);
    void SetSingleColor(bool used, const QColor& color);
    void SetFullDataRange(bool on);

    // The tool tip text for a mouse position, empty where none is shown.
    QString ToolTipAt(const QPoint& pos) const;

    const OvHistgram& GetHistgram() const { return m_histogram; }
    int GetColormapIndex() const { return m_nColormapIndex; }
    bool IsReversed() const { return m_bReversed; }
    double GetDisplayMax() const { return m_dDisplayMax; }
    double GetDisplayMin() const { return m_dDisplayMin; }
    double GetDataMax() const { return m_dDataMax; }
    double GetDataMin() const { return m_dDataMin; }

    virtual QRect GetStaticRect() const;
    virtual QRect GetColormapRect() const;
    virtual QRect GetHistgramRect() const;
    virtual QRect GetLeftAxisRect() const;
    virtual QRect GetRightAxisRect() const;
    virtual QRect GetFlagsRect() const;

public slots:
    void slotExportHistgram();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    OvHistgram m_histogram;
    int m_nColormapIndex = 0;
    bool m_bReversed = false;
    bool m_bUseSingleColor = false;
    QColor m_singleColor = QColor(100, 150, 100);
    double m_dDataMax;
    double m_dDataMin;
    double m_dDisplayMax;
    double m_dDisplayMin;
    bool m_bFullDataRange = true;
};
