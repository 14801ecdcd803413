#pragma once

#include "OvColormapFile.h"
#include "OvColormapNames.h"

#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <vector>

// What the colour-map and colour-template catalogues share: entries by index with
// their names, and the custom entries from the catalogue's default count up, kept
// without gaps, named uniquely and stored in the catalogue's text file.
//
// Catalogue provides GetDefaultColormapCount(), the file markers customMarkers(),
// prepare(index, entry) that makes a new entry ready (sorts its points, builds what
// else it needs) and erased(index) that follows a removal.
template <typename Catalogue, typename Entry>
class OvColorCatalogue
{
public:
    OvColorCatalogue(const OvColorCatalogue&) = delete;
    OvColorCatalogue& operator=(const OvColorCatalogue&) = delete;

    unsigned int GetColormapCount() const { return static_cast<unsigned int>(m_entries.size()); }
    Entry* GetColormap(unsigned int index);
    bool NameToIndex(const QString& name, unsigned int& index);
    QString IndexToName(unsigned int index);

    // Takes ownership; the entry's name is made unique and its points are sorted.
    void AddCustomColormap(Entry* entry);
    void RemoveCustomColormap(const QString& name);
    void RemoveCustomColormap(unsigned int index);
    void ClearCustomColormap();

    // written and why as OvColormapFile::Write takes them.
    bool SaveAllCustom(const QString& fileName, const std::function<bool()>& written = nullptr, QString* why = nullptr);
    // Replaces the custom entries only when the whole file reads correctly, so that a wrong
    // file picked changes nothing; why as OvColormapFile::Read gives it.
    bool LoadAllCustom(const QString& fileName, QString* why = nullptr);
    // Adds the entries of the file's whole blocks, those before the place where the reading of
    // a damaged file stopped too; false when the file was not read whole, why as
    // OvColormapFile::Read gives it, followed too.
    bool AddCustomFromFile(const QString& fileName, QString* why = nullptr, bool* followed = nullptr);
    // The custom entries as their file holds them, in index order.
    std::vector<OvColormapFile::Block> CustomBlocks();

protected:
    OvColorCatalogue();
    ~OvColorCatalogue();

    QString _createUniqueName(const QString& name);
    void _register(unsigned int index, std::unique_ptr<Entry> entry);
    void _removeAt(unsigned int index);
    void _addBlocks(const std::vector<OvColormapFile::Block>& blocks);

    // Takes out the value at index; those above move down so that indices stay gap-free.
    template <typename T>
    static void eraseShifting(std::map<unsigned int, std::unique_ptr<T>>& values, unsigned int index);

    OvColormapNames m_names;

private:
    Catalogue& self() { return static_cast<Catalogue&>(*this); }

    std::map<unsigned int, std::unique_ptr<Entry>> m_entries;
};

template <typename Catalogue, typename Entry>
template <typename T>
void OvColorCatalogue<Catalogue, Entry>::eraseShifting(std::map<unsigned int, std::unique_ptr<T>>& values,
                                                       unsigned int index)
{
    const unsigned int count = static_cast<unsigned int>(values.size());
    if (index >= count)
        return;
    for (unsigned int i = index; i + 1 < count; ++i)
        values[i] = std::move(values[i + 1]);
    values.erase(count - 1);
}
