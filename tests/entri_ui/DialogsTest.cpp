// The dialogs driven by real key events, offscreen.

#include "Akhiri.h"
#include "Batal.h"
#include "Catat.h"
#include "Closing.h"
#include "DateTime.h"
#include "RollCallFixture.h"
#include "KeyScript.h"
#include "Proses.h"
#include "Saving.h"
#include "Simpan.h"
#include "StationEntry.h"

#include <QProcess>
#include <QWindow>
#include <QtTest>

#include <memory>

using namespace entri;

namespace {

const DateTime kOpened = DateTime::fromParts(2001, 11, 5, 19, 30, 0);

QString qs(const std::string& s) { return QString::fromStdString(s); }

HotSpot* hotSpot(QWidget* form, int index)
{
    for (HotSpot* h : form->findChildren<HotSpot*>())
        if (h->index() == index)
            return h;
    return nullptr;
}

// Station entry shown over the roster, counting the beeps of the stations it takes.
struct ShownCatat {
    ShownCatat()
    {
        catat.beep = [this] { ++beeps; };
        catat.show();
    }
    RollCallData data = rosterData();
    FixedClock clock{kOpened};
    StationEntry entry{data, clock};
    Catat catat{nullptr, entry};
    int beeps = 0;
};

} // namespace

class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void formsHaveTheirSizesCaptionsAndControls();
    void catatLooksUpAndTakes();
    void catatTakesFromEveryBox_data();
    void catatTakesFromEveryBox();
    void catatClockAndEscOnRelease();
    void catatTellsAMemberItCannotShowOnTheEntersRelease();
    void catatShowsTheBeginningOfLongTexts();
    void catatHotSpotsTakeAndClose();
    void simpanPresetIsReplacedByTyping();
    void simpanEscWritesNothing();
    void batalEnterConfirmsEscKeeps();
    void akhiriKeys_data();
    void akhiriKeys();
    void closeRequest_data();
    void closeRequest();
    void prosesConfirmsBothOperatorsAndCloses();
    void failedWritesEndWithAMessage();
};

void DialogsTest::formsHaveTheirSizesCaptionsAndControls()
{
    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA"));
    FixedClock clock(kOpened);
    Closing closing(data, [] {});
    StationEntry entry(data, clock);
    Saving saving(data, clock);

    Catat catat(nullptr, entry);
    QCOMPARE(catat.size(), QSize(400, 275));
    QCOMPARE(catat.windowTitle(), QStringLiteral("Catat Stasiun Pile Up"));
    QCOMPARE(catat.Callsign->geometry(), QRect(104, 99, 273, 18));
    QCOMPARE(catat.VELTU->geometry(), QRect(104, 147, 273, 18));
    QVERIFY(catat.Nama->isReadOnly() && catat.VELTU->isReadOnly() && !catat.Callsign->isReadOnly());
    QCOMPARE(catat.Angka->geometry(), QRect(24, 208, 49, 25));
    QCOMPARE(catat.Angka->text(), QStringLiteral("0"));
    QCOMPARE(hotSpot(&catat, 0)->geometry(), QRect(280, 192, 97, 69));
    QCOMPARE(catat.focusWidget(), catat.Callsign);

    Simpan simpan(nullptr, saving);
    QCOMPARE(simpan.size(), QSize(400, 325));
    QCOMPARE(simpan.windowTitle(), QStringLiteral("Simpan Stasiun"));
    QCOMPARE(simpan.RST->geometry(), QRect(32, 260, 49, 37));
    QCOMPARE(simpan.RST->maxLength(), 3);
    QCOMPARE(simpan.Total->geometry(), QRect(296, 99, 77, 17));
    QCOMPARE(hotSpot(&simpan, 1)->geometry(), QRect(276, 236, 109, 77));

    Batal batal(nullptr, data.PileUp[1]);
    QCOMPARE(batal.size(), QSize(400, 275));
    QCOMPARE(batal.windowTitle(), QStringLiteral("Batal Simpan"));
    QCOMPARE(hotSpot(&batal, 1)->geometry(), QRect(276, 188, 109, 77));

    Akhiri akhiri(nullptr, closing);
    QCOMPARE(akhiri.size(), QSize(400, 200));
    QCOMPARE(akhiri.windowTitle(), QStringLiteral("Akhiri"));
    QCOMPARE(hotSpot(&akhiri, 1)->geometry(), QRect(64, 108, 233, 29));

    Proses proses(nullptr, closing);
    QCOMPARE(proses.size(), QSize(400, 200));
    QCOMPARE(proses.windowTitle(), QStringLiteral("Proses"));
    QCOMPARE(proses.Box[1]->geometry(), QRect(193, 138, 185, 15));
    QCOMPARE(proses.Result[0]->geometry(), QRect(192, 109, 197, 15));
    QCOMPARE(proses.Bar->geometry(), QRect(100, 174, 0, 10));
    QVERIFY(proses.Box[1]->isHidden() && proses.Bar->isHidden() && !proses.Box[0]->isHidden());
    QCOMPARE(proses.focusWidget(), proses.Box[0]);
}

