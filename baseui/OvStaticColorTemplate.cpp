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
    return 0;
}

unsigned int OvStaticColorTemplate::GetColormapCount() const
{
    return static_cast<unsigned int>(m_mapTemplates.size());
}

OvColorTemplate* OvStaticColorTemplate::GetColormap(unsigned int index)
{
    const auto it = m_mapTemplates.find(index);
    return it != m_mapTemplates.end() ? it->second.get() : nullptr;
}

std::vector<QString> OvStaticColorTemplate::GetColormapNames()
{
    return m_names.List();
}

bool OvStaticColorTemplate::NameToIndex(const QString& name, unsigned int& index)
{
    return m_names.NameToIndex(name, index);
}

QString OvStaticColorTemplate::IndexToName(unsigned int index)
{
    return m_names.IndexToName(index);
}

void OvStaticColorTemplate::AddCustomColormap(OvColorTemplate* colorTemplate)
{
    if (!colorTemplate)
        return;
    for (const auto& held : m_mapTemplates)
        if (held.second.get() == colorTemplate)
            return;
    std::unique_ptr<OvColorTemplate> owned(colorTemplate);
    owned->m_strName = _createUniqueName(OvColormapFile::StorableName(owned->m_strName));

    const unsigned int index = GetColormapCount();
    m_names.Set(index, owned->m_strName);
    SortColormap(owned.get());
    m_mapTemplates[index] = std::move(owned);
}

void OvStaticColorTemplate::RemoveCustomColormap(const QString& name)
{
    if (name.isEmpty())
        return;
    unsigned int index = 0;
    if (!NameToIndex(name, index))
        return;
    RemoveCustomColormap(index);
}

void OvStaticColorTemplate::RemoveCustomColormap(unsigned int index)
{
    if (index >= GetColormapCount())
        return;
    _removeAt(index);
}

void OvStaticColorTemplate::ClearCustomColormap()
{
    while (GetColormapCount() > 0)
        _removeAt(GetColormapCount() - 1);
}

bool OvStaticColorTemplate::SaveAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    for (const auto& held : m_mapTemplates)
        blocks.push_back(OvColormapFile::ToBlock(*held.second));
    return OvColormapFile::Write(fileName, OvColormapFile::kTemplateMarkers, blocks);
}

bool OvStaticColorTemplate::LoadAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    if (!OvColormapFile::Read(fileName, OvColormapFile::kTemplateMarkers, blocks))
        return false;

    ClearCustomColormap();
    for (const OvColormapFile::Block& block : blocks) {
        if (std::unique_ptr<OvColorTemplate> t = OvColormapFile::FromBlock<OvColorTemplate>(block))
            AddCustomColormap(t.release());
    }
    return true;
}

void OvStaticColorTemplate::SortColormap(OvColorTemplate* points)
{
    if (!points || !points->IsValid())
        return;
    OvColormapPoints::SortPoints(*points);
}

QString OvStaticColorTemplate::_createUniqueName(const QString& name)
{
    return m_names.CreateUniqueName(name);
}

void OvStaticColorTemplate::_removeAt(unsigned int index)
{
    m_names.RemoveAt(index);

    const unsigned int count = GetColormapCount();
    for (unsigned int i = index; i + 1 < count; ++i)
        m_mapTemplates[i] = std::move(m_mapTemplates[i + 1]);
    m_mapTemplates.erase(count - 1);
}
