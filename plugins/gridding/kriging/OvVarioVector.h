#pragma once

#include "OvVario.h"

#include <memory>
#include <vector>

// A variogram model: the sum of its components, in insertion order. It owns them.
class OvVarioVector
{
public:
    OvVarioVector();
    // A copy of every component.
    OvVarioVector(const OvVarioVector& other);
    OvVarioVector& operator=(const OvVarioVector& other);
    virtual ~OvVarioVector();

    void Append(std::unique_ptr<OvVario> component);
    // Removes and deletes the component at position i.
    void Erase(size_t i);
    void Clear();
    size_t Size() const { return m_components.size(); }
    OvVario* At(size_t i) const { return m_components[i].get(); }
    bool HasComponents() const { return !m_components.empty(); }

    // The sum of the components' values; 0 for an empty model.
    double GetValue(double dx, double dy, double dz);
    // Every component usable.
    bool IsUsable() const;
    // Every component levels off; then the sill is the sum of the scales.
    bool IsBounded() const;
    double GetSill() const;

private:
    std::vector<std::unique_ptr<OvVario>> m_components;
};
