/*
 * Drives the console window through the same start-up path main uses, and checks what it shows and
 * does. The start-up runs over a temporary directory, roll-call data, scripted dialogs, a
 * recording port and player, and a fixed clock. Each test builds a fresh Harness and calls load,
 * then sends keys, clicks or close requests. It reads the outcome from the shared EventLog, the
 * data's selection fields and the labels. Layout tests measure where a label's text is actually
 * drawn, using a fitted label's narrowed font and shortened text, to check that text stays whole
 * or ends in an ellipsis clear of the next column.
 */
#include "ConsoleFakes.h"
#include "StationEntry.h"
#include "ui/FittedLabel.h"
#include "ui/Cover.h"
#include "Utama.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>
#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

#include <fstream>
#include <memory>

namespace {

// The one instant every fixed clock here starts at; the expected date and time captions below are
// derived from it.
const DateTime k3amOn5Nov = DateTime::fromParts(2001, 11, 5, 3, 0, 0);

// The console as main builds it, over test data, scripted dialogs and recording keying.
struct Harness {
    // Runs after every member is built, so the AUDIO folder and its Pembukaan.WAV (holding only
    // the bytes RIFF) exist before load reads the announcements, giving WaveName[0] a caption.
    Harness()
    {
        std::filesystem::create_directories(dir() / "AUDIO");
        std::ofstream(dir() / "AUDIO" / "Pembukaan.WAV") << "RIFF";
    }
    // Every path the console, keying and player get is rooted in the temporary directory, which is
    // removed with the harness.
    std::filesystem::path dir() const { return tmp.path().toStdString(); }
    // As main starts the console: the start's reads, then the window.
    void load()
    {
        // startUp has to come first: it runs the start-up dialogs (Catat in the first test) that
        // fill the data the window then shows.
        console.startUp();
        utama.Load(console, nullptr);
    }

    // Declared first so dir() is valid when player, tx and console are built from it below.
    QTemporaryDir tmp;
    EventLog log;
    RollCallData data = rollCallData();
    ScriptedDialogs dialogs{log};
    RecordingPort port{log};
    RecordingPlayer player{log, dir()};
    FixedClock clock{k3amOn5Nov};
    // Declared before tx and console because both are constructed with a reference to it; moving
    // it below them would hand them an unconstructed window.
    entri::Utama utama;
    TxControl tx{data, port, player, utama, dir()};
    Console console{data, dialogs, tx, clock, utama, dir()};
};

// Builds the key event by hand because QTest's key helpers set no auto-repeat flag, and the shift
// and arrow tests need repeated events marked as such.
void sendKey(QWidget* w, QEvent::Type type, Qt::Key key, Qt::KeyboardModifiers mods, bool autoRepeat)
{
    QKeyEvent e(type, key, mods, QString(), autoRepeat);
    QCoreApplication::sendEvent(w, &e);
}

// The demo roster's members as station entry shows them: callsign, display name, units.
std::vector<StationEntry::LookUp> demoStations()
{
    // A separate in-memory database filled from the demo SQL script at DEMO_SQL, so the roster is
    // the demo's and not the harness's test data.
    RollCallData d;
    d.database = db::Database::createInMemory();
    std::ifstream sql(DEMO_SQL);
    d.database->exec(std::string(std::istreambuf_iterator<char>(sql), {}));
    d.openAllRecordsets();
    // Collects every callsign first and only then looks each one up, so the lookups do not move
    // the Anggota cursor while it is being walked.
    std::vector<std::string> callsigns;
    for (d.Anggota->moveFirst(); !d.Anggota->eof(); d.Anggota->moveNext())
        callsigns.push_back(d.Anggota->text("Callsign"));
    const FixedClock clock(k3amOn5Nov);
    StationEntry entry(d, clock);
    std::vector<StationEntry::LookUp> shown;
    for (const std::string& c : callsigns)
        shown.push_back(entry.lookUp(c));
    return shown;
}

// What a label draws and where, in the form's pixels: a fitted label's fitted text, a plain
// label's whole caption, placed by the label's alignment.
struct Drawn {
    QFont font;
    QString text;
    double left = 0, right = 0;
};

// Starts from the label's own font and caption and switches to the font and text a FittedLabel
// actually draws. The text's advance width then places it by alignment: e.g. a right-aligned label
// at x 100, 53 wide, with text 40 wide gives left 113 and right 153. Left alignment keeps left at
// x.
Drawn drawn(const QLabel* l)
{
    Drawn d{l->font(), l->text()};
    if (const auto* f = dynamic_cast<const FittedLabel*>(l)) {
        d.font = f->drawnFont();
        d.text = f->drawnText();
    }
    const double width = QFontMetricsF(d.font).horizontalAdvance(d.text);
    d.left = l->x();
    if (l->alignment() & Qt::AlignRight)
        d.left += l->width() - width;
    else if (l->alignment() & Qt::AlignHCenter)
        d.left += (l->width() - width) / 2;
    d.right = d.left + width;
    return d;
}

// Nothing of the text lies outside its label, where it would be cut off.
bool insideItsLabel(const QLabel* l)
{
    // Both edges are compared with the label's x and x + width, so text wider than the label fails
    // even when it is centred.
    const Drawn d = drawn(l);
    return d.left >= l->x() && d.right <= l->x() + l->width();
}

double drawnRight(const QLabel* l) { return drawn(l).right; }

QString drawnText(const QLabel* l) { return drawn(l).text; }

QColor textColour(const QLabel* l) { return l->palette().color(QPalette::WindowText); }

} // namespace

