#include "OvStaticColormap.h"

#include "OvBuiltinColormaps.h"
#include "OvColormap.h"
#include "OvColormapFile.h"
#include "OvColormapPoints.h"
#include "OvNormColormap.h"

#include <cmath>

OvStaticColormap* OvStaticColormap::m_pInstance = nullptr;

OvStaticColormap::OvStaticColormap() = default;

OvStaticColormap::~OvStaticColormap() = default;

OvStaticColormap* OvStaticColormap::Instance()
{
    if (!m_pInstance) {
        // Lives until the process ends; renderers keep pointers to its tables.
        m_pInstance = new OvStaticColormap;
        for (unsigned int i = 0; i < OvBuiltinColormaps::kCount; ++i)
            m_pInstance->InstanceColormap(i);
    }
    return m_pInstance;
}

void OvStaticColormap::InstanceColormap(unsigned int index)
{
    if (m_mapTables.count(index) != 0 || index >= OvBuiltinColormaps::kCount)
        return;
    _register(index, OvBuiltinColormaps::Create(index));
}

unsigned int OvStaticColormap::GetDefaultColormapCount() const
{
    return OvBuiltinColormaps::kCount;
}

unsigned int OvStaticColormap::GetColormapCount() const
{
    return static_cast<unsigned int>(m_mapPoints.size());
}

OvColormap* OvStaticColormap::GetColormap(unsigned int index)
{
    const auto it = m_mapPoints.find(index);
    return it != m_mapPoints.end() ? it->second.get() : nullptr;
}

OvNormColormap* OvStaticColormap::GetNormalColormap(unsigned int index)
{
    const auto it = m_mapTables.find(index);
    return it != m_mapTables.end() ? it->second.get() : nullptr;
}

bool OvStaticColormap::GetNormalColormap(unsigned int index, bool reversed, unsigned char*& red,
                                         unsigned char*& green, unsigned char*& blue)
{
    red = green = blue = nullptr;
    if (m_mapTables.count(index) == 0) {
        if (index >= OvBuiltinColormaps::kCount)
            index = 0;
        InstanceColormap(index);
    }
    if (OvNormColormap* tables = GetNormalColormap(index))
        tables->GetNormalColormap(reversed, red, green, blue);
    return true;
}

bool OvStaticColormap::GetNormalColormap(const QString& name, bool reversed, unsigned char*& red,
                                         unsigned char*& green, unsigned char*& blue)
{
    unsigned int index = 0;
    NameToIndex(name, index);
    return GetNormalColormap(index, reversed, red, green, blue);
}

std::vector<QString> OvStaticColormap::GetColormapNames()
{
    for (unsigned int i = 0; i < OvBuiltinColormaps::kCount; ++i)
        InstanceColormap(i);
    return m_vecNames;
}

bool OvStaticColormap::NameToIndex(const QString& name, unsigned int& index)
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

QString OvStaticColormap::IndexToName(unsigned int index)
{
    return index < m_vecNames.size() ? m_vecNames[index] : QString();
}

void OvStaticColormap::AddCustomColormap(OvColormap* map)
{
    if (!map)
        return;
    for (const auto& held : m_mapPoints)
        if (held.second.get() == map)
            return;
    std::unique_ptr<OvColormap> owned(map);
    owned->m_strName = _createUniqueName(OvColormapFile::StorableName(owned->m_strName));
    _register(GetColormapCount(), std::move(owned));
}

void OvStaticColormap::RemoveCustomColormap(const QString& name)
{
    if (name.isEmpty())
        return;
    unsigned int index = 0;
    if (!NameToIndex(name, index))
        return;
    RemoveCustomColormap(index);
}

void OvStaticColormap::RemoveCustomColormap(unsigned int index)
{
    // By index, not by name: a name that unique naming could not make unique
    // must not make the wrong map go.
    if (index < OvBuiltinColormaps::kCount || index >= GetColormapCount())
        return;
    _removeAt(index);
}

void OvStaticColormap::ClearCustomColormap()
{
    while (GetColormapCount() > OvBuiltinColormaps::kCount)
        _removeAt(GetColormapCount() - 1);
}

bool OvStaticColormap::SaveAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    for (unsigned int i = OvBuiltinColormaps::kCount; i < GetColormapCount(); ++i) {
        const OvColormap* map = GetColormap(i);
        OvColormapFile::Block block;
        block.name = map->m_strName;
        if (map->IsValid()) {
            block.position.assign(map->m_pPosition.get(), map->m_pPosition.get() + map->m_nCount);
            block.red.assign(map->m_pRed.get(), map->m_pRed.get() + map->m_nCount);
            block.green.assign(map->m_pGreen.get(), map->m_pGreen.get() + map->m_nCount);
            block.blue.assign(map->m_pBlue.get(), map->m_pBlue.get() + map->m_nCount);
        }
        blocks.push_back(std::move(block));
    }
    return OvColormapFile::Write(fileName, OvColormapFile::kColormapMarkers, blocks);
}