void DialogsTest::catatTellsAMemberItCannotShowOnTheEntersRelease()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    data.database->exec("INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
                        "VALUES (CAST(X'594230FF5157' AS TEXT), 'Windows', 'L', 'JKT', 'JSL', '', 0, 0)");
    QStringList told;
    catat.message = [&](const std::string& m) { told << QString::fromStdString(m); };

    typeText(&catat, QStringLiteral("qw"));
    QTest::keyPress(keyTarget(&catat), Qt::Key_Return);
    QVERIFY2(told.isEmpty(), "a message shown on the press would close at the release");
    QTest::keyRelease(keyTarget(&catat), Qt::Key_Return);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("kolom Callsign, record ke-9")), qPrintable(told[0]));
    QCOMPARE(catat.Callsign->text(), QStringLiteral("QW"));
    QVERIFY(!catat.Callsign->hasSelectedText());
    QCOMPARE(catat.Nama->text(), QString());
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(entry.count(), 0);
    QCOMPARE(beeps, 0);
}

void DialogsTest::catatLooksUpAndTakes()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;

    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->text(), QString());
    typeText(&catat, QStringLiteral("   "));
    pressKey(&catat, Qt::Key_Return);
    // a blank box is not looked up
    QCOMPARE(catat.Callsign->text(), QStringLiteral("   "));
    catat.Callsign->clear();

    typeText(&catat, QStringLiteral("c0aaa"));
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->text(), QStringLiteral("YC0AAA"));
    QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YC0AAA"));
    QCOMPARE(catat.Nama->text(), QStringLiteral("YL Rina"));
    QCOMPARE(catat.VELTU->text(), QStringLiteral("Jawa Barat, Kota Bandung"));

    // Typing replaces the found callsign; the name stays until the next look-up.
    typeText(&catat, QStringLiteral("0"));
    QCOMPARE(catat.Callsign->text(), QStringLiteral("0"));
    QCOMPARE(catat.Nama->text(), QStringLiteral("YL Rina"));
    typeText(&catat, QStringLiteral("aaa"));
    pressKey(&catat, Qt::Key_Return);
    // two members end alike: the first added
    QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YB0AAA"));
    QCOMPARE(catat.Nama->text(), QStringLiteral("OM Andi"));

    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(qs(data.NewStations[1].Callsign), QStringLiteral("YB0AAA"));
    QCOMPARE(data.NewStations[1].Total, std::int16_t{42});
    QCOMPARE(catat.Angka->text(), QStringLiteral("1"));
    QVERIFY(catat.Callsign->text().isEmpty() && catat.Nama->text().isEmpty() && catat.VELTU->text().isEmpty());
    QCOMPARE(beeps, 1);

    // A failed look-up: upper case, no blank, caret at the end, nothing to take.
    typeText(&catat, QStringLiteral("0aaa "));
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->text(), QStringLiteral("0AAA"));
    QVERIFY(!catat.Callsign->hasSelectedText());
    QCOMPARE(catat.Callsign->cursorPosition(), 4);
    QVERIFY(catat.Nama->text().isEmpty() && catat.VELTU->text().isEmpty());
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(beeps, 1);
    QCOMPARE(catat.Callsign->text(), QStringLiteral("0AAA"));

    // The same station again in this opening: nothing added, but cleared and a beep.
    catat.Callsign->clear();
    typeText(&catat, QStringLiteral("yb0aaa"));
    pressKey(&catat, Qt::Key_Return);
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(catat.Angka->text(), QStringLiteral("1"));
    QCOMPARE(beeps, 2);
    QVERIFY(catat.Callsign->text().isEmpty());

    // Quote and pattern characters are only compared.
    typeText(&catat, QStringLiteral("%x"));
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YE3%X"));
    pressKey(&catat, Qt::Key_Insert);
    typeText(&catat, QStringLiteral("2'q"));
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YD2'Q"));
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(catat.Angka->text(), QStringLiteral("3"));

    // A hand-made selection of an unknown callsign is taken as shown.
    typeText(&catat, QStringLiteral("yz9new"));
    pressKey(&catat, Qt::Key_Return);
    pressKey(&catat, Qt::Key_Home, Qt::ShiftModifier);
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 4);
    QCOMPARE(qs(data.NewStations[4].Callsign), QStringLiteral("YZ9NEW"));
    QCOMPARE(qs(data.NewStations[4].Nama), QString());
    QVERIFY(catat.isVisible());
}