class UtamaTest : public QObject {
    Q_OBJECT
private slots:
    void startUpShowsTheConsoleThenOpensStationEntry();
    void labelsLieWhereTheLayoutPutsThem();
    void rowTextsOfTheDemoRosterShowWhole();
    void tooLongRowTextsEndWithAnEllipsisClearOfTheNextColumn();
    void numbersShowWholeClearOfTheMarkAndTheNextColumn();
    void callsignsShowWholeAndAlikeInBothLists();
    void longAnnouncementNameEndsWithAnEllipsis();
    void keysMoveTheSelectionAndColourTheRows();
    void enterOnAWorkedStationShowsTheMessageAndTurnsThePage();
    void altF4_data();
    void altF4();
    void closeRequestRunsEndOfRollCallOnce();
    void shiftHeldKeysOnceAndUnkeysOnce();
    void clicksOnRowsAndAnnouncements();
    void clocksTick();
    void coverCoversTheScreenBehindTheConsole();
};

// Catat is the only dialog start-up opens. The lambda records whether the window is already
// visible when it runs, then adds two new stations, one of them already worked. The checks cover
// the title, 640 by 480 size, the announcement names, both lists and their totals, and the second
// clock showing seven hours before the first.
void UtamaTest::startUpShowsTheConsoleThenOpensStationEntry()
{
    Harness h;
    addContact(h.data, "YB0AA", k3amOn5Nov, "55");
    bool visibleBehindCatat = false;
    h.dialogs.catat = [&](StationEntry&) {
        visibleBehindCatat = h.utama.isVisible();
        h.data.NewStations.append(station("YB1"));
        h.data.NewStations.append(station("YB0AA"));
    };
    h.load();

    QCOMPARE(h.log, EventLog{"Catat"});
    QVERIFY(visibleBehindCatat);
    QCOMPARE(h.utama.windowTitle(), QStringLiteral("Quennel"));
    QCOMPARE(h.utama.size(), QSize(640, 480));
    QCOMPARE(h.utama.Lokal->text(), QStringLiteral("Paguyuban Radio Uji"));
    QCOMPARE(h.utama.WaveName[0]->text(), QStringLiteral("Pembukaan"));
    QCOMPARE(h.utama.WaveName[1]->text(), QString());
    QCOMPARE(h.utama.Jumlah->text(), QStringLiteral("2 Stasiun"));
    QCOMPARE(h.utama.Callsign[0]->text(), QStringLiteral("YB1"));
    QCOMPARE(h.utama.Status[1]->text(), QString::fromUtf8("\u2718"));
    QCOMPARE(h.utama.QSOTotal->text(), QStringLiteral("1 Stasiun"));
    QCOMPARE(h.utama.QSOCallsign[0]->text(), QStringLiteral("YB0AA"));
    QCOMPARE(h.utama.QSOWaktu[0]->text(), QStringLiteral("05/11/01 03:00:00"));
    QCOMPARE(h.utama.Clock[1]->text(), QStringLiteral("04 Nov 20:00:00"));
    QVERIFY(!h.utama.TXLed->isVisible());
}

