#include "AlsaWavPlayer.h"
#include "AppPaths.h"
#include "Console.h"
#include "ConsoleStart.h"
#include "ui/Cover.h"
#include "DevPortWriter.h"
#include "QtConsoleDialogs.h"
#include "RollCallData.h"
#include "TxControl.h"
#include "Utama.h"
#include "ui/DisplayGuard.h"
#include "ui/Salah.h"

#include <QApplication>

#include <clocale>
#include <exception>
#include <filesystem>
#include <optional>

int main(int argc, char* argv[])
{
    std::optional<DisplayGuard> display(std::in_place, "entri");
    QApplication app(argc, argv);
    display.reset();
    // The console ends only through its own commands, never because a window closed.
    app.setQuitOnLastWindowClosed(false);
    // Month names in the clocks follow the system's regional settings.
    std::setlocale(LC_TIME, "");

    std::filesystem::path dir;
    try {
        dir = programDirectory();
    } catch (const std::exception& e) {
        fatalError(QStringLiteral("Entri"), e.what());
    }

    SystemClock clock;
    RollCallData data;
    DevPortWriter port;
    AlsaWavPlayer player;
    Cover cover(QStringLiteral("Cover Mask"));
    entri::Utama utama;
    TxControl tx(data, port, player, utama, dir);
    entri::QtConsoleDialogs dialogs(&utama);
    Console console(data, dialogs, tx, clock, utama, dir);

    // Everything the start reads is read before any window shows: a refused file is told
    // alone, and left as it was.
    std::optional<ConsoleLock> lock;
    try {
        lock.emplace(startConsole(data, databasePath(dir), console));
    } catch (const std::exception& e) {
        fatalError(QStringLiteral("Entri"), e.what());
    }

    utama.Load(console, &cover);
    return app.exec();
}
