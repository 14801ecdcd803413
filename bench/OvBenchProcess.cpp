/*
 * Reads this process's own memory figures from Linux's /proc and sees to it that a benchmark has
 * an X display, replacing the process by a run under xvfb-run if there is none.
 */
#include "OvBenchProcess.h"

#include <QByteArray>
#include <QFile>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

double OvStatusMegabytes(const char* field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    const QByteArray prefix = QByteArray(field) + ':';
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The colon in the prefix makes the whole name match. A line "VmRSS: 2048 kB" gives 2048 /
        // 1024 = 2.
        if (line.startsWith(prefix))
            return line.mid(prefix.size()).trimmed().split(' ').value(0).toDouble() / 1024.0;
    }
    return 0;
}

void OvUseSoftwareDisplay(int argc, char** argv)
{
    // Set before the check for a display, so that a second run under xvfb-run inherits both.
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    if (getenv("DISPLAY") && *getenv("DISPLAY"))
        return;
    std::string self = "/proc/self/exe";
    char path[4096] = {};
    // The link is resolved here because in the process that xvfb-run becomes, /proc/self/exe would
    // name another program.
    const ssize_t n = readlink("/proc/self/exe", path, sizeof path - 1);
    if (n > 0)
        self.assign(path, size_t(n));
    static char xvfb[] = "xvfb-run", auto_[] = "-a", server[] = "-s", screen[] = "-screen 0 1600x1000x24";
    std::vector<char*> args = {xvfb, auto_, server, screen, &self[0]};
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);
    // On success execvp() does not return, and the new run finds the DISPLAY that xvfb-run sets.
    // The lines below are reached only when it cannot be started.
    execvp(xvfb, args.data());
    std::fprintf(stderr, "%s: no DISPLAY and xvfb-run cannot be started\n", argv[0]);
    std::exit(1);
}
