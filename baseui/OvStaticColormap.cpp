/*
 * Turns the control points of colour maps into 256-entry red, green and blue lookup tables,
 * forward and reversed, and hands them out by index or name. The first call of Instance() creates
 * the single object and registers the built-in maps. prepare() gives a map its tables through
 * SortColormap(), and both InstanceColormap() and the lookups take an entry in m_mapTables as the
 * sign that a map is ready.
 */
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
        // m_pInstance is already set here, so code reached from this loop that asks for Instance()
        // gets this object and does not start a second one.
        for (unsigned int i = 0; i < OvBuiltinColormaps::kCount; ++i)
            m_pInstance->InstanceColormap(i);
    }
    return m_pInstance;
}

void OvStaticColormap::InstanceColormap(unsigned int index)
{
    // A map that has its tables is not built again, which makes repeated calls cheap. Indices from
    // kCount up have no built-in map to create.
    if (m_mapTables.count(index) != 0 || index >= OvBuiltinColormaps::kCount)
        return;
    _register(index, OvBuiltinColormaps::Create(index));
}

unsigned int OvStaticColormap::GetDefaultColormapCount() const
{
    return OvBuiltinColormaps::kCount;
}

OvNormColormap* OvStaticColormap::GetNormalColormap(unsigned int index)
{
    // find() leaves the map as it is. operator[] would add an empty entry for an unknown index,
    // and count() would then report tables that do not exist.
    const auto it = m_mapTables.find(index);
    return it != m_mapTables.end() ? it->second.get() : nullptr;
}

bool OvStaticColormap::GetNormalColormap(unsigned int index, bool reversed, unsigned char*& red,
                                         unsigned char*& green, unsigned char*& blue)
{
    red = green = blue = nullptr;
    // Custom maps with tables are used as they are. Without tables, a built-in index is built on
    // demand and an index from kCount up becomes 0.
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
    // Index 0 is the answer for a name that NameToIndex() does not resolve.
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

// Sorts the caller's points in place, then fills the tables from them. With a null argument or
// invalid points the tables stay untouched.
void OvStaticColormap::SortColormap(OvColormap* points, OvNormColormap* tables)
{
    if (!points || !tables || !points->IsValid())
        return;
    // Must come first: below, pos[0] and pos[count - 1] are taken as the lowest and highest
    // position.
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

    // One point or a span under 1e-10 leaves nothing to scale by, so the whole table takes the
    // first point's colour. The negated >= also catches a NaN span, which a plain < would let
    // through.
    if (count == 1 || !(double(span) >= 1e-10) || !std::isfinite(scale)) {
        for (int k = 0; k < 256; ++k) {
            tables->m_red[k] = r[0];
            tables->m_green[k] = g[0];
            tables->m_blue[k] = b[0];
        }
    } else {
        // Scales a position to a table entry from 0 to 255: with points from 0 to 1, position 0.5
        // gives 128, and position 1 gives 256, held at 255. The negated test sends NaN to 0 before
        // the cast to int, which is undefined for NaN.
        auto entry = [&](unsigned int i) {
            const double e = (double(pos[i]) - double(first)) / scale * 256.0;
            if (!(e > 0.0))
                return 0;
            return e >= 255.0 ? 255 : static_cast<int>(e);
        };
        for (unsigned int i = 0; i + 1 < count; ++i) {
            const int a = entry(i);
            const int e = entry(i + 1);
            // Both points fall on one entry, and the interpolation below would divide by zero
            // steps. The left colour is stored; a later segment starting at this entry overwrites
            // it.
            if (a == e) {
                tables->m_red[a] = r[i];
                tables->m_green[a] = g[i];
                tables->m_blue[a] = b[i];
            } else if (a < e) {
                const float steps = static_cast<float>(e - a);
                const int dr = int(r[i + 1]) - int(r[i]);
                const int dg = int(g[i + 1]) - int(g[i]);
                const int db = int(b[i + 1]) - int(b[i]);
                // Both ends are included, so neighbouring segments share an entry and leave no
                // gap. Fractions are cut off: red going from 0 to 255 over entries 0 to 128 gives
                // 127.5 at entry 64, stored as 127.
                for (int j = a; j <= e; ++j) {
                    const float t = static_cast<float>(j - a) / steps;
                    tables->m_red[j] = static_cast<unsigned char>(static_cast<int>(r[i] + t * dr));
                    tables->m_green[j] = static_cast<unsigned char>(static_cast<int>(g[i] + t * dg));
                    tables->m_blue[j] = static_cast<unsigned char>(static_cast<int>(b[i] + t * db));
                }
            }
        }
    }

    // Mirrors the finished forward tables, so it has to run after either branch above.
    for (int k = 0; k < 256; ++k) {
        tables->m_reversedRed[k] = tables->m_red[255 - k];
        tables->m_reversedGreen[k] = tables->m_green[255 - k];
        tables->m_reversedBlue[k] = tables->m_blue[255 - k];
    }
}

const OvColormapFile::Markers& OvStaticColormap::customMarkers()
{
    return OvColormapFile::kColormapMarkers;
}

void OvStaticColormap::prepare(unsigned int index, OvColormap& map)
{
    // The tables are filled before they are stored. Storing over an existing index destroys the
    // earlier OvNormColormap, and pointers to it end there. The points of map itself come out
    // sorted.
    auto tables = std::make_unique<OvNormColormap>();
    tables->m_strName = map.m_strName;
    SortColormap(&map, tables.get());
    m_mapTables[index] = std::move(tables);
}

void OvStaticColormap::erased(unsigned int index)
{
    // The tables are keyed by the same indices as the maps, so a removal has to be applied here
    // too.
    eraseShifting(m_mapTables, index);
}
