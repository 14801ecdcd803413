#pragma once

#include "OvColormapNames.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class OvColorTemplate;

// The process-wide catalogue of colour templates: no built-in entries and no
// tables, templates from index 0 up, kept in their own text file.
class OvStaticColorTemplate
{
public:
    virtual ~OvStaticColorTemplate();

    OvStaticColorTemplate(const OvStaticColorTemplate&) = delete;
    OvStaticColorTemplate& operator=(const OvStaticColorTemplate&) = delete;

    static OvStaticColorTemplate* Instance();

    void InstanceColormap(unsigned int index);

    unsigned int GetDefaultColormapCount() const;
    unsigned int GetColormapCount() const;

    OvColorTemplate* GetColormap(unsigned int index);
    std::vector<QString> GetColormapNames();
    bool NameToIndex(const QString& name, unsigned int& index);
    QString IndexToName(unsigned int index);

    // Takes ownership; the template's name is made unique and its points are sorted.
    void AddCustomColormap(OvColorTemplate* colorTemplate);
    void RemoveCustomColormap(const QString& name);
    void RemoveCustomColormap(unsigned int index);
    void ClearCustomColormap();

    bool SaveAllCustom(const QString& fileName);
    // Replaces the templates only when the whole file reads correctly.
    bool LoadAllCustom(const QString& fileName);

    void SortColormap(OvColorTemplate* points);

protected:
    OvStaticColorTemplate();

private:
    QString _createUniqueName(const QString& name);
    void _removeAt(unsigned int index);

    static OvStaticColorTemplate* m_pInstance;

    std::map<unsigned int, std::unique_ptr<OvColorTemplate>> m_mapTemplates;
    OvColormapNames m_names;
};
