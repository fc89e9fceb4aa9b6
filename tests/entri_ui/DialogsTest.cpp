// The dialogs driven by real key events, offscreen: what every dialog shares (its size, caption
// and controls, the desktop's close request, a failed write) and saving, removing and closing.
// Station entry has its own test.

#include "Akhiri.h"
#include "Batal.h"
#include "Catat.h"
#include "Closing.h"
#include "DateTime.h"
#include "DialogFixture.h"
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

// Each private slot is one Qt Test case, and each _data slot feeds rows to the slot of the same
// name without the suffix.
class DialogsTest : public QObject {
    Q_OBJECT
private slots:
    void formsHaveTheirSizesCaptionsAndControls();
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
    // PileUp is indexed from 1 in these tests: the station appended here is PileUp[1], the one
    // Batal shows below, and count() reports only the appended stations.
    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA"));
    FixedClock clock(kOpened);
    // The end callback does nothing here because this case compares layout only, not what any
    // choice does.
    Closing closing(data, [] {});
    StationEntry entry(data, clock);
    Saving saving(data, clock);

    // Sizes and rectangles are compared exactly in pixels, so any change to a form's layout must
    // be matched here. The Catat checks also pin the callsign box as the only editable field and
    // as the starting focus.
    Catat catat(nullptr, entry);
    QCOMPARE(catat.size(), QSize(400, 275));
    QCOMPARE(catat.windowTitle(), QStringLiteral("Catat Stasiun Pile Up"));
    QCOMPARE(catat.Callsign->geometry(), QRect(104, 99, 273, 18));
    QCOMPARE(catat.VELTU->geometry(), QRect(104, 147, 273, 18));
    QVERIFY(catat.Nama->isReadOnly() && catat.VELTU->isReadOnly() && !catat.Callsign->isReadOnly());
    QCOMPARE(catat.Angka->geometry(), QRect(24, 208, 49, 25));
    // Angka starts at 0 on a fresh entry. In RollCallTest it reads 3 after three takes.
    QCOMPARE(catat.Angka->text(), QStringLiteral("0"));
    // hotSpot picks the child HotSpot whose index() matches, so each form's clickable area is
    // pinned by its index.
    QCOMPARE(hotSpot(&catat, 0)->geometry(), QRect(280, 192, 97, 69));
    QCOMPARE(catat.focusWidget(), catat.Callsign);

    Simpan simpan(nullptr, saving);
    QCOMPARE(simpan.size(), QSize(400, 325));
    QCOMPARE(simpan.windowTitle(), QStringLiteral("Simpan Stasiun"));
    QCOMPARE(simpan.RST->geometry(), QRect(32, 260, 49, 37));
    // The limit of three is what makes simpanPresetIsReplacedByTyping keep only "599" of a typed
    // "5999".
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
    // The bar starts with zero width at x 100, y 174. It stays hidden along with Box[1], so only
    // the first operator box is shown and focused until the first operator is accepted.
    QCOMPARE(proses.Bar->geometry(), QRect(100, 174, 0, 10));
    QVERIFY(proses.Box[1]->isHidden() && proses.Bar->isHidden() && !proses.Box[0]->isHidden());
    QCOMPARE(proses.focusWidget(), proses.Box[0]);
}

