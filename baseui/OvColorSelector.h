#pragma once

#include <QColor>
#include <QPointer>
#include <QPushButton>

class OvColorCellsDock;

// A push button that shows a colour and, when clicked, drops a palette of 48
// colours with a "Colors..." button for any other colour.
class OvColorSelector : public QPushButton
{
    Q_OBJECT

public:
    explicit OvColorSelector(QWidget* parent = nullptr, QColor color = QColor(0, 255, 0));

    // Sets the colour quietly: no repaint, no signal.
    void SetColor(const QColor& color);
    QColor GetColor() const;

signals:
    void SigColorSelected(const QColor& cr);

protected slots:
    virtual void slotDropCellsDock();
    void slotSetColor(const QColor& cr);
    void slotSelectOtherColor();

protected:
    void paintEvent(QPaintEvent* event) override;

    QColor m_color;
    QPointer<OvColorCellsDock> m_pCellsDock;
};
