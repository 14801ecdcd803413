/*
 * Keeps two tables in step under the same index: the names in m_names and the owned entries in
 * m_entries. An entry comes in through _register and goes out through _removeAt, which also tell
 * the derived catalogue through self(). Blocks read from a file take the same path as a single
 * added entry, by way of _addBlocks and AddCustomColormap, so they get the same name handling and
 * preparation.
 */
#include "OvColorCatalogue.h"

#include "OvColorTemplate.h"
#include "OvColormap.h"
#include "OvColormapFile.h"
#include "OvNormColormap.h"
#include "OvStaticColorTemplate.h"
#include "OvStaticColormap.h"

#include <vector>

template <typename Catalogue, typename Entry>
OvColorCatalogue<Catalogue, Entry>::OvColorCatalogue() = default;

template <typename Catalogue, typename Entry>
OvColorCatalogue<Catalogue, Entry>::~OvColorCatalogue() = default;

template <typename Catalogue, typename Entry>
Entry* OvColorCatalogue<Catalogue, Entry>::GetColormap(unsigned int index)
{
    // find() leaves the map alone; operator[] would insert a null entry for an unknown index and
    // so raise GetColormapCount().
    const auto it = m_entries.find(index);
    return it != m_entries.end() ? it->second.get() : nullptr;
}

template <typename Catalogue, typename Entry>
bool OvColorCatalogue<Catalogue, Entry>::NameToIndex(const QString& name, unsigned int& index)
{
    return m_names.NameToIndex(name, index);
}

template <typename Catalogue, typename Entry>
QString OvColorCatalogue<Catalogue, Entry>::IndexToName(unsigned int index)
{
    return m_names.IndexToName(index);
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::AddCustomColormap(Entry* entry)
{
    if (!entry)
        return;
    // An entry already held is left as it is, since a second owner would delete it twice.
    for (const auto& held : m_entries)
        if (held.second.get() == entry)
            return;
    std::unique_ptr<Entry> owned(entry);
    // The name is first made storable and then unique, so that uniqueness is settled on the form
    // that goes to the file.
    owned->m_strName = _createUniqueName(OvColormapFile::StorableName(owned->m_strName));
    // Without gaps the count is also the next free index: with 53 entries at 0 to 52 the new one
    // gets 53.
    _register(GetColormapCount(), std::move(owned));
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::RemoveCustomColormap(const QString& name)
{
    if (name.isEmpty())
        return;
    unsigned int index = 0;
    if (!NameToIndex(name, index))
        return;
    RemoveCustomColormap(index);
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::RemoveCustomColormap(unsigned int index)
{
    // By index, not by name: a name that unique naming could not make unique
    // must not make the wrong entry go.
    if (index < self().GetDefaultColormapCount() || index >= GetColormapCount())
        return;
    _removeAt(index);
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::ClearCustomColormap()
{
    // Removing from the top end means that no entry has to move down.
    while (GetColormapCount() > self().GetDefaultColormapCount())
        _removeAt(GetColormapCount() - 1);
}

template <typename Catalogue, typename Entry>
std::vector<OvColormapFile::Block> OvColorCatalogue<Catalogue, Entry>::CustomBlocks()
{
    std::vector<OvColormapFile::Block> blocks;
    for (unsigned int i = self().GetDefaultColormapCount(); i < GetColormapCount(); ++i)
        blocks.push_back(OvColormapFile::ToBlock(*GetColormap(i)));
    return blocks;
}

template <typename Catalogue, typename Entry>
bool OvColorCatalogue<Catalogue, Entry>::SaveAllCustom(const QString& fileName, const std::function<bool()>& written,
                                                       QString* why)
{
    return OvColormapFile::Write(fileName, Catalogue::customMarkers(), CustomBlocks(), written, why);
}

template <typename Catalogue, typename Entry>
bool OvColorCatalogue<Catalogue, Entry>::LoadAllCustom(const QString& fileName, QString* why)
{
    std::vector<OvColormapFile::Block> blocks;
    if (!OvColormapFile::Read(fileName, Catalogue::customMarkers(), blocks, why))
        return false;
    // The old entries go first, so that their names cannot force the loaded ones to be renamed.
    ClearCustomColormap();
    _addBlocks(blocks);
    return true;
}

template <typename Catalogue, typename Entry>
bool OvColorCatalogue<Catalogue, Entry>::AddCustomFromFile(const QString& fileName, QString* why, bool* followed)
{
    std::vector<OvColormapFile::Block> blocks;
    const bool whole = OvColormapFile::Read(fileName, Catalogue::customMarkers(), blocks, why, followed);
    _addBlocks(blocks);
    return whole;
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::_addBlocks(const std::vector<OvColormapFile::Block>& blocks)
{
    for (const OvColormapFile::Block& block : blocks) {
        // A block that yields no entry is skipped. release() hands over the ownership that
        // AddCustomColormap takes.
        if (std::unique_ptr<Entry> entry = OvColormapFile::FromBlock<Entry>(block))
            AddCustomColormap(entry.release());
    }
}

template <typename Catalogue, typename Entry>
QString OvColorCatalogue<Catalogue, Entry>::_createUniqueName(const QString& name)
{
    return m_names.CreateUniqueName(name);
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::_register(unsigned int index, std::unique_ptr<Entry> entry)
{
    m_names.Set(index, entry->m_strName);
    // prepare() gets the entry itself because it is not in m_entries yet; GetColormap(index) would
    // not find it there.
    self().prepare(index, *entry);
    m_entries[index] = std::move(entry);
}

template <typename Catalogue, typename Entry>
void OvColorCatalogue<Catalogue, Entry>::_removeAt(unsigned int index)
{
    // erased() comes last and sees the reduced count. Removing 54 from entries 0 to 55 moves entry
    // 55 to 54 and leaves a count of 55.
    m_names.RemoveAt(index);
    eraseShifting(m_entries, index);
    self().erased(index);
}

// The member bodies are in this source file, so other sources can link only against the pairs
// instantiated here; a further catalogue needs its own line.
template class OvColorCatalogue<OvStaticColormap, OvColormap>;
template class OvColorCatalogue<OvStaticColorTemplate, OvColorTemplate>;
