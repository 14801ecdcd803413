#pragma once

#include "OvTDataMatrix2D.h"

#include <QString>

class OvSurface;

// Value changes of a surface's nodes beyond a sill, and the new surface that carries
// altered values on the source's geometry.
class OvSurfaceAlteration
{
public:
    enum ESill { Larger, LargerEqual, Less, LessEqual };

    // Sets every valid node beyond the sill to value; blanks stay.
    static void Replace(OvTDataMatrix2D<double>& m, ESill kind, double sill, double value);
    // A new surface (fresh id, not in the project) named name with the source's info and
    // the values, its range that of its valid nodes; null when the values cannot be written.
    // Nodes that are not finite numbers are made blank (values' blank value) first.
    static OvSurface* CreateAltered(OvSurface* source, const QString& name, OvTDataMatrix2D<double>& values);
    // Why sill cannot cut a surface whose values range from lowest to highest: it lies
    // outside, and the reason names the range in its exact form; empty when the sill lies
    // within it, a bound included. The sill prompt and CutAtSill ask this one check.
    static QString SillRefusal(double sill, double lowest, double highest);
    // The sill command: the source's valid nodes beyond sill blanked (clear) or set to the
    // sill, named "<source>-RL<sill>" and the like; null when the sill lies outside the
    // source's value range (with a Warning) or the values cannot be read.
    static OvSurface* CutAtSill(OvSurface* source, ESill kind, double sill, bool clear);
    // The name CutAtSill gives its surface.
    static QString SillName(OvSurface* source, ESill kind, double sill);
    // Hands a new surface to the data tree as a top-level item; false, with the surface
    // deleted, when neither the project nor the tree took it.
    static bool HandOver(OvSurface* surface);
    // HandOver for a command's result; without one, when the disk refused values since
    // refusedBefore (OvSideDataFile::RefusedWrites), the command's own line follows the writer's:
    // "<command>: the values of [<name>] could not be stored; nothing was added."
    static bool HandOver(OvSurface* surface, quint64 refusedBefore, const QString& command, const QString& name);
};
