/*
 * Hands the parent to QProgressBar and adds no behaviour of its own.
 */
#include "OvProgressBar.h"

OvProgressBar::OvProgressBar(QWidget* parent)
    : QProgressBar(parent)
{
}
