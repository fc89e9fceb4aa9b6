#pragma once

#include "RollCallData.h"
#include "TxControl.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// One log shared by the fakes, so that a test sees the order of everything that keying does.
using EventLog = std::vector<std::string>;

class RecordingPort : public PortWriter {
public:
    explicit RecordingPort(EventLog& log) : m_log(log) {}
    void write(std::int16_t port, std::int16_t value) override
    {
        if (failing) {
            m_log.push_back("port " + std::to_string(port) + " failed");
            throw PortError("port " + std::to_string(port) + " refused");
        }
        m_log.push_back("port " + std::to_string(port) + "=" + std::to_string(value));
    }
    bool failing = false;

private:
    EventLog& m_log;
};

// Records the file name it was asked to play, relative to the program's directory.
class RecordingPlayer : public WavPlayer {
public:
    RecordingPlayer(EventLog& log, std::filesystem::path dir) : m_log(log), m_dir(std::move(dir)) {}
    void play(const std::filesystem::path& file) override
    {
        m_log.push_back("play " + file.lexically_relative(m_dir).generic_string());
        if (duringPlay)
            duringPlay();
    }
    std::function<void()> duringPlay;

private:
    EventLog& m_log;
    std::filesystem::path m_dir;
};

class RecordingIndicator : public TxIndicator {
public:
    explicit RecordingIndicator(EventLog& log) : m_log(log) {}
    void setTxLed(bool visible) override { m_log.push_back(visible ? "led on" : "led off"); }
    void letPendingEventsRun() override
    {
        m_log.push_back("events");
        if (pending) {
            auto run = std::move(pending);
            pending = nullptr;
            run();
        }
    }
    void reportPortFailure(const std::string& message) override
    {
        m_log.push_back("report");
        reports.push_back(message);
    }
    // An event queued before the keying, run by the next letPendingEventsRun.
    std::function<void()> pending;
    std::vector<std::string> reports;

private:
    EventLog& m_log;
};

// An in-memory database with one Konfigurasi record and the record sets open.
inline RollCallData dataWithPtt(std::int64_t ptt)
{
    RollCallData d;
    d.database = db::Database::createInMemory();
    d.database->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (" + std::to_string(ptt) +
                     ", '07:00:00', 'ORARI Lokal')");
    d.openAllRecordsets();
    return d;
}