void DialogsTest::simpanPresetIsReplacedByTyping()
{
    // YB0AAA waits with a name and a total of 42, and YZ9NEW waits with no name. The two QSOList
    // entries carry a quote and a percent sign, and they make this save the third, as Urutan
    // shows.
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
        // The last RST, which simpanEscWritesNothing shows to be 59+, is offered fully selected.
        // The first typed digit therefore replaces it instead of appending to it.
        QCOMPARE(simpan.RST->text(), QStringLiteral("59+"));
        QCOMPARE(simpan.RST->selectedText(), QStringLiteral("59+"));
        QCOMPARE(simpan.Urutan->text(), QStringLiteral("3"));
        QCOMPARE(simpan.Total->text(), QStringLiteral("42"));
        QCOMPARE(simpan.Waktu->text(), QStringLiteral("05 November 2001 19:30:00"));
        QCOMPARE(simpan.Callsign->text(), QStringLiteral("YB0AAA"));
        QCOMPARE(simpan.Nama->text(), QStringLiteral("OM Andi"));
        QCOMPARE(simpan.VELTU->text(), QStringLiteral("DKI Jakarta, Jakarta Selatan"));
        // Advancing the fixed clock and calling WatcherTimer by hand refreshes the shown time:
        // 19:30:00 plus 61 s gives 19:31:01.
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
        // Adding one more second before the release matters: the saved Waktu of 19:31:02 proves
        // the time is read when Enter comes up, not when the dialog opened or when the key went
        // down.
        clock.advanceSeconds(1);
        QTest::keyRelease(keyTarget(&simpan), Qt::Key_Return);
        QVERIFY(!simpan.isVisible());
    }
    // This is read after the dialog's scope has ended. One Proses row holds the callsign, the
    // typed RST and the release time.
    db::QueryRecordset p(*data.database, "SELECT * FROM Proses");
    QCOMPARE(QString::fromStdString(p.text("Callsign")), QStringLiteral("YB0AAA"));
    QCOMPARE(QString::fromStdString(p.text("RST")), QStringLiteral("57"));
    QCOMPARE(QString::fromStdString(p.text("Waktu")), QStringLiteral("2001-11-05 19:31:02"));
    QCOMPARE(QString::fromStdString(data.LastRST), QStringLiteral("57"));
    // The saved station moves from the pile-up to the contact list: QSOList grows from 2 to 3, and
    // only YZ9NEW is left waiting.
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
    // A single pressKey call is enough here to save and hide the dialog, unlike the separate press
    // and release used above.
    pressKey(&next, Qt::Key_Return);
    QVERIFY(!next.isVisible());
    QCOMPARE(QString::fromStdString(data.LastRST), QString());
    QCOMPARE(countOf(*data.database, "Proses WHERE RST = ''"), 1);
    QCOMPARE(countOf(*data.database, "Anggota WHERE Nama = '<YZ9NEW>'"), 1);
    QCOMPARE(data.PileUp.count(), 0);
    // With the pile-up empty, Selected is 1.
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
        // Esc discards both the save and the typed 44, so LastRST keeps 59+ and the station keeps
        // waiting.
        pressKey(&simpan, Qt::Key_Escape);
        QVERIFY(!simpan.isVisible());
    }
    QCOMPARE(countOf(*data.database, "Proses"), 0);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);
    QCOMPARE(QString::fromStdString(data.LastRST), QStringLiteral("59+"));
}

