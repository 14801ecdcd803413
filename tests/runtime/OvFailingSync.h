#pragma once

#include <QString>

// While it lives, the system's own fdatasync or close of a file under folder fails with error, as
// a network share or a quota tells a failed write back only then: the real call is made (the file
// is closed), and its answer is -1 with errno set. It sits below the program's fault hook, so the
// program meets the failure as it would on such a disk. Calls made from the test program and
// from the libraries it loads are seen alike (the program must export its symbols).
class FailingSync
{
public:
    enum ECall { eSync, eClose };

    FailingSync(ECall call, const QString& folder, int error);
    ~FailingSync();
    FailingSync(const FailingSync&) = delete;
    FailingSync& operator=(const FailingSync&) = delete;

    // How many calls of the kind on files under the folder it failed, and how many were made
    // (failed or not).
    int Failed(ECall call) const;
    int Made(ECall call) const;

    // How many descriptors of this process name files under folder now.
    static int OpenUnder(const QString& folder);
};
