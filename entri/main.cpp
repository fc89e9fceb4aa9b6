#include "AlsaWavPlayer.h"
#include "AppPaths.h"
#include "Console.h"
#include "ui/Cover.h"
#include "DevPortWriter.h"
#include "QtConsoleDialogs.h"
#include "RollCallData.h"
#include "TxControl.h"
#include "Utama.h"
#include "db/DbError.h"
#include "ui/Salah.h"

#include <QApplication>

#include <clocale>

int main(int argc, char* argv[])
{
    QApplication app(argc, argv);
    // The console ends only through its own commands, never because a window closed.
    app.setQuitOnLastWindowClosed(false);
    // Month names in the clocks follow the system's regional settings.
    std::setlocale(LC_TIME, "");

    SystemClock clock;
    RollCallData data;
    try {
        data.database = db::Database::open(databasePath());
        data.openAllRecordsets();
    } catch (const db::DbError& e) {
        fatalError(QStringLiteral("Entri"), e.what());
    }

    DevPortWriter port;
    AlsaWavPlayer player;
    Cover cover(QStringLiteral("Cover Mask"));
    Utama utama;
    TxControl tx(data, port, player, utama, programDirectory());
    QtConsoleDialogs dialogs(&utama, data, clock);
    Console console(data, dialogs, tx, clock, utama, programDirectory());

    utama.Load(console, &cover);
    return app.exec();
}
