#include "QtConsoleDialogs.h"

#include "Akhiri.h"
#include "Batal.h"
#include "Catat.h"
#include "RollCallData.h"
#include "Simpan.h"
#include "ui/Salah.h"

#include <cstdio>
#include <cstdlib>

QtConsoleDialogs::QtConsoleDialogs(QWidget* console, RollCallData& data, const Clock& clock)
    : m_console(console), m_data(data), m_clock(clock)
{
}

void QtConsoleDialogs::showCatat()
{
    Catat dialog(m_console, m_data, m_clock);
    dialog.showModal();
}

void QtConsoleDialogs::showSimpan()
{
    Simpan dialog(m_console, m_data, m_clock);
    dialog.showModal();
}

void QtConsoleDialogs::showBatal()
{
    Batal dialog(m_console, m_data);
    dialog.showModal();
}

void QtConsoleDialogs::showAkhiri()
{
    // Through the virtual call, so that a test's subclass sees the end of the program.
    Akhiri dialog(m_console, m_data, [this] { endProgram(); });
    dialog.showModal();
}

void QtConsoleDialogs::showMessage(const std::string& message) { Salah::show(m_console, message); }

void QtConsoleDialogs::endProgram()
{
    // Every write is committed by now; closing the file cleanly folds its journal back in.
    m_data.Anggota.reset();
    m_data.Daerah.reset();
    m_data.Lokal.reset();
    m_data.Konfigurasi.reset();
    m_data.Proses.reset();
    m_data.Log.reset();
    m_data.Kegiatan.reset();
    m_data.database.reset();
    std::fflush(nullptr);
    // At once: no handler of the dialogs below runs again.
    std::_Exit(0);
}
