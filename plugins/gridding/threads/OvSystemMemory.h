#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

// The memory griddings take for their systems of equations: what the machine has free now, and
// what the runs under way were granted but may not have taken yet. A run asks for its systems'
// bytes before it allocates any; two runs started together are weighed against one another.
class OvSystemMemory
{
public:
    // Bytes set aside for one run until it goes (or gives them back once its systems are built
    // and so counted in what the machine reports as used).
    class Grant
    {
    public:
        ~Grant();
        Grant(const Grant&) = delete;
        Grant& operator=(const Grant&) = delete;
        quint64 Bytes() const { return m_bytes; }

    private:
        friend class OvSystemMemory;
        explicit Grant(quint64 bytes);
        quint64 m_bytes;
    };

    // The memory the machine can give now without swapping: MemAvailable of root/proc/meminfo,
    // within the room every memory control group above this process still leaves (its limit less
    // what it holds that cannot be reclaimed: its usage less the page cache it could drop). root
    // is "" for the running system; a test points it at prepared files.
    static quint64 AvailableUnder(const QString& root);
    // The bytes granted to runs under way.
    static quint64 Pending();
    // Grants need when it fits in three quarters of what is free (available less what is
    // pending): a quarter stays for the rest of the run, the other programs and the system.
    // Null when it does not fit.
    static std::unique_ptr<Grant> Take(quint64 need, quint64 available);
};
