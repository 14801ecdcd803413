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
    // Bytes set aside for one run, for what its systems have still to take: what they take is in
    // what the machine reports as used, and is no longer set aside. The rest goes with the grant.
    class Grant
    {
    public:
        ~Grant();
        Grant(const Grant&) = delete;
        Grant& operator=(const Grant&) = delete;
        // What is still set aside.
        quint64 Bytes() const;
        // The run's systems took bytes more: that much less stays set aside (from any thread).
        void Taken(quint64 bytes);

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
    // The bytes granted to runs under way that their systems have not taken yet.
    static quint64 Pending();
    // Grants need when it fits in three quarters of what is free (available less what is
    // pending): a quarter stays for the rest of the run, the other programs and the system.
    // Null when it does not fit.
    static std::unique_ptr<Grant> Take(quint64 need, quint64 available);
};
