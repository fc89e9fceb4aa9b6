// Station entry driven by real key events, offscreen: the look-up, taking a station from each
// box, the clock, the hot spots and long texts.

#include "Catat.h"
#include "DialogFixture.h"
#include "KeyScript.h"
#include "RollCallFixture.h"
#include "StationEntry.h"

#include <QtTest>

using namespace entri;

namespace {

// Station entry shown over the roster, counting the beeps of the stations it takes.
struct ShownCatat {
    // The beep hook is set before showing, so every take is counted.
    ShownCatat()
    {
        catat.beep = [this] { ++beeps; };
        catat.show();
    }
    // Members are built in this order, each after what it refers to; the structured bindings in
    // the tests unpack all five in the same order.
    RollCallData data = rosterData();
    FixedClock clock{kOpened};
    StationEntry entry{data, clock};
    Catat catat{nullptr, entry};
    int beeps = 0;
};

} // namespace

class CatatTest : public QObject {
    Q_OBJECT
private slots:
    void catatLooksUpAndTakes();
    void catatTakesFromEveryBox_data();
    void catatTakesFromEveryBox();
    void catatClockAndEscOnRelease();
    void catatTellsAMemberItCannotShowOnTheEntersRelease();
    void catatShowsTheBeginningOfLongTexts();
    void catatHotSpotsTakeAndClose();
};

void CatatTest::catatTellsAMemberItCannotShowOnTheEntersRelease()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    // The ninth Anggota row, with a callsign that is not valid UTF-8.
    data.database->exec("INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) "
                        "VALUES (CAST(X'594230FF5157' AS TEXT), 'Windows', 'L', 'JKT', 'JSL', '', 0, 0)");
    QStringList told;
    catat.message = [&](const std::string& m) { told << QString::fromStdString(m); };

    typeText(&catat, QStringLiteral("qw"));
    QTest::keyPress(keyTarget(&catat), Qt::Key_Return);
    // The press alone must not show the message.
    QVERIFY2(told.isEmpty(), "a message shown on the press would close at the release");
    QTest::keyRelease(keyTarget(&catat), Qt::Key_Return);
    QCOMPARE(told.size(), 1);
    QVERIFY2(told[0].contains(QStringLiteral("kolom Callsign, record ke-9")), qPrintable(told[0]));
    // Shown upper-cased with nothing selected, so the Insert below has nothing to take.
    QCOMPARE(catat.Callsign->text(), QStringLiteral("QW"));
    QVERIFY(!catat.Callsign->hasSelectedText());
    QCOMPARE(catat.Nama->text(), QString());
    pressKey(&catat, Qt::Key_Insert);
    // Nothing is taken and there is no beep.
    QCOMPARE(entry.count(), 0);
    QCOMPARE(beeps, 0);
}

void CatatTest::catatLooksUpAndTakes()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;

    // Return on an empty box looks nothing up and leaves the box empty.
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->text(), QString());
    typeText(&catat, QStringLiteral("   "));
    pressKey(&catat, Qt::Key_Return);
    // a blank box is not looked up
    QCOMPARE(catat.Callsign->text(), QStringLiteral("   "));
    catat.Callsign->clear();

    typeText(&catat, QStringLiteral("c0aaa"));
    pressKey(&catat, Qt::Key_Return);
    // A found member replaces the typed text with its whole callsign and selects it; Insert takes
    // that selection.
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

    // Insert takes the selected station: Total is YB0AAA's 41 plus one, Angka counts the list, all
    // three boxes are cleared and a beep sounds.
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(QString::fromStdString(data.NewStations[1].Callsign), QStringLiteral("YB0AAA"));
    QCOMPARE(data.NewStations[1].Total, std::int16_t{42});
    QCOMPARE(catat.Angka->text(), QStringLiteral("1"));
    QVERIFY(catat.Callsign->text().isEmpty() && catat.Nama->text().isEmpty() && catat.VELTU->text().isEmpty());
    QCOMPARE(beeps, 1);

    // A failed look-up: upper case, no blank, caret at the end, nothing to take.
    typeText(&catat, QStringLiteral("0aaa "));
    pressKey(&catat, Qt::Key_Return);
    QCOMPARE(catat.Callsign->text(), QStringLiteral("0AAA"));
    QVERIFY(!catat.Callsign->hasSelectedText());
    // The caret sits after the four characters of 0AAA.
    QCOMPARE(catat.Callsign->cursorPosition(), 4);
    QVERIFY(catat.Nama->text().isEmpty() && catat.VELTU->text().isEmpty());
    // With nothing selected, Insert takes nothing, leaves the text in place and does not beep.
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
    // Three taken so far: YB0AAA, YE3%X and YD2'Q.
    QCOMPARE(catat.Angka->text(), QStringLiteral("3"));

    // A hand-made selection of an unknown callsign is taken as shown.
    typeText(&catat, QStringLiteral("yz9new"));
    pressKey(&catat, Qt::Key_Return);
    // Shift+Home selects the whole upper-cased YZ9NEW, from the caret at its end back to its
    // start.
    pressKey(&catat, Qt::Key_Home, Qt::ShiftModifier);
    pressKey(&catat, Qt::Key_Insert);
    QCOMPARE(data.NewStations.count(), 4);
    QCOMPARE(QString::fromStdString(data.NewStations[4].Callsign), QStringLiteral("YZ9NEW"));
    QCOMPARE(QString::fromStdString(data.NewStations[4].Nama), QString());
    // Taking a station does not close the dialog.
    QVERIFY(catat.isVisible());
}