void DialogsTest::catatTakesFromEveryBox_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("taken");
    QTest::newRow("found, Tab to Nama") << "c0aaa" << 1 << "Nama" << "YC0AAA";
    QTest::newRow("found, Tab Tab to VELTU") << "c0aaa" << 2 << "VELTU" << "YC0AAA";
    QTest::newRow("found, round to Callsign") << "c0aaa" << 3 << "Callsign" << "YC0AAA";
    // A tab into the box selects nothing that the look-up did not select.
    QTest::newRow("not found, round to Callsign") << "zz9" << 3 << "Callsign" << "";
}

void DialogsTest::catatTakesFromEveryBox()
{
    QFETCH(QString, typed);
    QFETCH(int, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, taken);
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    QVERIFY(QTest::qWaitForWindowActive(&catat));

    typeText(&catat, typed);
    pressKey(&catat, Qt::Key_Return);
    for (int i = 0; i < tabs; ++i)
        pressKey(&catat, Qt::Key_Tab);
    QLineEdit* boxes[] = {catat.Callsign, catat.Nama, catat.VELTU};
    const char* names[] = {"Callsign", "Nama", "VELTU"};
    for (int b = 0; b < 3; ++b)
        if (focus == QLatin1String(names[b]))
            QCOMPARE(QApplication::focusWidget(), boxes[b]);
    QCOMPARE(catat.Callsign->selectedText(), taken);

    pressKey(&catat, Qt::Key_Insert);
    if (taken.isEmpty()) {
        QCOMPARE(data.NewStations.count(), 0);
    } else {
        QCOMPARE(data.NewStations.count(), 1);
        QCOMPARE(qs(data.NewStations[1].Callsign), taken);
        QCOMPARE(qs(data.NewStations[1].Nama), QStringLiteral("YL Rina"));
        // Whichever box the take came from, the next callsign typed is not lost.
        QCOMPARE(QApplication::focusWidget(), catat.Callsign);
        typeText(&catat, QStringLiteral("0aaa"));
        pressKey(&catat, Qt::Key_Return);
        QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YB0AAA"));
    }
}

void DialogsTest::catatClockAndEscOnRelease()
{
    RollCallData data = rosterData();
    FixedClock clock(kOpened);
    {
        StationEntry entry(data, clock);
        Catat catat(nullptr, entry);
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("00:00:00"));
        clock.advanceSeconds(3725);
        catat.WatchdogTimer();
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("01:02:05"));
        clock.advanceSeconds(86400 - 3725);
        catat.WatchdogTimer();
        // a whole day shows as none
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("00:00:00"));
        QCOMPARE(catat.Watchdog.interval(), 1000);
        QVERIFY(catat.Watchdog.isActive());

        catat.show();
        typeText(&catat, QStringLiteral("0aaa"));
        pressKey(&catat, Qt::Key_Return);
        pressKey(&catat, Qt::Key_Insert);
        typeText(&catat, QStringLiteral("yc"));
        QTest::keyPress(keyTarget(&catat), Qt::Key_Escape);
        QVERIFY2(catat.isVisible(), "Esc acts on its release");
        QCOMPARE(catat.Callsign->text(), QStringLiteral("yc"));
        QTest::keyRelease(keyTarget(&catat), Qt::Key_Escape);
        QVERIFY(!catat.isVisible());
        // what was taken stays
        QCOMPARE(data.NewStations.count(), 1);
    }
    StationEntry again(data, clock);
    // each opening starts empty
    QCOMPARE(data.NewStations.count(), 0);
}

