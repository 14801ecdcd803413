#pragma once

#include "OvColormapNames.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class OvColormap;
class OvNormColormap;

// The process-wide catalogue of colour maps: the built-in maps at indices 0 to
// 52 and the user's custom maps from 53 up, with their lookup tables, their
// names for combo boxes and their text file. Used from the GUI thread only.
class OvStaticColormap
{
public:
    virtual ~OvStaticColormap();

    OvStaticColormap(const OvStaticColormap&) = delete;
    OvStaticColormap& operator=(const OvStaticColormap&) = delete;

    static OvStaticColormap* Instance();

    void InstanceColormap(unsigned int index);

    unsigned int GetDefaultColormapCount() const;
    unsigned int GetColormapCount() const;

    OvColormap* GetColormap(unsigned int index);
    OvNormColormap* GetNormalColormap(unsigned int index);
    // Always answers with tables: an unknown index or name gets those of map 0.
    bool GetNormalColormap(unsigned int index, bool reversed, unsigned char*& red, unsigned char*& green,
                           unsigned char*& blue);
    bool GetNormalColormap(const QString& name, bool reversed, unsigned char*& red, unsigned char*& green,
                           unsigned char*& blue);

    std::vector<QString> GetColormapNames();
    bool NameToIndex(const QString& name, unsigned int& index);
    QString IndexToName(unsigned int index);

    // Takes ownership; the map's name is made unique and its points are sorted.
    void AddCustomColormap(OvColormap* map);
    void RemoveCustomColormap(const QString& name);
    void RemoveCustomColormap(unsigned int index);
    void ClearCustomColormap();

    bool SaveAllCustom(const QString& fileName);
    // Replaces the custom maps only when the whole file reads correctly.
    bool LoadAllCustom(const QString& fileName);

    void SortColormap(OvColormap* points, OvNormColormap* tables);

protected:
    OvStaticColormap();

private:
    QString _createUniqueName(const QString& name);
    void _register(unsigned int index, std::unique_ptr<OvColormap> map);
    void _removeAt(unsigned int index);

    static OvStaticColormap* m_pInstance;

    std::map<unsigned int, std::unique_ptr<OvColormap>> m_mapPoints;
    std::map<unsigned int, std::unique_ptr<OvNormColormap>> m_mapTables;
    OvColormapNames m_names;
};