void UtamaTest::labelsLieWhereTheLayoutPutsThem()
{
    Harness h;
    h.load();
    // At 15 twips to a pixel, 2115 gives 141, 2470 gives 164.67 and 2830 gives 188.67, each
    // rounded to the nearest pixel.
    const int pileUpTops[] = {141, 165, 189, 213, 237, 261}; // 2115, then i x 360 + 2110 twips
    for (int i = 0; i < 6; ++i) {
        QCOMPARE(h.utama.Callsign[i]->geometry(), QRect(24, pileUpTops[i], 53, 17));
        QCOMPARE(h.utama.Status[i]->x(), 372);
        QVERIFY(h.utama.Nama[i]->isVisible());
    }
    // Same rounding: 5445 / 15 is 363 and 5810 / 15 is 387.33.
    const int contactTops[] = {363, 387, 411, 435}; // 5445, then i x 360 + 5450 twips
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(h.utama.QSOWaktu[i]->geometry(), QRect(248, contactTops[i], 110, 15));
        QCOMPARE(h.utama.QSORST[i]->alignment() & Qt::AlignRight, Qt::AlignRight);
    }
    QCOMPARE(h.utama.Lokal->pos(), QPoint(88, 44));
    QCOMPARE(h.utama.TXLed->geometry(), QRect(630, 359, 10, 121));
    QCOMPARE(h.utama.Clock[0]->geometry(), QRect(504, 307, 105, 17));
}

// For each of the 40 demo members, every row shows callsign, name and units untouched, with at
// least 2 pixels before the next column.
void UtamaTest::rowTextsOfTheDemoRosterShowWhole()
{
    Harness h;
    h.load();
    const std::vector<StationEntry::LookUp> demo = demoStations();
    QCOMPARE(demo.size(), std::size_t{40});
    for (const StationEntry::LookUp& s : demo) {
        QVERIFY(s.found);
        const QString callsign = QString::fromStdString(s.callsign);
        const QString nama = QString::fromStdString(s.nama);
        const QString veltu = QString::fromStdString(s.veltu);
        for (int i = 0; i < 6; ++i) {
            h.utama.Callsign[i]->setText(callsign);
            h.utama.Nama[i]->setText(nama);
            h.utama.VELTU[i]->setText(veltu);
            QCOMPARE(drawnText(h.utama.Callsign[i]), callsign);
            QCOMPARE(drawnText(h.utama.Nama[i]), nama);
            QCOMPARE(drawnText(h.utama.VELTU[i]), veltu);
            // QRect::right() is left + width - 1, so adding 1 gives the label's outer edge and
            // subtracting 2 keeps a two-pixel margin inside it.
            QVERIFY2(drawnRight(h.utama.Callsign[i]) <= h.utama.Callsign[i]->geometry().right() + 1 - 2, qPrintable(callsign));
            QVERIFY2(drawnRight(h.utama.Callsign[i]) <= h.utama.Nama[i]->x() - 2, qPrintable(callsign));
            QVERIFY2(drawnRight(h.utama.Nama[i]) <= h.utama.VELTU[i]->x() - 2, qPrintable(nama));
            QVERIFY2(drawnRight(h.utama.VELTU[i]) <= h.utama.Total[i]->x() - 2, qPrintable(veltu));
        }
        for (int i = 0; i < 4; ++i) {
            h.utama.QSOCallsign[i]->setText(callsign);
            h.utama.QSONama[i]->setText(nama);
            QCOMPARE(drawnText(h.utama.QSOCallsign[i]), callsign);
            QCOMPARE(drawnText(h.utama.QSONama[i]), nama);
            QVERIFY2(drawnRight(h.utama.QSOCallsign[i]) <= h.utama.QSOCallsign[i]->geometry().right() + 1 - 2, qPrintable(callsign));
            QVERIFY2(drawnRight(h.utama.QSOCallsign[i]) <= h.utama.QSONama[i]->x() - 2, qPrintable(callsign));
            QVERIFY2(drawnRight(h.utama.QSONama[i]) <= h.utama.QSOWaktu[i]->x() - 2, qPrintable(nama));
        }
    }
    // The widest callsigns of the roster keep the layout's size; only longer texts get smaller.
    h.utama.Callsign[0]->setText(QStringLiteral("YG1WMV"));
    // Checks the point size after the widest demo callsign, proving the loop above passed without
    // shrinking the height.
    QCOMPARE(dynamic_cast<const FittedLabel*>(h.utama.Callsign[0])->drawnFont().pointSizeF(), 8.25);
}

