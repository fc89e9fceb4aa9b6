#pragma once

#include "Closing.h"
#include "Console.h"
#include "ConsoleDialogs.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "RollCallFixture.h"
#include "Saving.h"
#include "StationEntry.h"
#include "TxControl.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

// Everything the console did that a test may look at, in order: dialogs, keying, sounds.
using EventLog = std::vector<std::string>;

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
    void write(std::int16_t, std::int16_t value) override { m_log.push_back("port " + std::to_string(value)); }

private:
    EventLog& m_log;
};

class RecordingPlayer : public WavPlayer {
public:
    explicit RecordingPlayer(EventLog& log) : m_log(log) {}
    void play(const std::filesystem::path& file) override { m_log.push_back("play " + file.filename().string()); }

private:
    EventLog& m_log;
};

// The test data: an in-memory database with one Konfigurasi record (UTC+7), members, and
// the contacts of an unfinished roll call, with the record sets open.
inline RollCallData rollCallData(const std::string& organisasi = "Paguyuban Radio Uji")
{
    RollCallData d;
    d.database = db::Database::createInMemory();
    d.database->exec("INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', '" +
                     organisasi + "')");
    d.openAllRecordsets();
    return d;
}

inline void addMember(RollCallData& d, const std::string& callsign, const std::string& nama,
                      const std::string& kelamin)
{
    auto& a = *d.Anggota;
    a.addNew();
    a.set("Callsign", callsign);
    a.set("Nama", nama);
    a.set("Kelamin", kelamin);
    a.set("Daerah", "JKT");
    a.set("Lokal", "JSL");
    a.set("Alamat", "");
    a.set("Total", std::int64_t{3});
    a.set("Nilai", std::int64_t{10});
    a.update();
}

inline StationRecord station(const std::string& callsign, int total = 1)
{
    StationRecord s;
    s.Callsign = callsign;
    s.Nama = "OM " + callsign;
    s.Veltu = "DKI Jakarta, Jakarta Selatan";
    s.Total = static_cast<std::int16_t>(total);
    return s;
}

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

inline std::vector<std::string> stations(int n, const char* prefix = "YB")
{
    std::vector<std::string> v;
    for (int i = 1; i <= n; ++i)
        v.push_back(prefix + std::to_string(i));
    return v;
}
