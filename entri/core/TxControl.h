#pragma once

#include "PortWriter.h"
#include "TxIndicator.h"
#include "WavPlayer.h"

#include <cstdint>
#include <filesystem>

struct RollCallData;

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