void DialogsTest::catatShowsTheBeginningOfLongTexts()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    data.database->exec(R"sql(
INSERT INTO Daerah VALUES ('DIY', 'Daerah Istimewa Yogyakarta');
INSERT INTO Lokal VALUES ('DIY', 'GKD', 'Kabupaten Gunungkidul');
INSERT INTO Anggota VALUES ('YH9GKD', 'Raden Mas Bambang Sulistyo Wicaksono', 'L', 'DIY', 'GKD', '', 0, 0);
)sql");
    typeText(&catat, QStringLiteral("gkd"));
    pressKey(&catat, Qt::Key_Return);
    for (QLineEdit* box : {catat.Nama, catat.VELTU}) {
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width()); // longer than its box
        QCOMPARE(box->cursorPosition(), 0);
        catat.grab(); // lays the text out as it is shown
        QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 5, qPrintable(box->text()));
    }
    QVERIFY(catat.VELTU->text().startsWith(QStringLiteral("Daerah Istimewa")));
}

void DialogsTest::catatHotSpotsTakeAndClose()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    typeText(&catat, QStringLiteral("YG5TNL"));
    pressKey(&catat, Qt::Key_Return);
    QTest::mouseClick(hotSpot(&catat, 0), Qt::LeftButton);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(beeps, 1);
    QTest::mouseClick(hotSpot(&catat, 0), Qt::LeftButton);
    // nothing shown, nothing taken, no beep
    QCOMPARE(beeps, 1);
    QTest::mouseClick(hotSpot(&catat, 1), Qt::LeftButton);
    QVERIFY(!catat.isVisible());
}

void DialogsTest::simpanPresetIsReplacedByTyping()
{
    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA", "OM Andi", 42));
    data.PileUp.append(pileUpStation("YZ9NEW", "", 1));
    data.QSOList.append(pileUpStation("YD2'Q"));
    data.QSOList.append(pileUpStation("YE3%X"));
    FixedClock clock(kOpened);
    {
        Saving saving(data, clock);
        Simpan simpan(nullptr, saving);
        simpan.show();
        QCOMPARE(simpan.RST->text(), QStringLiteral("59+"));
        QCOMPARE(simpan.RST->selectedText(), QStringLiteral("59+"));
        QCOMPARE(simpan.Urutan->text(), QStringLiteral("3"));
        QCOMPARE(simpan.Total->text(), QStringLiteral("42"));
        QCOMPARE(simpan.Waktu->text(), QStringLiteral("05 November 2001 19:30:00"));
        QCOMPARE(simpan.Callsign->text(), QStringLiteral("YB0AAA"));
        QCOMPARE(simpan.Nama->text(), QStringLiteral("OM Andi"));
        QCOMPARE(simpan.VELTU->text(), QStringLiteral("DKI Jakarta, Jakarta Selatan"));
        clock.advanceSeconds(61);
        simpan.WatcherTimer();
        QCOMPARE(simpan.Waktu->text(), QStringLiteral("05 November 2001 19:31:01"));

        typeText(&simpan, QStringLiteral("5"));
        typeText(&simpan, QStringLiteral("7"));
        QCOMPARE(simpan.RST->text(), QStringLiteral("57"));
        QTest::keyPress(keyTarget(&simpan), Qt::Key_Return);
        // Enter never reaches the box
        QCOMPARE(simpan.RST->text(), QStringLiteral("57"));
        // the save happens on the release
        QCOMPARE(countOf(*data.database, "Proses"), 0);
        clock.advanceSeconds(1);
        QTest::keyRelease(keyTarget(&simpan), Qt::Key_Return);
        QVERIFY(!simpan.isVisible());
    }
    db::QueryRecordset p(*data.database, "SELECT * FROM Proses");
    QCOMPARE(qs(p.text("Callsign")), QStringLiteral("YB0AAA"));
    QCOMPARE(qs(p.text("RST")), QStringLiteral("57"));
    QCOMPARE(qs(p.text("Waktu")), QStringLiteral("2001-11-05 19:31:02"));
    QCOMPARE(qs(data.LastRST), QStringLiteral("57"));
    QCOMPARE(data.QSOList.count(), 3);
    QCOMPARE(data.PileUp.count(), 1);

    // The next one offers 57; at most three characters; an emptied box saves an empty RST
    // and adds the placeholder member.
    Saving nextSaving(data, clock);
    Simpan next(nullptr, nextSaving);
    next.show();
    QCOMPARE(next.RST->selectedText(), QStringLiteral("57"));
    typeText(&next, QStringLiteral("5999"));
    QCOMPARE(next.RST->text(), QStringLiteral("599"));
    pressKey(&next, Qt::Key_Backspace);
    pressKey(&next, Qt::Key_Backspace);
    pressKey(&next, Qt::Key_Backspace);
    pressKey(&next, Qt::Key_Return);
    QVERIFY(!next.isVisible());
    QCOMPARE(qs(data.LastRST), QString());
    QCOMPARE(countOf(*data.database, "Proses WHERE RST = ''"), 1);
    QCOMPARE(countOf(*data.database, "Anggota WHERE Nama = '<YZ9NEW>'"), 1);
    QCOMPARE(data.PileUp.count(), 0);
    QCOMPARE(data.Selected, std::int16_t{1});
}