void DialogsTest::batalEnterConfirmsEscKeeps()
{
    RollCallData data = rosterData();
    // Each station is named after its callsign. Selected 2 picks the second one appended, YC0AAA,
    // as the field checks below confirm.
    for (const char* c : {"YB0AAA", "YC0AAA", "YD2'Q"})
        data.PileUp.append(pileUpStation(c, std::string("Nama ") + c));
    data.Selected = 2;
    {
        // Batal gets only the station, so its choice is reported through confirmed(). A fresh
        // dialog is built for each key tried.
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

    // choice encodes what akhiriKeys checks: 0 opens Proses, 1 ends the program, 2 closes back to
    // the console with neither, and -1 leaves Akhiri open.
    QTest::newRow("l") << "l" << int(Qt::Key_L) << 0 << 0;
    QTest::newRow("L with Shift") << "L" << int(Qt::Key_L) << int(Qt::ShiftModifier) << 0;
    // Ctrl+L has no text yet still chooses 0, and Alt+B and Shift+T choose like their plain
    // letters. In these rows the choice follows the key code whatever the modifiers.
    QTest::newRow("l with Ctrl") << "" << int(Qt::Key_L) << int(Qt::ControlModifier) << 0;
    QTest::newRow("b") << "b" << int(Qt::Key_B) << 0 << 1;
    QTest::newRow("B with Alt") << "B" << int(Qt::Key_B) << int(Qt::AltModifier) << 1;
    QTest::newRow("Enter") << "\r" << int(Qt::Key_Return) << 0 << 1;
    QTest::newRow("t") << "t" << int(Qt::Key_T) << 0 << 2;
    QTest::newRow("T") << "T" << int(Qt::Key_T) << int(Qt::ShiftModifier) << 2;
    QTest::newRow("Esc") << "" << int(Qt::Key_Escape) << 0 << 2;
    QTest::newRow("x") << "x" << int(Qt::Key_X) << 0 << -1;
    QTest::newRow("Space") << " " << int(Qt::Key_Space) << 0 << -1;
    QTest::newRow("F4, whose code is a small s") << "" << int(Qt::Key_F4) << 0 << -1;
    QTest::newRow("s") << "s" << int(Qt::Key_S) << 0 << -1;
}

void DialogsTest::akhiriKeys()
{
    QFETCH(QString, text);
    QFETCH(int, key);
    QFETCH(int, mods);
    QFETCH(int, choice);

    RollCallData data = rosterData();
    // One saved contact sits in Proses. The last check shows that no choice, not even ending,
    // removes it.
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    int ended = 0;
    // ended counts calls of the end callback. Choice 1 must call it exactly once, and the other
    // rows never.
    Closing closing(data, [&] { ++ended; });
    Akhiri akhiri(nullptr, closing);
    akhiri.show();

    bool prosesShown = false;
    // The script runs its step when a window titled Proses appears. start() arms it before any key
    // is sent.
    KeyScript script(&akhiri);
    script.on(QStringLiteral("Proses"), [&](QWidget* w) {
        prosesShown = true;
        // Proses has no way out but the closing; the test leaves it here.
        static_cast<QDialog*>(w)->done(0);
    });
    script.start();

    const auto m = Qt::KeyboardModifiers(mods);
    // Both events are built by hand and sent directly, so each row sets the event text itself. An
    // empty text with Ctrl, or for Esc, is part of what is tested.
    QKeyEvent press(QEvent::KeyPress, key, m, text);
    QKeyEvent release(QEvent::KeyRelease, key, m, text);
    QApplication::sendEvent(&akhiri, &press);
    QApplication::sendEvent(&akhiri, &release);

    // Akhiri stays visible only for -1. Proses appears only for 0, and the end callback runs only
    // for 1.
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

    // The setup gives every dialog something to lose: one waiting station, one saved contact and
    // the 59+ last RST. All of them are checked unchanged after the close request.
    RollCallData data = rosterData();
    data.PileUp.append(pileUpStation("YB0AAA"));
    addContact(data, "YC0AAA", "2001-11-05 19:30:00", "59");
    FixedClock clock(kOpened);
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    StationEntry entry(data, clock);
    Saving saving(data, clock);
    // The dialog is held through the SkinnedForm base so one code path shows and closes any of the
    // five. batal keeps a typed pointer for the confirmed() check and stays null for the other
    // dialogs.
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
    // The window must be exposed so that windowHandle() gives a shown native window to receive the
    // close request.
    QVERIFY(QTest::qWaitForWindowExposed(form.get()));
    // Closing through the QWindow delivers the request as the desktop would, rather than calling
    // the widget's own close().
    form->windowHandle()->close();

    QCOMPARE(form->isVisible(), !closes);
    // Whatever the dialog, the request ends nothing, confirms nothing and writes nothing: Kegiatan
    // stays empty and the one Proses contact stays.
    QCOMPARE(ended, 0);
    QVERIFY(!batal || !batal->confirmed());
    QCOMPARE(data.NewStations.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(QString::fromStdString(data.LastRST), QStringLiteral("59+"));
    QCOMPARE(countOf(*data.database, "Proses"), 1);
    QCOMPARE(countOf(*data.database, "Kegiatan"), 0);
}

void DialogsTest::prosesConfirmsBothOperatorsAndCloses()
{
    RollCallData data = rosterData();
    // Four contacts, including the quote, the percent sign and an empty RST, so the closing must
    // write four Log rows and a Total of 4.
    addContact(data, "YB0AAA", "2001-11-05 19:30:00", "59");
    addContact(data, "YC0AAA", "2001-11-05 19:31:00", "57");
    addContact(data, "YD2'Q", "2001-11-05 19:32:00", "");
    addContact(data, "YE3%X", "2001-11-05 19:33:00", "5");
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    Proses proses(nullptr, closing);
    QStringList messages;
    // message receives each refusal as text before the dialog is shown. The test gathers these
    // texts to count them.
    proses.message = [&](const std::string& m) { messages << QString::fromStdString(m); };
    struct Shown {
        float twips;
        int px;
        bool visible;
    };
    std::vector<Shown> bar;
    QImage midway;
    // afterContact runs once per contact of the closing, so bar keeps one sample per contact: the
    // width in twips, the width in pixels, and whether the bar is visible.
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

    // Enter on the empty first box gives the empty-operator text. A callsign no one has gives the
    // unknown text and stays in the box.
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
    // A known callsign typed in small letters is accepted and shown in capitals. Its box hides,
    // the result line shows callsign and name, and the second box appears with focus.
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

    // Accepting the second operator runs the whole closing: the end callback fires and no new
    // message appears.
    typeText(&proses, QStringLiteral("YC0AAA"));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(ended, 1);
    QCOMPARE(messages.size(), 3);
    // The trailing space after Rina is part of the expected result text.
    QCOMPARE(proses.Result[1]->text(), QStringLiteral("YC0AAA, Rina "));
    QVERIFY(proses.Box[1]->isHidden());

    QCOMPARE(bar.size(), std::size_t{4});
    // Each contact adds 1046.25 twips, so four give 4185. The pixel widths are the twips divided
    // by 15 and rounded: 1046.25/15 = 69.75 gives 70, and 3138.75/15 = 209.25 gives 209.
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

    // Kegiatan names both operators as accepted, in capitals, with a Total of 4. All four contacts
    // go to Log and Proses is emptied.
    db::QueryRecordset k(*data.database, "SELECT * FROM Kegiatan");
    QCOMPARE(QString::fromStdString(k.text("OperatorRollCall")), QStringLiteral("YB0AAA"));
    QCOMPARE(QString::fromStdString(k.text("OperatorKomputer")), QStringLiteral("YC0AAA"));
    QCOMPARE(k.number("Total"), 4);
    QCOMPARE(countOf(*data.database, "Log"), 4);
    QCOMPARE(countOf(*data.database, "Proses"), 0);
}

void DialogsTest::failedWritesEndWithAMessage()
{
    RollCallData data = rosterData();
    // RAISE(ABORT) makes every insert into Proses fail with a disk I/O error and every insert into
    // Log fail with a lock error. The save and the closing therefore both fail at their writes.
    data.database->exec("CREATE TRIGGER full BEFORE INSERT ON Proses BEGIN SELECT RAISE(ABORT, 'disk I/O error'); END;"
                        "CREATE TRIGGER locked BEFORE INSERT ON Log BEGIN SELECT RAISE(ABORT, 'database is locked'); END;");
    data.PileUp.append(pileUpStation("YZ9NEW"));
    FixedClock clock(kOpened);
    QStringList fatal;

    Saving saving(data, clock);
    Simpan simpan(nullptr, saving);
    // fatal is given the final error text. Simpan must report it once, naming the station, the
    // failure and the database error.
    simpan.fatal = [&](const std::string& m) { fatal << QString::fromStdString(m); };
    simpan.show();
    pressKey(&simpan, Qt::Key_Return);
    QCOMPARE(fatal.size(), 1);
    QVERIFY2(fatal[0].contains("YZ9NEW") && fatal[0].contains("tidak tersimpan") && fatal[0].contains("disk I/O error"),
             qPrintable(fatal[0]));
    // Nothing of the failed save remains: there is no placeholder member for YZ9NEW, no contact,
    // and the station is still waiting.
    QCOMPARE(countOf(*data.database, "Anggota WHERE Callsign = 'YZ9NEW'"), 0);
    QCOMPARE(data.QSOList.count(), 0);
    QCOMPARE(data.PileUp.count(), 1);

    // The Proses trigger is dropped and a contact is inserted by hand. The closing then has
    // something to archive and fails only at the Log write.
    data.database->exec("DROP TRIGGER full; INSERT INTO Proses VALUES ('YB0AAA', '2001-11-05 19:30:00', '59')");
    int ended = 0;
    Closing closing(data, [&] { ++ended; });
    Proses proses(nullptr, closing);
    proses.fatal = [&](const std::string& m) { fatal << QString::fromStdString(m); };
    proses.show();
    // The same callsign is accepted for both operators.
    typeText(&proses, QStringLiteral("YB0AAA"));
    pressKey(&proses, Qt::Key_Return);
    typeText(&proses, QStringLiteral("YB0AAA"));
    pressKey(&proses, Qt::Key_Return);
    QCOMPARE(fatal.size(), 2);
    QVERIFY2(fatal[1].contains("tidak dapat ditutup") && fatal[1].contains("database is locked"), qPrintable(fatal[1]));
    // The failed closing ends nothing and leaves the file as it was: no Kegiatan row, and the
    // contact still in Proses.
    QCOMPARE(ended, 0);
    QCOMPARE(countOf(*data.database, "Kegiatan"), 0);
    QCOMPARE(countOf(*data.database, "Proses"), 1);
}

QTEST_MAIN(DialogsTest)
#include "DialogsTest.moc"