// A units text too long for the column: the caption keeps the whole text, while the drawn text is
// cut to end in U+2026. The font drops to FittedLabel::MinimumPt, and the text stays 2 pixels
// short of Total.
void UtamaTest::tooLongRowTextsEndWithAnEllipsisClearOfTheNextColumn()
{
    Harness h;
    h.load();
    const QString units = QStringLiteral("Daerah Istimewa Yogyakarta, Kabupaten Gunungkidul");
    for (int i = 0; i < 6; ++i) {
        h.utama.VELTU[i]->setText(units);
        QCOMPARE(h.utama.VELTU[i]->text(), units); // the caption itself stays whole
        QVERIFY(drawnText(h.utama.VELTU[i]).endsWith(QChar(0x2026)));
        QVERIFY(drawnRight(h.utama.VELTU[i]) <= h.utama.Total[i]->x() - 2);
        QCOMPARE(dynamic_cast<const FittedLabel*>(h.utama.VELTU[i])->drawnFont().pointSizeF(), FittedLabel::MinimumPt);
    }
    for (int i = 0; i < 4; ++i) {
        h.utama.QSONama[i]->setText(QStringLiteral("OM Raden Mas Bambang Sulistyo Wicaksono Hadiningrat"));
        QVERIFY(drawnText(h.utama.QSONama[i]).endsWith(QChar(0x2026)));
        QVERIFY(drawnRight(h.utama.QSONama[i]) <= h.utama.QSOWaktu[i]->x() - 2);
    }
}

// Counts from 1 to 32767 in the Total column, squeezed between a too-long units text and a check
// mark in Status, and in the contact list's number column. Each must be drawn whole at 8.25 pt
// with 2 pixels clear on both sides.
void UtamaTest::numbersShowWholeClearOfTheMarkAndTheNextColumn()
{
    Harness h;
    h.load();
    const QString units = QStringLiteral("Daerah Istimewa Yogyakarta, Kabupaten Gunungkidul");
    for (const char* number : {"1", "99", "100", "124", "999", "1000", "1234", "9999", "10000", "32767"}) {
        const QString n = QString::fromLatin1(number);
        for (int i = 0; i < 6; ++i) {
            h.utama.VELTU[i]->setText(units);
            h.utama.Total[i]->setText(n);
            h.utama.Status[i]->setText(QString::fromUtf8("\u2714"));
            const Drawn ke = drawn(h.utama.Total[i]);
            QCOMPARE(ke.text, n);
            QCOMPARE(ke.font.pointSizeF(), 8.25);
            QVERIFY2(insideItsLabel(h.utama.Total[i]), number);
            QVERIFY2(ke.right <= drawn(h.utama.Status[i]).left - 2, number);
            QVERIFY2(drawnRight(h.utama.VELTU[i]) <= ke.left - 2, number);
        }
        for (int i = 0; i < 4; ++i) {
            h.utama.QSONomor[i]->setText(n);
            const Drawn nomor = drawn(h.utama.QSONomor[i]);
            QCOMPARE(nomor.text, n);
            QCOMPARE(nomor.font.pointSizeF(), 8.25);
            QVERIFY2(insideItsLabel(h.utama.QSONomor[i]), number);
            QVERIFY2(nomor.right <= h.utama.QSOCallsign[i]->x() - 2, number);
        }
    }
}

