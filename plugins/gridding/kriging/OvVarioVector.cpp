/*
 * Sums variogram components into one model; the value, the sill and both checks each come from a
 * pass over m_components. An empty model passes IsUsable and IsBounded and has value and sill 0,
 * so HasComponents is the test for one.
 */
#include "OvVarioVector.h"

OvVarioVector::OvVarioVector() = default;

OvVarioVector::OvVarioVector(const OvVarioVector& other)
{
    for (const auto& c : other.m_components)
        m_components.push_back(std::make_unique<OvVario>(*c));
}

OvVarioVector& OvVarioVector::operator=(const OvVarioVector& other)
{
    if (this != &other) {
        // The copy is complete before the swap, so an exception while copying leaves this model
        // unchanged; the old components go with the local.
        OvVarioVector copy(other);
        m_components.swap(copy.m_components);
    }
    return *this;
}

OvVarioVector::~OvVarioVector() = default;

void OvVarioVector::Append(std::unique_ptr<OvVario> component)
{
    // A null is dropped, since the loops dereference every entry.
    if (component)
        m_components.push_back(std::move(component));
}

void OvVarioVector::Erase(size_t i)
{
    if (i < m_components.size())
        m_components.erase(m_components.begin() + static_cast<std::ptrdiff_t>(i));
}

void OvVarioVector::Clear()
{
    m_components.clear();
}

double OvVarioVector::GetValue(double dx, double dy, double dz)
{
    double sum = 0.0;
    for (const auto& c : m_components)
        sum += c->GetValue(dx, dy, dz);
    return sum;
}

bool OvVarioVector::IsUsable() const
{
    for (const auto& c : m_components) {
        if (!c->IsUsable())
            return false;
    }
    return true;
}

bool OvVarioVector::IsBounded() const
{
    for (const auto& c : m_components) {
        if (!c->IsBounded())
            return false;
    }
    return true;
}

double OvVarioVector::GetSill() const
{
    double sill = 0.0;
    for (const auto& c : m_components)
        sill += c->scale;
    return sill;
}
