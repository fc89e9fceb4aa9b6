#include "TxControl.h"

#include "RollCallData.h"

#include <algorithm>

TxControl::TxControl(RollCallData& data, PortWriter& port, WavPlayer& player, TxIndicator& indicator,
                     std::filesystem::path programDir)
    : m_data(data), m_port(port), m_player(player), m_indicator(indicator), m_dir(std::move(programDir))
{
}

void TxControl::writePort(std::int16_t value)
{
    const auto port = static_cast<std::int16_t>(m_data.Konfigurasi->number("PTT"));
    try {
        m_port.write(port, value);
    } catch (const PortError& e) {
        // The roll call must go on without keying; say so once, try again at every keying.
        if (!m_portFailureReported) {
            m_portFailureReported = true;
            m_indicator.reportPortFailure(e.what());
        }
    }
}

void TxControl::PTTOn()
{
    m_indicator.setTxLed(true);
    writePort(1);
    m_indicator.letPendingEventsRun();
    PlayBeep();
}

void TxControl::PTTOff()
{
    PlayBeep();
    writePort(0);
    m_indicator.setTxLed(false);
}

void TxControl::PlayBeep() { m_player.play(m_dir / "Beep.WAV"); }

void TxControl::PlayWave(const std::filesystem::path& path)
{
    PTTOn();
    m_player.play(path);
    PTTOff();
}
