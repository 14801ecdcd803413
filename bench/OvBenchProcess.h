#pragma once

#include <type_traits>

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

// A figure of /proc/self/status in MiB ("VmRSS", "VmHWM"); 0 when it cannot be read.
double OvStatusMegabytes(const char* field);

// Draws with Mesa's software renderer; without a display, runs this program again under
// xvfb-run with the same arguments and does not return.
void OvUseSoftwareDisplay(int argc, char** argv);

// Runs measure() in a child process, so that each measurement starts from a fresh
// process's memory and GL state, and reads its plain figures back; false when the child
// failed or did not write them whole.
template <typename Figures, typename Measure>
bool OvMeasureInChild(Measure measure, Figures& figures)
{
    static_assert(std::is_trivially_copyable<Figures>::value, "the figures cross a pipe as bytes");
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0)
        return false;
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        close(pipeEnds[0]);
        const Figures measured = measure();
        const ssize_t written = write(pipeEnds[1], &measured, sizeof measured);
        _exit(written == ssize_t(sizeof measured) ? 0 : 1);
    }
    close(pipeEnds[1]);
    const ssize_t got = read(pipeEnds[0], &figures, sizeof figures);
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return got == ssize_t(sizeof figures) && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
