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
    return m_names.List();
}

bool OvStaticColormap::NameToIndex(const QString& name, unsigned int& index)
{
    return m_names.NameToIndex(name, index);
}

QString OvStaticColormap::IndexToName(unsigned int index)
{
    return m_names.IndexToName(index);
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
    for (unsigned int i = OvBuiltinColormaps::kCount; i < GetColormapCount(); ++i)
        blocks.push_back(OvColormapFile::ToBlock(*GetColormap(i)));
    return OvColormapFile::Write(fileName, OvColormapFile::kColormapMarkers, blocks);
}

bool OvStaticColormap::LoadAllCustom(const QString& fileName)
{
    std::vector<OvColormapFile::Block> blocks;
    if (!OvColormapFile::Read(fileName, OvColormapFile::kColormapMarkers, blocks))
        return false;

    ClearCustomColormap();
    for (const OvColormapFile::Block& block : blocks) {
        if (std::unique_ptr<OvColormap> map = OvColormapFile::FromBlock<OvColormap>(block))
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
    return m_names.CreateUniqueName(name);
}

void OvStaticColormap::_register(unsigned int index, std::unique_ptr<OvColormap> map)
{
    const QString name = map->m_strName;
    m_names.Set(index, name);

    auto tables = std::make_unique<OvNormColormap>();
    tables->m_strName = name;
    SortColormap(map.get(), tables.get());
    m_mapPoints[index] = std::move(map);
    m_mapTables[index] = std::move(tables);
}

void OvStaticColormap::_removeAt(unsigned int index)
{
    m_names.RemoveAt(index);

    // Maps above the removed one move down so that custom indices stay gap-free.
    const unsigned int count = GetColormapCount();
    for (unsigned int i = index; i + 1 < count; ++i) {
        m_mapPoints[i] = std::move(m_mapPoints[i + 1]);
        m_mapTables[i] = std::move(m_mapTables[i + 1]);
    }
    m_mapPoints.erase(count - 1);
    m_mapTables.erase(count - 1);
}
