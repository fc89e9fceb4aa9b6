#pragma once

#include "Closing.h"
#include "Console.h"
#include "ConsoleDialogs.h"
#include "RollCallData.h"
#include "RollCallFixture.h"
#include "Saving.h"
#include "StationEntry.h"
#include "TxControl.h"

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// Stand-ins for what the console talks to: ones that do nothing (tests that look elsewhere,
// benchmarks) and ones that record into one log, so that a test sees the order of everything
// the console did: dialogs, keying, sounds.

using EventLog = std::vector<std::string>;

class NoDialogs : public ConsoleDialogs {
public:
    void showCatat(StationEntry&) override {}
    void showSimpan(Saving&) override {}
    bool showBatal(const StationRecord&) override { return false; }
    void showAkhiri(Closing&) override {}
    void showMessage(const std::string&) override {}
    void endProgram() override {}
};

class NoView : public ConsoleView {
public:
    void redraw(Area) override {}
};

class NoPort : public PortWriter {
public:
    void write(std::int16_t, std::int16_t) override {}
};

class NoPlayer : public WavPlayer {
public:
    void play(const std::filesystem::path&) override {}
};

class NoIndicator : public TxIndicator {
public:
    void setTxLed(bool) override {}
    void letPendingEventsRun() override {}
    void reportPortFailure(const std::string&) override {}
};

// Each dialog records that it opened and then runs what the test scripted for it.
class ScriptedDialogs : public ConsoleDialogs {
public:
    explicit ScriptedDialogs(EventLog& log) : m_log(log) {}

    void showCatat(StationEntry& entry) override { open("Catat", catat, entry); }
    void showSimpan(Saving& saving) override { open("Simpan", simpan, saving); }
    // Without a script the operator keeps the station.
    bool showBatal(const StationRecord& station) override
    {
        m_log.push_back("Batal");
        return batal && batal(station);
    }
    void showAkhiri(Closing& closing) override { open("Akhiri", akhiri, closing); }
    void showMessage(const std::string& message) override
    {
        m_log.push_back("Salah");
        messages.push_back(message);
    }
    void endProgram() override { m_log.push_back("end"); }

    std::function<void(StationEntry&)> catat;
    std::function<void(Saving&)> simpan;
    std::function<bool(const StationRecord&)> batal;
    std::function<void(Closing&)> akhiri;
    std::vector<std::string> messages;

private:
    template <class Step>
    void open(const char* name, const std::function<void(Step&)>& script, Step& step)
    {
        m_log.push_back(name);
        if (script)
            script(step);
    }
    EventLog& m_log;
};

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

// A Catat script: the stations the operator enters during one visit, each as station()
// makes it, whatever the roster holds.
inline std::function<void(StationEntry&)> entering(RollCallData& d, std::vector<std::string> callsigns)
{
    return [&d, callsigns](StationEntry&) {
        for (const auto& c : callsigns)
            d.NewStations.append(station(c));
    };
}

// A Simpan script: the operator types the RST and Enter.
inline std::function<void(Saving&)> saving(std::string rst = "57")
{
    return [rst](Saving& s) { s.save(rst); };
}
