/*
 * Derives new surfaces from a source surface by altering its grid values, and files them.
 * CutAtSill checks the sill, alters the grid values and lets CreateAltered build the surface. The
 * caller owns that surface until HandOver files or deletes it; a null surface means that a step
 * refused or failed.
 */
#include "OvSurfaceAlteration.h"

#include "OvEventsLog.h"
#include "OvNumberField.h"
#include "OvProject.h"
#include "OvSideDataFile.h"
#include "OvSurface.h"
#include "OvSurfaceInfo.h"
#include "OvViewsManager.h"

#include <QCoreApplication>

#include <cmath>

#include <memory>

void OvSurfaceAlteration::Replace(OvTDataMatrix2D<double>& m, ESill kind, double sill, double value)
{
    switch (kind) {
    case Larger:
        m.ReplaceLarger(sill, value);
        break;
    case LargerEqual:
        m.ReplaceLargerEqual(sill, value);
        break;
    case Less:
        m.ReplaceLess(sill, value);
        break;
    case LessEqual:
        m.ReplaceLessEqual(sill, value);
        break;
    }
}

// Expects values.invalidValue to be set already and blanks non-finite cells in the caller's own
// matrix. The caller owns the result.
OvSurface* OvSurfaceAlteration::CreateAltered(OvSurface* source, const QString& name, OvTDataMatrix2D<double>& values)
{
    // A value past the doubles is no value: blank, as a node without a source value is.
    const size_t n = values.GetCellCount();
    for (size_t i = 0; i < n; ++i) {
        if (!std::isfinite(values.data[i]))
            values.data[i] = values.invalidValue;
    }
    OvSurfaceInfo* sourceInfo = source ? source->GetSurfaceObjInfo() : nullptr;
    if (!sourceInfo)
        return nullptr;
    auto result = std::make_unique<OvSurface>();
    result->SetID(OvObject::CreateUniqueID());
    result->SetName(name);
    OvSurfaceInfo* info = result->GetSurfaceObjInfo();
    if (!info->Copy(sourceInfo))
        return nullptr;
    // The info was copied from the source, so the ID, histogram and value range must be renewed to
    // describe the new surface.
    info->objectID = result->GetID();
    info->histogram.Clear();
    info->SetValueRange(values.GetMinValue(), values.GetMaxValue());
    if (!result->SetGridDataArray(values))
        return nullptr;
    return result.release();
}

// An empty string means the sill is accepted. Both limits belong to the range: for 10 to 50, a
// sill of 50 passes and 51 is refused. NaN fails both comparisons and is refused too.
QString OvSurfaceAlteration::SillRefusal(double sill, double lowest, double highest)
{
    if (sill >= lowest && sill <= highest)
        return QString();
    const char* const context = "OvMenuAgencyDataObjValueSubstitution";
    return QCoreApplication::translate(context, "Value is not in surface data range, no valid surface created!") +
           QLatin1Char(' ') +
           QCoreApplication::translate(context, "The surface's data range is from %1 to %2.")
               .arg(OvNumberField::ExactText(lowest), OvNumberField::ExactText(highest));
}

OvSurface* OvSurfaceAlteration::CutAtSill(OvSurface* source, ESill kind, double sill, bool clear)
{
    OvSurfaceInfo* info = source ? source->GetSurfaceObjInfo() : nullptr;
    if (!info)
        return nullptr;
    const QString refusal = SillRefusal(sill, info->dataMin, info->dataMax);
    if (!refusal.isEmpty()) {
        OutputEventsLog(OvEventsLog::eWarning, refusal);
        return nullptr;
    }
    OvTDataMatrix2D<double> values;
    if (!source->GetGridDataArray(values))
        return nullptr;
    // Must come before Replace, which writes this value when clearing, and before CreateAltered,
    // which blanks with it.
    values.invalidValue = source->GetInvalidValue();
    // With kind Larger and sill 100, a value of 120 becomes blank when clearing and 100 otherwise.
    Replace(values, kind, sill, clear ? values.invalidValue : sill);
    return CreateAltered(source, SillName(source, kind, sill), values);
}

QString OvSurfaceAlteration::SillName(OvSurface* source, ESill kind, double sill)
{
    // Indexed by ESill, so the order must follow the enum. Top cut with Larger at 100 is named
    // Top-RL100.
    static const char* const suffixes[] = {"%1-RL%2", "%1-RLE%2", "%1-RS%2", "%1-RSE%2"};
    return QString::fromLatin1(suffixes[kind]).arg(source ? source->GetName() : QString(), QString::number(sill));
}

// Takes over the surface: after false it is deleted and must not be used.
bool OvSurfaceAlteration::HandOver(OvSurface* surface)
{
    if (!surface)
        return false;
    OvViewsManager* views = GetViewsManager();
    const bool filed = views && views->slotAddDataObj(surface);
    OvProject* project = GetProject();
    // The project may hold the surface even if the views report failure; deleting it then would
    // leave the project a dangling pointer.
    if (!filed && !(project && project->FindDataObj(surface->GetID()) == surface)) {
        delete surface;
        return false;
    }
    return true;
}

bool OvSurfaceAlteration::HandOver(OvSurface* surface, quint64 refusedBefore, const QString& command,
                                   const QString& name)
{
    if (surface)
        return HandOver(surface);
    // The caller reads the counter before its command starts, so a difference here means a write
    // was refused meanwhile.
    if (OvSideDataFile::RefusedWrites() != refusedBefore)
        OutputValuesNotStored(command, name);
    return false;
}
