#pragma once

#include <QHash>
#include <QString>

#include <vector>

// The name list of a colour catalogue, shared by the colour maps and the colour
// templates: entry i names the catalogue's entry i. Upper-case names are counted by
// holder so that unique naming can ignore letter case.
class OvColormapNames
{
public:
    const std::vector<QString>& List() const { return m_vecNames; }

    // The first entry equal to name (letter case counts); index 0 and false when none is.
    bool NameToIndex(const QString& name, unsigned int& index) const;
    // Empty when index is not below the list's size.
    QString IndexToName(unsigned int index) const;
    // name, or "Custom" for an empty one, followed by " 1", " 2", ... until no held name
    // has the same upper-case form; name itself when 10 000 candidates are taken.
    QString CreateUniqueName(const QString& name) const;

    // Grows the list to index + 1 entries when it is shorter.
    void Set(unsigned int index, const QString& name);
    // The entries behind index move forward.
    void RemoveAt(unsigned int index);

private:
    std::vector<QString> m_vecNames;
    QHash<QString, int> m_upperNames;
};
