#include "TxControl.h"

#include "RollCallData.h"
#include "db/DbError.h"

#include <cmath>
#include <limits>

TxControl::TxControl(RollCallData& data, PortWriter& port, WavPlayer& player, TxIndicator& indicator,
                     std::filesystem::path programDir)
    : m_data(data), m_port(port), m_player(player), m_indicator(indicator), m_dir(std::move(programDir))
{
}

// PTT of the Konfigurasi record as a 16-bit signed port number. A value that is not one is a
// port that cannot be used, told like a device that cannot be opened.
std::int16_t TxControl::pttPort() const
{
    db::Value v;
    try {
        // The record is read from the file again, so that a port set with another tool while
        // the console runs takes effect at the next keying. Only the first record is used.
        db::TableRecordset& konfigurasi = *m_data.Konfigurasi;
        konfigurasi.moveFirst();
        v = konfigurasi.value("PTT");
    } catch (const db::DbError& e) {
        throw PortError(std::string("PTT tidak dapat dibaca dari tabel Konfigurasi: ") + e.what());
    }
    double n = 0;
    if (const auto* i = std::get_if<std::int64_t>(&v))
        n = static_cast<double>(*i);
    else if (const auto* d = std::get_if<double>(&v))
        n = std::round(*d);
    else if (const auto* s = std::get_if<std::string>(&v))
        throw PortError("PTT di tabel Konfigurasi berisi \"" + *s + "\", bukan nomor port.");
    else
        throw PortError("PTT di tabel Konfigurasi kosong: tidak ada nomor port pemancar.");
    if (!(n >= std::numeric_limits<std::int16_t>::min() && n <= std::numeric_limits<std::int16_t>::max()))
        throw PortError("PTT di tabel Konfigurasi bernilai " + std::to_string(static_cast<long long>(n)) +
                        ", di luar nomor port -32768 sampai 32767.");
    return static_cast<std::int16_t>(n);
}

void TxControl::writePort(std::int16_t value)
{
    try {
        m_port.write(pttPort(), value);
    } catch (const PortError& e) {
        // The roll call goes on without the transmitter; say so once, and try the port again
        // at every keying so that a port set right meanwhile works without a restart.
        if (!m_portFailureReported) {
            m_portFailureReported = true;
            m_indicator.reportPortFailure(std::string(e.what()) + "\nRoll call berjalan terus tanpa PTT.");
        }
    }
}

// The order of the steps is what goes on air: both beeps sound while the transmitter is keyed.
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
