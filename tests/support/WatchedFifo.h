#pragma once

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

// A named pipe that notes whether anything opened it for reading. A reader that opens it the
// blocking way is let go at once (a writer comes and leaves, so it reads an empty pipe), so
// code that would hang for ever on a real pipe ends here and the test can tell.
class WatchedFifo {
public:
    explicit WatchedFifo(std::filesystem::path path) : m_path(std::move(path))
    {
        m_made = ::mkfifo(m_path.c_str(), 0644) == 0;
        m_writer = std::thread([this] {
            while (!m_stop) {
                // Succeeds only while a reader has the pipe open.
                const int fd = ::open(m_path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
                if (fd >= 0) {
                    m_opened = true;
                    ::close(fd);
                }
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        });
    }
    ~WatchedFifo() { stop(); }
    WatchedFifo(const WatchedFifo&) = delete;
    WatchedFifo& operator=(const WatchedFifo&) = delete;

    bool made() const { return m_made; }
    // Ends the watch first, so that an opening just before the call is counted.
    bool openedForReading()
    {
        stop();
        return m_opened;
    }

private:
    void stop()
    {
        m_stop = true;
        if (m_writer.joinable())
            m_writer.join();
    }

    std::filesystem::path m_path;
    bool m_made = false;
    std::atomic<bool> m_stop{false};
    std::atomic<bool> m_opened{false};
    std::thread m_writer;
};