void DialogsTest::simpanEscWritesNothing()
{
    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA"));
    FixedClock clock(kOpened);
    {
        Saving saving(data, clock);
        Simpan simpan(nullptr, saving);
        simpan.show();
        typeText(&simpan, QStringLiteral("44"));
        pressKey(&simpan, Qt::Key_Escape);
        QVERIFY(!simpan.isVisible());
    }
    QCOMPARE(countOf(*data.database, "Proses"), 0);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);
    QCOMPARE(qs(data.LastRST), QStringLiteral("59+"));
}

void DialogsTest::batalEnterConfirmsEscKeeps()
{
    RollCallData data = rosterData();
    for (const char* c : {"YB0AAA", "YC0AAA", "YD2'Q"})
        data.PileUp.append(pileUpStation(c, std::string("Nama ") + c));
    data.Selected = 2;
    {
        Batal batal(nullptr, data.PileUp[data.Selected]);
        batal.show();
        QCOMPARE(batal.Callsign->text(), QStringLiteral("YC0AAA"));
        QCOMPARE(batal.Nama->text(), QStringLiteral("Nama YC0AAA"));
        QCOMPARE(batal.VELTU->text(), QStringLiteral("DKI Jakarta, Jakarta Selatan"));
        pressKey(&batal, Qt::Key_Escape);
        QVERIFY(!batal.isVisible());
        QVERIFY(!batal.confirmed());
    }
    {
        Batal batal(nullptr, data.PileUp[data.Selected]);
        batal.show();
        pressKey(&batal, Qt::Key_Return);
        QVERIFY(!batal.isVisible());
        QVERIFY(batal.confirmed());
    }
    // The console removes the station; the dialog itself changes nothing.
    QCOMPARE(data.PileUp.count(), 3);
    QCOMPARE(data.Selected, std::int16_t{2});
    QCOMPARE(countOf(*data.database, "Proses"), 0);
}

void DialogsTest::akhiriKeys_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("mods");
    QTest::addColumn<int>("choice"); // -1: nothing happens

    QTest::newRow("l") << "l" << int(Qt::Key_L) << 0 << 0;
    QTest::newRow("L with Shift") << "L" << int(Qt::Key_L) << int(Qt::ShiftModifier) << 0;
    QTest::newRow("l with Ctrl") << "" << int(Qt::Key_L) << int(Qt::ControlModifier) << 0;
    QTest::newRow("b") << "b" << int(Qt::Key_B) << 0 << 1;
    QTest::newRow("B with Alt") << "B" << int(Qt::Key_B) << int(Qt::AltModifier) << 1;
    QTest::newRow("Enter") << "\r" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("t") << "t" << int(Qt::Key_T) << 0 << 2;
    QTest::newRow("T") << "T" << int(Qt::Key_T) << int(Qt::ShiftModifier) << 2;
    QTest::newRow("Esc") << "" << int(Qt::Key_Escape) << 0 << 2;
    QTest::newRow("x") << "x" << int(Qt::Key_X) << 0 << -1;
    QTest::newRow("Space") << " " << int(Qt::Key_Space) << 0 << -1;
}

