#pragma once

#include "OvColorCatalogue.h"

#include <QString>

#include <vector>

class OvColorTemplate;
namespace OvColormapFile {
struct Markers;
}

// The process-wide catalogue of colour templates: no built-in entries and no
// tables, templates from index 0 up, kept in their own text file.
class OvStaticColorTemplate : public OvColorCatalogue<OvStaticColorTemplate, OvColorTemplate>
{
public:
    virtual ~OvStaticColorTemplate();

    static OvStaticColorTemplate* Instance();

    // There are no built-in templates to make.
    void InstanceColormap(unsigned int index);

    unsigned int GetDefaultColormapCount() const;

    std::vector<QString> GetColormapNames();

    void SortColormap(OvColorTemplate* points);

protected:
    OvStaticColorTemplate();

private:
    friend class OvColorCatalogue<OvStaticColorTemplate, OvColorTemplate>;
    static const OvColormapFile::Markers& customMarkers();
    void prepare(unsigned int index, OvColorTemplate& colorTemplate);
    void erased(unsigned int) {}

    static OvStaticColorTemplate* m_pInstance;
};
