#pragma once

#include "OvColorCatalogue.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class OvColormap;
class OvNormColormap;
namespace OvColormapFile {
struct Markers;
}

// The process-wide catalogue of colour maps: the built-in maps at indices 0 to
// 52 and the user's custom maps from 53 up, with their lookup tables, their
// names for combo boxes and their text file. Used from the GUI thread only.
class OvStaticColormap : public OvColorCatalogue<OvStaticColormap, OvColormap>
{
public:
    virtual ~OvStaticColormap();

    static OvStaticColormap* Instance();

    void InstanceColormap(unsigned int index);

    unsigned int GetDefaultColormapCount() const;

    OvNormColormap* GetNormalColormap(unsigned int index);
    // Always answers with tables: an unknown index or name gets those of map 0.
    bool GetNormalColormap(unsigned int index, bool reversed, unsigned char*& red, unsigned char*& green,
                           unsigned char*& blue);
    bool GetNormalColormap(const QString& name, bool reversed, unsigned char*& red, unsigned char*& green,
                           unsigned char*& blue);

    std::vector<QString> GetColormapNames();

    void SortColormap(OvColormap* points, OvNormColormap* tables);

protected:
    OvStaticColormap();

private:
    friend class OvColorCatalogue<OvStaticColormap, OvColormap>;
    static const OvColormapFile::Markers& customMarkers();
    // Builds the map's lookup tables beside it.
    void prepare(unsigned int index, OvColormap& map);
    void erased(unsigned int index);

    static OvStaticColormap* m_pInstance;

    std::map<unsigned int, std::unique_ptr<OvNormColormap>> m_mapTables;
};
