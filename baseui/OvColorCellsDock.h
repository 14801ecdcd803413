#pragma once

#include <QColor>
#include <QFrame>

// The drop-down palette of the colour selector: 48 colour cells and a
// "Colors..." button for any other colour. Deletes itself when closed.
class OvColorCellsDock : public QFrame
{
    Q_OBJECT

public:
    OvColorCellsDock(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());

    static constexpr int kRows = 8;
    static constexpr int kColumns = 6;
    // The colour of cell k, row k / 6 and column k mod 6.
    static QColor CellColor(int k);

signals:
    void SigColorSelected(const QColor& cr);
    void SigSelectOther();
};
