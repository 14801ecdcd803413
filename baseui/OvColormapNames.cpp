/*
 * Finds names by a linear, case-sensitive search of the list, while unique naming asks only the
 * hash of upper-case counts, which Set raises and RemoveAt lowers. CreateUniqueName reserves
 * nothing: its result counts as held once it is passed to Set.
 */
#include "OvColormapNames.h"

bool OvColormapNames::NameToIndex(const QString& name, unsigned int& index) const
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

QString OvColormapNames::IndexToName(unsigned int index) const
{
    return index < m_vecNames.size() ? m_vecNames[index] : QString();
}

QString OvColormapNames::CreateUniqueName(const QString& name) const
{
    const QString base = name.isEmpty() ? QStringLiteral("Custom") : name;
    // With "Jet" and "JET 1" held, "jet" is taken at k = 0, "jet 1" at k = 1, and "jet 2" is
    // returned.
    for (int k = 0; k < 10000; ++k) {
        const QString candidate = k == 0 ? base : base + QStringLiteral(" %1").arg(k);
        if (!m_upperNames.contains(candidate.toUpper()))
            return candidate;
    }
    return base;
}

void OvColormapNames::Set(unsigned int index, const QString& name)
{
    if (m_vecNames.size() < size_t(index) + 1)
        m_vecNames.resize(size_t(index) + 1);
    m_vecNames[index] = name;
    ++m_upperNames[name.toUpper()];
}

void OvColormapNames::RemoveAt(unsigned int index)
{
    const QString upper = m_vecNames[index].toUpper();
    // A gap entry from Set's growth was never counted: its count goes from 0 to -1, and the key is
    // removed.
    if (--m_upperNames[upper] <= 0)
        m_upperNames.remove(upper);
    m_vecNames.erase(m_vecNames.begin() + index);
}
