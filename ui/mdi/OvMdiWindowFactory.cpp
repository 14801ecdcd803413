/*
 * Provides a default factory that makes no window and returns null.
 */
#include "OvMdiWindowFactory.h"

OvMdiWindowFactory::OvMdiWindowFactory() = default;

OvMdiWindowFactory::~OvMdiWindowFactory() = default;

OvWindowBase* OvMdiWindowFactory::CreateMdiWindow(qint64, qint64)
{
    return nullptr;
}
