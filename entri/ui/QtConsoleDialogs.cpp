/*
 * Builds each console dialog on the stack over the console, shows it modally and returns once it
 * closes; only Batal hands a result back.
 */
#include "QtConsoleDialogs.h"

#include "Akhiri.h"
#include "Batal.h"
#include "Catat.h"
#include "Simpan.h"
#include "ui/Salah.h"

#include <cstdio>
#include <cstdlib>

namespace entri {

QtConsoleDialogs::QtConsoleDialogs(QWidget* console) : m_console(console) {}

void QtConsoleDialogs::showCatat(StationEntry& entry)
{
    Catat dialog(m_console, entry);
    dialog.showModal();
}

void QtConsoleDialogs::showSimpan(Saving& saving)
{
    Simpan dialog(m_console, saving);
    dialog.showModal();
}

bool QtConsoleDialogs::showBatal(const StationRecord& station)
{
    Batal dialog(m_console, station);
    dialog.showModal();
    return dialog.confirmed();
}

void QtConsoleDialogs::showAkhiri(Closing& closing)
{
    Akhiri dialog(m_console, closing);
    dialog.showModal();
}

void QtConsoleDialogs::showMessage(const std::string& message) { Salah::show(m_console, message); }

void QtConsoleDialogs::endProgram()
{
    // Every C stream is flushed first, because _Exit skips the normal exit path that would flush
    // buffered output and run destructors and atexit handlers.
    std::fflush(nullptr);
    // At once: no handler of the dialogs below runs again.
    std::_Exit(0);
}

} // namespace entri
