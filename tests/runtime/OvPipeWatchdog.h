#pragma once

#include <QFile>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <unistd.h>

// Once a while has passed, opens the pipe for writing again and again until it is stopped: a
// reader that waits for the pipe's writer is let go, and the test goes on to fail, not to hang.
class PipeWatchdog
{
public:
    explicit PipeWatchdog(const QString& pipe) : m_pipe(QFile::encodeName(pipe)), m_thread([this] { watch(); }) {}
    ~PipeWatchdog() { Stop(); }
    PipeWatchdog(const PipeWatchdog&) = delete;
    PipeWatchdog& operator=(const PipeWatchdog&) = delete;

    // Whether a reader had the pipe open, waiting, when the watchdog looked.
    bool Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        m_stopped.notify_all();
        if (m_thread.joinable())
            m_thread.join();
        return m_readerFound;
    }

private:
    void watch()
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        if (m_stopped.wait_for(lock, std::chrono::seconds(20), [this] { return m_stop; }))
            return;
        while (!m_stopped.wait_for(lock, std::chrono::milliseconds(100), [this] { return m_stop; })) {
            // Opened without waiting, the pipe has a reader.
            const int fd = ::open(m_pipe.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
            if (fd >= 0) {
                m_readerFound = true;
                ::close(fd);
            }
        }
    }

    const QByteArray m_pipe;
    std::mutex m_mutex;
    std::condition_variable m_stopped;
    bool m_stop = false;
    bool m_readerFound = false;
    std::thread m_thread;
};
