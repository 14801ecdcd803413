/*
 * Each call makes a fresh QSettings on the same store.
 */
#include "OvApplicationSettings.h"

QSettings OvApplicationSettings()
{
    return QSettings(QStringLiteral("Orve"), QStringLiteral("OvExplorer2009.12"));
}
