#pragma once

#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

struct RollCallData;

// Writes a byte to an I/O port. Throws PortError, with a message that names the port and the
// reason, when the port cannot be reached; a later call tries again.
class PortWriter {
public:
    virtual ~PortWriter() = default;
    virtual void write(std::int16_t port, std::int16_t value) = 0;
};

struct PortError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Plays a WAV file and returns when it has finished. A file that cannot be played, or no
// sound device, plays nothing and raises nothing.
class WavPlayer {
public:
    virtual ~WavPlayer() = default;
    virtual void play(const std::filesystem::path& file) = 0;
};

// What keying shows and does on the console.
class TxIndicator {
public:
    virtual ~TxIndicator() = default;
    virtual void setTxLed(bool visible) = 0;
    // Runs the events already queued (repaints included) and returns.
    virtual void letPendingEventsRun() = 0;
    // Tells the operator that the transmitter port failed; called once per run.
    virtual void reportPortFailure(const std::string& message) = 0;
};

// Keys and unkeys the transmitter through the port named by PTT of the current Konfigurasi
// record, read anew at every keying and unkeying, with a beep right after keying and right
// before unkeying. It keeps no state about keying: every PTTOn writes 1, every PTTOff 0.
//
// A port that cannot be used (PTT empty or no 16-bit number, the device missing or refused)
// does not stop the roll call: the operator is told once, the indicator and the beeps go on,
// and every later keying tries the port again.
class TxControl {
public:
    TxControl(RollCallData& data, PortWriter& port, WavPlayer& player, TxIndicator& indicator,
              std::filesystem::path programDir);

    void PTTOn();
    void PTTOff();
    void PlayBeep();
    void PlayWave(const std::filesystem::path& path);

private:
    std::int16_t pttPort() const;
    void writePort(std::int16_t value);

    RollCallData& m_data;
    PortWriter& m_port;
    WavPlayer& m_player;
    TxIndicator& m_indicator;
    std::filesystem::path m_dir;
    bool m_portFailureReported = false;
};

// The path as given where it exists; otherwise each missing part is replaced by the entry of
// its folder whose name differs only in letter case (one that differs only in the case of
// its extension first). Parts that cannot be found stay as given.
std::filesystem::path resolveIgnoringCase(const std::filesystem::path& path);

// The announcement names under the program's "AUDIO" folder: the first four *.WAV files in
// name order, each up to its first dot; letter case of folder and extension is ignored.
std::vector<std::string> announcementNames(const std::filesystem::path& programDir);
// The announcement file for a caption: programDir/Audio/<caption>.WAV, found without regard
// to the letter case of folder and extension, in the same folder that the listing reads.
std::filesystem::path announcementPath(const std::filesystem::path& programDir, const std::string& caption);
