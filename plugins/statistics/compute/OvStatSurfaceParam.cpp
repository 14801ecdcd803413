/*
 * Joins the name and window size into a result's name, such as "Top Dip (3*5)", translating only
 * the size part.
 */
#include "OvStatSurfaceParam.h"

#include <QCoreApplication>

OvStatSurfaceParam::OvStatSurfaceParam() = default;

QString OvStatSurfaceParam::GetOutputName(const QString& prefix) const
{
    const QString text =
        name + QCoreApplication::translate("OvStatSurfaceParam", " (%1*%2)").arg(width).arg(height);
    return prefix.isEmpty() ? text : prefix + QLatin1Char(' ') + text;
}
