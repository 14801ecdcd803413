/*
 * Supplies what is particular to colour templates in the shared catalogue: the single instance,
 * the file markers and the sorting of points. The catalogue base reaches the private hooks as a
 * friend.
 */
#include "OvStaticColorTemplate.h"

#include "OvColorTemplate.h"
#include "OvColormapFile.h"
#include "OvColormapPoints.h"

OvStaticColorTemplate* OvStaticColorTemplate::m_pInstance = nullptr;

OvStaticColorTemplate::OvStaticColorTemplate() = default;

OvStaticColorTemplate::~OvStaticColorTemplate() = default;

OvStaticColorTemplate* OvStaticColorTemplate::Instance()
{
    if (!m_pInstance)
        m_pInstance = new OvStaticColorTemplate; // lives until the process ends
    return m_pInstance;
}

void OvStaticColorTemplate::InstanceColormap(unsigned int)
{
}

unsigned int OvStaticColorTemplate::GetDefaultColormapCount() const
{
    // With no built-in entries, the first template has index 0.
    return 0;
}

std::vector<QString> OvStaticColorTemplate::GetColormapNames()
{
    return m_names.List();
}

void OvStaticColorTemplate::SortColormap(OvColorTemplate* points)
{
    // A null or invalid template is left as it is, unsorted.
    if (!points || !points->IsValid())
        return;
    OvColormapPoints::SortPoints(*points);
}

const OvColormapFile::Markers& OvStaticColorTemplate::customMarkers()
{
    return OvColormapFile::kTemplateMarkers;
}

void OvStaticColorTemplate::prepare(unsigned int, OvColorTemplate& colorTemplate)
{
    // Every index is treated alike: preparing a template means sorting its points in place.
    SortColormap(&colorTemplate);
}
