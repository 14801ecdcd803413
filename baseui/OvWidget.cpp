/*
 * Hands the parent to QWidget and answers false from HandleHelper() unless a subclass overrides
 * it.
 */
#include "OvWidget.h"

OvWidget::OvWidget(QWidget* parent)
    : QWidget(parent)
{
}

bool OvWidget::HandleHelper()
{
    return false;
}