bool OvStaticColormap::LoadAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    if (!OvColormapFile::Read(fileName, OvColormapFile::kColormapMarkers, blocks))
        return false;

    ClearCustomColormap();
    for (const OvColormapFile::Block& block : blocks) {
        const unsigned int count = static_cast<unsigned int>(block.position.size());
        auto map = std::make_unique<OvColormap>(block.name, count);
        if (!map->IsValid())
            continue;
        for (unsigned int i = 0; i < count; ++i) {
            map->m_pPosition[i] = static_cast<float>(block.position[i]);
            map->m_pRed[i] = block.red[i];
            map->m_pGreen[i] = block.green[i];
            map->m_pBlue[i] = block.blue[i];
        }
        AddCustomColormap(map.release());
    }
    return true;
}

void OvStaticColormap::SortColormap(OvColormap* points, OvNormColormap* tables)
{
    if (!points || !tables || !points->IsValid())
        return;
    OvColormapPoints::SortPoints(*points);

    const unsigned int count = points->m_nCount;
    const float* pos = points->m_pPosition.get();
    const unsigned char* r = points->m_pRed.get();
    const unsigned char* g = points->m_pGreen.get();
    const unsigned char* b = points->m_pBlue.get();

    const float first = pos[0];
    const float span = pos[count - 1] - first;
    // A span beyond the float range is taken in double; one that is not a finite
    // number even there (infinite or NaN positions) counts as no span at all.
    const double scale = std::isfinite(span) ? double(span) : double(pos[count - 1]) - double(first);

    if (count == 1 || !(double(span) >= 1e-10) || !std::isfinite(scale)) {
        for (int k = 0; k < 256; ++k) {
            tables->m_red[k] = r[0];
            tables->m_green[k] = g[0];
            tables->m_blue[k] = b[0];
        }
    } else {
        auto entry = [&](unsigned int i) {
            const double e = (double(pos[i]) - double(first)) / scale * 256.0;
            if (!(e > 0.0))
                return 0;
            return e >= 255.0 ? 255 : static_cast<int>(e);
        };
        for (unsigned int i = 0; i + 1 < count; ++i) {
            const int a = entry(i);
            const int e = entry(i + 1);
            if (a == e) {
                tables->m_red[a] = r[i];
                tables->m_green[a] = g[i];
                tables->m_blue[a] = b[i];
            } else if (a < e) {
                const float steps = static_cast<float>(e - a);
                const int dr = int(r[i + 1]) - int(r[i]);
                const int dg = int(g[i + 1]) - int(g[i]);
                const int db = int(b[i + 1]) - int(b[i]);
                for (int j = a; j <= e; ++j) {
                    const float t = static_cast<float>(j - a) / steps;
                    tables->m_red[j] = static_cast<unsigned char>(static_cast<int>(r[i] + t * dr));
                    tables->m_green[j] = static_cast<unsigned char>(static_cast<int>(g[i] + t * dg));
                    tables->m_blue[j] = static_cast<unsigned char>(static_cast<int>(b[i] + t * db));
                }
            }
        }
    }

    for (int k = 0; k < 256; ++k) {
        tables->m_reversedRed[k] = tables->m_red[255 - k];
        tables->m_reversedGreen[k] = tables->m_green[255 - k];
        tables->m_reversedBlue[k] = tables->m_blue[255 - k];
    }
}

QString OvStaticColormap::_createUniqueName(const QString& name)
{
    const QString base = name.isEmpty() ? QStringLiteral("Custom") : name;
    for (int k = 0; k < 10000; ++k) {
        const QString candidate = k == 0 ? base : base + QStringLiteral(" %1").arg(k);
        if (!m_upperNames.contains(candidate.toUpper()))
            return candidate;
    }
    return base;
}

void OvStaticColormap::_register(unsigned int index, std::unique_ptr<OvColormap> map)
{
    const QString name = map->m_strName;
    if (m_vecNames.size() < size_t(index) + 1)
        m_vecNames.resize(size_t(index) + 1);
    m_vecNames[index] = name;
    ++m_upperNames[name.toUpper()];

    auto tables = std::make_unique<OvNormColormap>();
    tables->m_strName = name;
    SortColormap(map.get(), tables.get());
    m_mapPoints[index] = std::move(map);
    m_mapTables[index] = std::move(tables);
}

void OvStaticColormap::_removeAt(unsigned int index)
{
    const QString upper = m_vecNames[index].toUpper();
    if (--m_upperNames[upper] <= 0)
        m_upperNames.remove(upper);

    // Maps above the removed one move down so that custom indices stay gap-free.
    const unsigned int count = GetColormapCount();
    for (unsigned int i = index; i + 1 < count; ++i) {
        m_mapPoints[i] = std::move(m_mapPoints[i + 1]);
        m_mapTables[i] = std::move(m_mapTables[i + 1]);
    }
    m_mapPoints.erase(count - 1);
    m_mapTables.erase(count - 1);
    m_vecNames.erase(m_vecNames.begin() + index);
}