// The first pile-up row sets the reference font; each callsign must then draw with exactly that
// font in all ten callsign labels. Any narrowing therefore comes from width alone and is the same
// in both lists.
void UtamaTest::callsignsShowWholeAndAlikeInBothLists()
{
    Harness h;
    h.load();
    // The widest letters, with and without a portable or mobile suffix, and the shortest.
    for (const char* callsign : {"YB0WWW", "YH9MMM", "YC1ABC/P", "YB2MMM/M", "YH0WWW/M", "YD3WWW/P", "YB0A", "YE9WM"}) {
        const QString c = QString::fromLatin1(callsign);
        h.utama.Callsign[0]->setText(c);
        const QFont pileUp = drawn(h.utama.Callsign[0]).font;
        // Height and weight stay those of the row; only the width may be narrowed.
        QCOMPARE(pileUp.pointSizeF(), 8.25);
        QVERIFY(pileUp.bold());
        const auto showsWhole = [&](QLabel* l, const QLabel* next) {
            l->setText(c);
            QCOMPARE(drawnText(l), c);
            QCOMPARE(drawn(l).font, pileUp);
            QVERIFY2(insideItsLabel(l), callsign);
            QVERIFY2(drawnRight(l) <= next->x() - 2, callsign);
        };
        for (int i = 0; i < 6; ++i)
            showsWhole(h.utama.Callsign[i], h.utama.Nama[i]);
        for (int i = 0; i < 4; ++i)
            showsWhole(h.utama.QSOCallsign[i], h.utama.QSONama[i]);
        // Stops at the first callsign that failed so one bad width does not repeat its failures
        // for every later callsign.
        if (QTest::currentTestFailed())
            return;
    }
    // What is longer than those still ends with an ellipsis, clear of the name.
    const QString longer = QStringLiteral("9M2/YB0WWW/MM");
    // A callsign longer than any above may shrink only down to MinimumPt and then shortens with an
    // ellipsis inside its label.
    for (QLabel* l : {h.utama.Callsign[0], h.utama.QSOCallsign[0]}) {
        l->setText(longer);
        QVERIFY(drawnText(l).endsWith(QChar(0x2026)));
        QVERIFY(insideItsLabel(l));
        QVERIFY(drawn(l).font.pointSizeF() >= FittedLabel::MinimumPt);
    }
    QVERIFY(drawnRight(h.utama.Callsign[0]) <= h.utama.Nama[0]->x() - 2);
    QVERIFY(drawnRight(h.utama.QSOCallsign[0]) <= h.utama.QSONama[0]->x() - 2);
}

// Only the drawn text is shortened; it keeps the start of the name and ends in U+2026, while
// text() still holds the whole name.
void UtamaTest::longAnnouncementNameEndsWithAnEllipsis()
{
    Harness h;
    h.load();
    const QString name = QStringLiteral("Pembukaan Net Mingguan Paguyuban Radio Amatir Nusantara");
    h.utama.WaveName[3]->setText(name);
    QCOMPARE(h.utama.WaveName[3]->text(), name); // the file it plays is named whole
    QVERIFY(drawnText(h.utama.WaveName[3]).endsWith(QChar(0x2026)));
    QVERIFY(drawnText(h.utama.WaveName[3]).startsWith(QStringLiteral("Pembukaan")));
    QVERIFY(insideItsLabel(h.utama.WaveName[3]));
}

// entering adds eight stations. Selected counts from 1 and starts on the first row, shown red
// while the rest are black. Six Down releases move it to 7. With six rows the list scrolls so row
// 5 holds the selection and row 0 shows YB2.
void UtamaTest::keysMoveTheSelectionAndColourTheRows()
{
    Harness h;
    h.dialogs.catat = entering(h.data, stations(8));
    h.load();
    h.dialogs.catat = nullptr;
    QCOMPARE(textColour(h.utama.Callsign[0]), QColor(Qt::red));
    QCOMPARE(textColour(h.utama.Status[1]), QColor(Qt::black));

    for (int i = 0; i < 6; ++i)
        QTest::keyRelease(&h.utama, Qt::Key_Down);
    QCOMPARE(h.data.Selected, 7);
    QCOMPARE(h.utama.Callsign[0]->text(), QStringLiteral("YB2"));
    QCOMPARE(textColour(h.utama.Nama[5]), QColor(Qt::red));
    QCOMPARE(textColour(h.utama.Nama[4]), QColor(Qt::black));

    // Auto-repeated releases of a held key are not keys of their own.
    sendKey(&h.utama, QEvent::KeyRelease, Qt::Key_Up, Qt::NoModifier, true);
    QCOMPARE(h.data.Selected, 7);
    QTest::keyRelease(&h.utama, Qt::Key_Up);
    QCOMPARE(h.data.Selected, 6);
    QTest::keyPress(&h.utama, Qt::Key_Up);
    QCOMPARE(h.data.Selected, 6); // keys act on release
}

