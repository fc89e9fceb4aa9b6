/*
 * Starts the report program: sets up Qt and the locale, opens the roll-call database read-only,
 * then hands control to the Utama window.
 */
#include "AppPaths.h"
#include "DateTime.h"
#include "Reports.h"
#include "RollCallDatabase.h"
#include "Utama.h"
#include "ui/DisplayGuard.h"
#include "ui/Salah.h"

#include <QApplication>

#include <clocale>
#include <exception>
#include <optional>

int main(int argc, char* argv[])
{
    std::optional<DisplayGuard> display(std::in_place, "laporan");
    QApplication app(argc, argv);
    // The guard is held only while QApplication is being built.
    display.reset();
    app.setQuitOnLastWindowClosed(false);
    // Month names follow the desktop's language; numbers stay as the reports write them.
    std::setlocale(LC_NUMERIC, "C");
    // Setting only these two categories leaves the rest of the C locale unchanged.
    std::setlocale(LC_TIME, "");

    SystemClock clock;
    RollCallDatabase data;
    try {
        data.open(databasePath(programDirectory()), db::Database::Access::ReadOnly);
    } catch (const std::exception& e) {
        // Any failure to open the database ends in fatalError before a window is made.
        fatalError(QStringLiteral("Laporan"), e.what());
    }

    laporan::Utama utama(data, clock);
    utama.start();
    return app.exec();
}
