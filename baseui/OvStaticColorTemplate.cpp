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
    return m_vecNames;
}

bool OvStaticColorTemplate::NameToIndex(const QString& name, unsigned int& index)
{
    for (size_t i = 0; i < m_vecNames.size(); ++i) {
        if (m_vecNames[i] == name) {
            index = static_cast<unsigned int>(i);
            return true;
        }
    }
    index = 0;
    return false;
}

QString OvStaticColorTemplate::IndexToName(unsigned int index)
{
    return index < m_vecNames.size() ? m_vecNames[index] : QString();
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
    if (m_vecNames.size() < size_t(index) + 1)
        m_vecNames.resize(size_t(index) + 1);
    m_vecNames[index] = owned->m_strName;
    ++m_upperNames[owned->m_strName.toUpper()];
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
    for (const auto& held : m_mapTemplates) {
        const OvColorTemplate* t = held.second.get();
        OvColormapFile::Block block;
        block.name = t->m_strName;
        if (t->IsValid()) {
            block.position.assign(t->m_pPosition.get(), t->m_pPosition.get() + t->m_nCount);
            block.red.assign(t->m_pRed.get(), t->m_pRed.get() + t->m_nCount);
            block.green.assign(t->m_pGreen.get(), t->m_pGreen.get() + t->m_nCount);
            block.blue.assign(t->m_pBlue.get(), t->m_pBlue.get() + t->m_nCount);
        }
        blocks.push_back(std::move(block));
    }
    return OvColormapFile::Write(fileName, OvColormapFile::kTemplateMarkers, blocks);
}

bool OvStaticColorTemplate::LoadAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    if (!OvColormapFile::Read(fileName, OvColormapFile::kTemplateMarkers, blocks))
        return false;

    ClearCustomColormap();
    for (const OvColormapFile::Block& block : blocks) {
        const unsigned int count = static_cast<unsigned int>(block.position.size());
        auto t = std::make_unique<OvColorTemplate>(block.name, count);
        if (!t->IsValid())
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            t->m_pPosition[i] = block.position[i];
            t->m_pRed[i] = block.red[i];
            t->m_pGreen[i] = block.green[i];
            t->m_pBlue[i] = block.blue[i];
        }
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
    const QString base = name.isEmpty() ? QStringLiteral("Custom") : name;
    for (int k = 0; k < 10000; ++k) {
        const QString candidate = k == 0 ? base : base + QStringLiteral(" %1").arg(k);
        if (!m_upperNames.contains(candidate.toUpper()))
            return candidate;
    }
    return base;
}

void OvStaticColorTemplate::_removeAt(unsigned int index)
{
    const QString upper = m_vecNames[index].toUpper();
    if (--m_upperNames[upper] <= 0)
        m_upperNames.remove(upper);

    const unsigned int count = GetColormapCount();
    for (unsigned int i = index; i + 1 < count; ++i)
        m_mapTemplates[i] = std::move(m_mapTemplates[i + 1]);
    m_mapTemplates.erase(count - 1);
    m_vecNames.erase(m_vecNames.begin() + index);
}