// Nine contacts with YB7 seventh, newest first, so QSONomor[0] shows 9. Return on the new YB7 logs
// Salah with a message naming position 7. The contact list turns so row 2 shows contact 7, and the
// station row turns magenta. Two PageDowns then leave QSOPage at 2.
void UtamaTest::enterOnAWorkedStationShowsTheMessageAndTurnsThePage()
{
    Harness h;
    for (int i = 1; i <= 9; ++i)
        addContact(h.data, i == 7 ? "YB7" : "C" + std::to_string(i), k3amOn5Nov, "59");
    h.dialogs.catat = entering(h.data, {"YB7"});
    h.load();
    QCOMPARE(h.utama.QSONomor[0]->text(), QStringLiteral("9"));
    QTest::keyRelease(&h.utama, Qt::Key_Return);
    QCOMPARE(h.log, (EventLog{"Catat", "Salah"}));
    QCOMPARE(h.dialogs.messages.at(0), std::string("Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke 7"));
    QCOMPARE(h.utama.QSONomor[2]->text(), QStringLiteral("7"));
    QCOMPARE(h.utama.QSOCallsign[2]->text(), QStringLiteral("YB7"));
    QCOMPARE(h.utama.Callsign[0]->text(), QStringLiteral("YB7"));
    QCOMPARE(textColour(h.utama.Callsign[0]), QColor(Qt::magenta));

    QTest::keyRelease(&h.utama, Qt::Key_PageDown);
    QCOMPARE(h.utama.QSONomor[0]->text(), QStringLiteral("9"));
    QCOMPARE(h.utama.QSONomor[1]->text(), QString());
    QTest::keyRelease(&h.utama, Qt::Key_PageDown);
    QCOMPARE(h.data.QSOPage, 2);
}

// Only Alt alone with F4 ends; F4 without Alt, or with Ctrl or Shift added, must log nothing.
void UtamaTest::altF4_data()
{
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("ends");
    QTest::newRow("Alt+F4") << int(Qt::AltModifier) << true;
    QTest::newRow("F4") << int(Qt::NoModifier) << false;
    QTest::newRow("Ctrl+Alt+F4") << int(Qt::ControlModifier | Qt::AltModifier) << false;
    QTest::newRow("Shift+Alt+F4") << int(Qt::ShiftModifier | Qt::AltModifier) << false;
}

void UtamaTest::altF4()
{
    QFETCH(int, modifiers);
    QFETCH(bool, ends);
    Harness h;
    h.load();
    // Clears what start-up logged so only the key pair's events are compared.
    h.log.clear();
    const auto mods = Qt::KeyboardModifiers(modifiers);
    sendKey(&h.utama, QEvent::KeyPress, Qt::Key_F4, mods, false);
    sendKey(&h.utama, QEvent::KeyRelease, Qt::Key_F4, mods, false);
    QCOMPARE(h.log, (ends ? EventLog{"end"} : EventLog{}));
}

// A close request from the desktop runs Akhiri once and leaves the window open. Alt+F4 pressed,
// then a close request, then the key released must add only one more Akhiri, not a second ending
// from the key.
void UtamaTest::closeRequestRunsEndOfRollCallOnce()
{
    Harness h;
    addContact(h.data, "C1", k3amOn5Nov, "59");
    h.load();
    h.log.clear();
    QVERIFY(h.utama.windowHandle());
    h.utama.windowHandle()->close();
    QCOMPARE(h.log, EventLog{"Akhiri"});
    QVERIFY2(h.utama.isVisible(), "the desktop never closes the console itself");

    // A desktop that passes the key on as well as asking to close.
    QTest::keyPress(&h.utama, Qt::Key_F4, Qt::AltModifier);
    h.utama.windowHandle()->close();
    sendKey(&h.utama, QEvent::KeyRelease, Qt::Key_F4, Qt::AltModifier, false);
    QCOMPARE(h.log, (EventLog{"Akhiri", "Akhiri"}));
}

