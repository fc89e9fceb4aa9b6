#include "QtConsoleDialogs.h"

#include "ui/Salah.h"

#include <cstdlib>

QtConsoleDialogs::QtConsoleDialogs(QWidget* console, RollCallData& data, const Clock& clock)
    : m_console(console), m_data(data), m_clock(clock)
{
}

// Until the dialogs land, the commands that open them find nothing to show.
void QtConsoleDialogs::showCatat() {}
void QtConsoleDialogs::showSimpan() {}
void QtConsoleDialogs::showBatal() {}
void QtConsoleDialogs::showAkhiri() {}

void QtConsoleDialogs::showMessage(const std::string& message) { Salah::show(m_console, message); }

void QtConsoleDialogs::endProgram() { std::exit(0); }