void DialogsTest::akhiriKeys()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, choice);

    RollCallData data = rosterData();
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    Akhiri akhiri(nullptr, closing);
    akhiri.show();

    bool prosesShown = false;
    KeyScript script(&akhiri);
    script.on(QStringLiteral("Proses"), [&](QWidget* w) {
        prosesShown = true;
        // Proses has no way out but the closing; the test leaves it here.
        static_cast<QDialog*>(w)->done(0);
    });
    script.start();

    const auto m = Qt::KeyboardModifiers(mods);
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(&akhiri, &press);
    QApplication::sendEvent(&akhiri, &release);

    QCOMPARE(akhiri.isVisible(), choice == -1);
    QCOMPARE(prosesShown, choice == 0);
    QCOMPARE(ended, choice == 1 ? 1 : 0);
    QCOMPARE(countOf(*data.database, "Proses"), 1);
}

void DialogsTest::closeRequest_data()
{
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("closes");
    // A close request does what the dialog's closing key without action does.
    QTest::newRow("Catat as Esc") << "Catat" << true;
    QTest::newRow("Simpan as Esc") << "Simpan" << true;
    QTest::newRow("Batal as Esc") << "Batal" << true;
    QTest::newRow("Akhiri as Esc, back to the console") << "Akhiri" << true;
    QTest::newRow("Proses has no way out") << "Proses" << false;
}

void DialogsTest::closeRequest()
{
    QFETCH(QString, dialog);
    QFETCH(bool, closes);

    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA"));
    addContact(data, "YC0AAA", "2001-11-05 19:30:00", "59");
    FixedClock clock(kOpened);
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    StationEntry entry(data, clock);
    Saving saving(data, clock);
    std::unique_ptr<SkinnedForm> form;
    Batal* batal = nullptr;
    if (dialog == "Catat") {
        form = std::make_unique<Catat>(nullptr, entry);
    } else if (dialog == "Simpan") {
        form = std::make_unique<Simpan>(nullptr, saving);
    } else if (dialog == "Batal") {
        auto b = std::make_unique<Batal>(nullptr, data.PileUp[1]);
        batal = b.get();
        form = std::move(b);
    } else if (dialog == "Akhiri") {
        form = std::make_unique<Akhiri>(nullptr, closing);
    } else {
        form = std::make_unique<Proses>(nullptr, closing);
    }
    form->show();
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    form->windowHandle()->close();

    QCOMPARE(form->isVisible(), !closes);
    QCOMPARE(ended, 0);
    QVERIFY(!batal || !batal->confirmed());
    QCOMPARE(data.NewStations.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(qs(data.LastRST), QStringLiteral("59+"));
    QCOMPARE(countOf(*data.database, "Proses"), 1);
    QCOMPARE(countOf(*data.database, "Kegiatan"), 0);
}

void DialogsTest::prosesConfirmsBothOperatorsAndCloses()
{
    RollCallData data = rosterData();
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    addContact(data, "YC0AAA", "2001-11-05 19:31:00", "57");
    addContact(data, "YD2'Q", "2001-11-05 19:32:00", "");
    addContact(data, "YE3%X", "2001-11-05 19:33:00", "5");
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    Proses proses(nullptr, closing);
    QStringList messages;
    proses.message = [&](const std::string& m) { messages << qs(m); };
    struct Shown {
        float twips;
        int px;
        bool visible;
    };
    std::vector<Shown> bar;
    QImage midway;
    proses.afterContact = [&](int i, int) {
        bar.push_back({proses.Bar->widthTwips(), proses.Bar->width(), proses.Bar->isVisible()});
        if (i == 2) {
            midway = proses.grab().toImage();
            // Run on a real display, the closing stops here for a look at the screen.
            const QString shots = qEnvironmentVariable("ENTRI_DIALOGS_SHOTS");
            if (!shots.isEmpty())
                QProcess::execute(QStringLiteral("import"), {"-window", "root", shots + "/proses-bar.png"});
        }
    };
    proses.show();
    QVERIFY(QTest::qWaitForWindowExposed(&proses));

    // No way out: Esc does nothing (a close request neither: see closeRequest).
    pressKey(&proses, Qt::Key_Escape);
    QVERIFY(proses.isVisible());

    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(messages, QStringList{QString::fromUtf8(kOperatorEmpty)});
    typeText(&proses, QStringLiteral("yz9zzz"));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(messages.size(), 2);
    QCOMPARE(messages[1], QString::fromUtf8(kOperatorUnknown));
    // kept for correction
    QCOMPARE(proses.Box[0]->text(), QStringLiteral("yz9zzz"));
    QVERIFY(proses.Box[1]->isHidden());

    proses.Box[0]->clear();
    typeText(&proses, QStringLiteral("yb0aaa"));
    pressKey(&proses, Qt::Key_Return);
    QVERIFY(proses.Box[0]->isHidden());
    QCOMPARE(proses.Box[0]->text(), QStringLiteral("YB0AAA"));
    QCOMPARE(proses.Result[0]->text(), QStringLiteral("YB0AAA, Andi"));
    QVERIFY(!proses.Box[1]->isHidden());
    QCOMPARE(proses.focusWidget(), proses.Box[1]);

    typeText(&proses, QStringLiteral("   "));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(messages.size(), 3);
    // blanks are looked up as typed
    QCOMPARE(messages[2], QString::fromUtf8(kOperatorUnknown));
    proses.Box[1]->clear();
    QCOMPARE(ended, 0);

    typeText(&proses, QStringLiteral("YC0AAA"));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(ended, 1);
    QCOMPARE(messages.size(), 3);
    QCOMPARE(proses.Result[1]->text(), QStringLiteral("YC0AAA, Rina "));
    QVERIFY(proses.Box[1]->isHidden());

    QCOMPARE(bar.size(), std::size_t{4});
    const float twips[] = {1046.25f, 2092.5f, 3138.75f, 4185.0f};
    const int px[] = {70, 140, 209, 279};
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(bar[i].twips, twips[i]);
        QCOMPARE(bar[i].px, px[i]);
        QVERIFY(bar[i].visible);
    }
    // Invert mode: the white trough turns black under the bar and stays white beyond it.
    QCOMPARE(midway.pixelColor(100 + 70, 179), QColor(Qt::black));
    QCOMPARE(midway.pixelColor(100 + 200, 179), QColor(Qt::white));

    db::QueryRecordset k(*data.database, "SELECT * FROM Kegiatan");
    QCOMPARE(qs(k.text("OperatorRollCall")), QStringLiteral("YB0AAA"));
    QCOMPARE(qs(k.text("OperatorKomputer")), QStringLiteral("YC0AAA"));
    QCOMPARE(k.number("Total"), 4);
    QCOMPARE(countOf(*data.database, "Log"), 4);
    QCOMPARE(countOf(*data.database, "Proses"), 0);
}