// Holding Shift keys the port to 1 and beeps once. The five pairs of auto-repeated release and
// press change nothing. The real release beeps again and sets the port to 0, with the TX LED
// following the keyed state.
void UtamaTest::shiftHeldKeysOnceAndUnkeysOnce()
{
    Harness h;
    h.load();
    h.log.clear();
    sendKey(&h.utama, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, false);
    QVERIFY(h.utama.TXLed->isVisible());
    for (int i = 0; i < 5; ++i) {
        sendKey(&h.utama, QEvent::KeyRelease, Qt::Key_Shift, Qt::ShiftModifier, true);
        sendKey(&h.utama, QEvent::KeyPress, Qt::Key_Shift, Qt::ShiftModifier, true);
    }
    QCOMPARE(h.log, (EventLog{"port 888=1", "play Beep.WAV"}));
    sendKey(&h.utama, QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, false);
    QCOMPARE(h.log, (EventLog{"port 888=1", "play Beep.WAV", "play Beep.WAV", "port 888=0"}));
    QVERIFY(!h.utama.TXLed->isVisible());
}

// With four stations, a click on any label of row 2 selects station 3 and colours the row red. A
// click on row 5, which holds no station, leaves the selection. An empty announcement slot does
// nothing; Pembukaan plays between beeps while keyed, and F9 plays it too as the third logged
// event.
void UtamaTest::clicksOnRowsAndAnnouncements()
{
    Harness h;
    h.dialogs.catat = entering(h.data, stations(4));
    h.load();
    h.log.clear();
    QTest::mouseClick(h.utama.VELTU[2], Qt::LeftButton);
    QCOMPARE(h.data.Selected, 3);
    QCOMPARE(textColour(h.utama.Total[2]), QColor(Qt::red));
    QTest::mouseClick(h.utama.Status[5], Qt::LeftButton);
    QCOMPARE(h.data.Selected, 3);

    QTest::mouseClick(h.utama.WaveName[1], Qt::LeftButton);
    QCOMPARE(h.log, EventLog{});
    QTest::mouseClick(h.utama.WaveName[0], Qt::LeftButton);
    QCOMPARE(h.log, (EventLog{"port 888=1", "play Beep.WAV", "play AUDIO/Pembukaan.WAV", "play Beep.WAV", "port 888=0"}));
    h.log.clear();
    QTest::keyRelease(&h.utama, Qt::Key_F9);
    QCOMPARE(h.log.at(2), std::string("play AUDIO/Pembukaan.WAV"));
}

// Moving the fixed clock does not update the caption by itself; QTRY waits up to three seconds for
// the one-second Watch tick to show the new time on both clocks.
void UtamaTest::clocksTick()
{
    Harness h;
    h.load();
    QCOMPARE(h.utama.Clock[0]->text(), QStringLiteral("05 Nov 03:00:00"));
    QVERIFY(h.utama.Watch.isActive());
    QCOMPARE(h.utama.Watch.interval(), 1000);
    h.clock.advanceSeconds(5);
    QTRY_COMPARE_WITH_TIMEOUT(h.utama.Clock[0]->text(), QStringLiteral("05 Nov 03:00:05"), 3000);
    QCOMPARE(h.utama.Clock[1]->text(), QStringLiteral("04 Nov 20:00:05"));
}

// Load with a cover shows it black, frameless and the size of the console's screen, and centres
// the 640 by 480 console, e.g. at (640, 300) on a 1920 by 1080 screen. A desktop close request
// leaves the cover showing.
void UtamaTest::coverCoversTheScreenBehindTheConsole()
{
    Harness h;
    Cover cover(QStringLiteral("Cover Mask"));
    h.console.startUp();
    h.utama.Load(h.console, &cover);
    QVERIFY(cover.isVisible());
    QCOMPARE(cover.geometry(), h.utama.screen()->geometry());
    QCOMPARE(cover.windowTitle(), QStringLiteral("Cover Mask"));
    QVERIFY(cover.windowFlags() & Qt::FramelessWindowHint);
    QCOMPARE(cover.palette().color(QPalette::Window), QColor(Qt::black));
    const QRect s = h.utama.screen()->geometry();
    QCOMPARE(h.utama.pos(), QPoint((s.width() - 640) / 2, (s.height() - 480) / 2));

    QVERIFY(cover.windowHandle());
    cover.windowHandle()->close();
    QVERIFY2(cover.isVisible(), "the desktop never closes the backdrop");
}

QTEST_MAIN(UtamaTest)
#include "UtamaTest.moc"
