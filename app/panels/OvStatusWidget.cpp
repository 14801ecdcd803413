/*
 * Lays three sunken labels side by side and lets callers set and read their texts by position.
 */
#include "OvStatusWidget.h"

#include <QLocale>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>

OvStatusWidget::OvStatusWidget(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("OvStatusWidgetClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(600, 23);
    setMinimumWidth(600);
    QFont font = this->font();
    font.setFamily(QStringLiteral("Tahoma"));
    setFont(font);
    auto* layout = new QGridLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);
    // These add up to 550 pixels; with two gaps of 6 and side margins of 11 the row needs 584,
    // within the widget's minimum of 600.
    const int minimumWidths[3] = {150, 120, 280};
    for (int i = 0; i < 3; ++i) {
        m_pLabels[i] = new QLabel(this);
        m_pLabels[i]->setFrameShape(QFrame::Panel);
        m_pLabels[i]->setFrameShadow(QFrame::Sunken);
        m_pLabels[i]->setFixedHeight(23);
        m_pLabels[i]->setMinimumWidth(minimumWidths[i]);
        layout->addWidget(m_pLabels[i], 0, i);
    }
    // The cap leaves further width to the first two labels.
    m_pLabels[2]->setMaximumWidth(300);
}

void OvStatusWidget::SetTexts(const QStringList& texts)
{
    if (texts.isEmpty() || texts.size() > 3)
        return;
    // Labels beyond the given texts keep what they show: two texts leave the third label
    // unchanged.
    for (int i = 0; i < texts.size(); ++i)
        m_pLabels[i]->setText(texts.at(i));
}

QStringList OvStatusWidget::GetTexts() const
{
    return {m_pLabels[0]->text(), m_pLabels[1]->text(), m_pLabels[2]->text()};
}