// Tab moves from Callsign to Nama, to VELTU and back to Callsign. The taken column is what
// Callsign should have selected after the tabs, and it is empty when the look-up failed.
void CatatTest::catatTakesFromEveryBox_data()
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

void CatatTest::catatTakesFromEveryBox()
{
    QFETCH(QString, typed);
    QFETCH(int, tabs);
    QFETCH(QString, focus);
    QFETCH(QString, taken);
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    // The window must be active for focusWidget to name the box that has focus.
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
    // Tabbing away and back keeps the look-up's selection in Callsign.
    QCOMPARE(catat.Callsign->selectedText(), taken);

    pressKey(&catat, Qt::Key_Insert);
    if (taken.isEmpty()) {
        QCOMPARE(data.NewStations.count(), 0);
    } else {
        QCOMPARE(data.NewStations.count(), 1);
        QCOMPARE(QString::fromStdString(data.NewStations[1].Callsign), taken);
        // The name comes from the look-up, whichever box had focus when Insert was pressed.
        QCOMPARE(QString::fromStdString(data.NewStations[1].Nama), QStringLiteral("YL Rina"));
        // Whichever box the take came from, the next callsign typed is not lost.
        QCOMPARE(QApplication::focusWidget(), catat.Callsign);
        typeText(&catat, QStringLiteral("0aaa"));
        pressKey(&catat, Qt::Key_Return);
        QCOMPARE(catat.Callsign->selectedText(), QStringLiteral("YB0AAA"));
    }
}

void CatatTest::catatClockAndEscOnRelease()
{
    // No ShownCatat here: the entry and dialog live in a block, so a new StationEntry can be built
    // on the same data after they are gone.
    RollCallData data = rosterData();
    FixedClock clock(kOpened);
    {
        StationEntry entry(data, clock);
        Catat catat(nullptr, entry);
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("00:00:00"));
        // 3725 seconds are 1 hour, 2 minutes and 5 seconds.
        clock.advanceSeconds(3725);
        catat.WatchdogTimer();
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("01:02:05"));
        // This brings the total to 86400 seconds, one whole day.
        clock.advanceSeconds(86400 - 3725);
        catat.WatchdogTimer();
        // a whole day shows as none
        QCOMPARE(catat.Elapsed->text(), QStringLiteral("00:00:00"));
        // The watchdog ticks every 1000 ms and is already running before the dialog is shown.
        QCOMPARE(catat.Watchdog.interval(), 1000);
        QVERIFY(catat.Watchdog.isActive());

        catat.show();
        typeText(&catat, QStringLiteral("0aaa"));
        pressKey(&catat, Qt::Key_Return);
        pressKey(&catat, Qt::Key_Insert);
        typeText(&catat, QStringLiteral("yc"));
        // Escape on its press leaves the dialog open and the typed text in place.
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

void CatatTest::catatShowsTheBeginningOfLongTexts()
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
        // The text is wider than its box, so which part shows depends on scrolling.
        QVERIFY(box->fontMetrics().horizontalAdvance(box->text()) > box->width()); // longer than its box
        QCOMPARE(box->cursorPosition(), 0);
        catat.grab(); // lays the text out as it is shown
        // A caret rectangle near the left edge means the box shows the start of the text, not its
        // end.
        QVERIFY2(box->inputMethodQuery(Qt::ImCursorRectangle).toRect().left() < 5, qPrintable(box->text()));
    }
    QVERIFY(catat.VELTU->text().startsWith(QStringLiteral("Daerah Istimewa")));
}

void CatatTest::catatHotSpotsTakeAndClose()
{
    ShownCatat shown;
    auto& [data, clock, entry, catat, beeps] = shown;
    // YG5TNL has no Lokal, yet it is still found and can be taken.
    typeText(&catat, QStringLiteral("YG5TNL"));
    pressKey(&catat, Qt::Key_Return);
    // The first hot spot takes the shown station, as Insert does.
    QTest::mouseClick(hotSpot(&catat, 0), Qt::LeftButton);
    QCOMPARE(data.NewStations.count(), 1);
    QCOMPARE(beeps, 1);
    // The boxes were cleared by the take, so this click finds nothing to take.
    QTest::mouseClick(hotSpot(&catat, 0), Qt::LeftButton);
    // nothing shown, nothing taken, no beep
    QCOMPARE(beeps, 1);
    // The second hot spot closes the dialog.
    QTest::mouseClick(hotSpot(&catat, 1), Qt::LeftButton);
    QVERIFY(!catat.isVisible());
}

QTEST_MAIN(CatatTest)
#include "CatatTest.moc"