void DialogsTest::failedWritesEndWithAMessage()
{
    RollCallData data = rosterData();
    data.database->exec("CREATE TRIGGER full BEFORE INSERT ON Proses BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"
                        "CREATE TRIGGER locked BEFORE INSERT ON Log BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
    data.PileUp.append(pileUpStation("YZ9NEW"));
    FixedClock clock(kOpened);
    QStringList fatal;

    Saving saving(data, clock);
    Simpan simpan(nullptr, saving);
    simpan.fatal = [&](const std::string& m) { fatal << qs(m); };
    simpan.show();
    pressKey(&simpan, Qt::Key_Return);
    QCOMPARE(fatal.size(), 1);
    QVERIFY2(fatal[0].contains("YZ9NEW") && fatal[0].contains("tidak tersimpan") && fatal[0].contains("disk I/O error"),
             qPrintable(fatal[0]));
    QCOMPARE(countOf(*data.database, "Anggota WHERE Callsign = 'YZ9NEW'"), 0);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);

    data.database->exec("DROP TRIGGER full; INSERT INTO Proses VALUES ('YB0AAA', '2001-11-05 19:30:00', '59')");
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    Proses proses(nullptr, closing);
    proses.fatal = [&](const std::string& m) { fatal << qs(m); };
    proses.show();
    typeText(&proses, QStringLiteral("YB0AAA"));
    pressKey(&proses, Qt::Key_Return);
    typeText(&proses, QStringLiteral("YB0AAA"));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(fatal.size(), 2);
    QVERIFY2(fatal[1].contains("tidak dapat ditutup") && fatal[1].contains("database is locked"), qPrintable(fatal[1]));
    QCOMPARE(ended, 0);
    QCOMPARE(countOf(*data.database, "Kegiatan"), 0);
    QCOMPARE(countOf(*data.database, "Proses"), 1);
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
