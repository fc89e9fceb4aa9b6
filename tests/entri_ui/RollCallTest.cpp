// A whole roll call as an operator drives it, by real key events over the console, on a
// database file: entering, saving, removing, leaving, restarting and closing.

#include "Catat.h"
#include "Console.h"
#include "DateTime.h"
#include "RollCallFixture.h"
#include "KeyScript.h"
#include "Proses.h"
#include "QtConsoleDialogs.h"
#include "Simpan.h"
#include "TxControl.h"
#include "Utama.h"
#include "ui/Salah.h"

#include <QTemporaryDir>
#include <QWindow>
#include <QtTest>

using namespace entri;

namespace {

// The port write and the sound play do nothing, so a run drives neither a port nor audio.
struct SilentPort : PortWriter {
    void write(std::int16_t, std::int16_t) override {}
};
struct SilentPlayer : WavPlayer {
    void play(const std::filesystem::path&) override {}
};

// The console's dialogs as the program has them, except that ending the program is noted.
struct EndNoted : QtConsoleDialogs {
    using QtConsoleDialogs::QtConsoleDialogs;
    // endProgram only counts its calls, so the test process keeps running and playToTheEnd can
    // require exactly one end.
    void endProgram() override { ++ended; }
    int ended = 0;
};

// One run of the program over the file.
struct Run {
    // The file is opened in the body, after every member has been built, and then all recordsets
    // are read from it. Both runs of a test open the same file in dir.
    explicit Run(const std::filesystem::path& dir, FixedClock& clock) : dir(dir), clock(clock)
    {
        data.database = db::Database::open(dir / "RollCall.MDB");
        data.openAllRecordsets();
    }

    // As main: the start's reads, then the window.
    void start()
    {
        console.startUp();
        utama.Load(console, nullptr);
    }

    std::filesystem::path dir;
    FixedClock& clock;
    RollCallData data;
    SilentPort port;
    SilentPlayer player;
    Utama utama;
    // Members are built in declaration order, and later ones take references to earlier ones: tx
    // to data, port, player, utama and dir, and console to nearly all. Reordering them would hand
    // out references to members not yet built.
    TxControl tx{data, port, player, utama, dir};
    EndNoted dialogs{&utama};
    Console console{data, dialogs, tx, clock, utama, dir};
};

// Starts the program with the operator's script and waits until every step ran and the
// program ended.
void playToTheEnd(Run& run, KeyScript& op)
{
    // The script is started before the program so that it is watching when the start opens its
    // first window.
    op.start();
    run.start();
    // This waits up to 20 s for every scripted step to have run. Any failure text the script
    // collected is printed when the check fails.
    QTRY_VERIFY_WITH_TIMEOUT(op.done(), 20000);
    QVERIFY2(op.failure.isEmpty(), qPrintable(op.failure));
    QCOMPARE(run.dialogs.ended, 1);
}

// A Salah step: the message is noted and Enter closes it.
KeyScript::Step noteMessage(QStringList& messages)
{
    // The list is captured by reference, so it must outlive the script, as the callers' local
    // lists do.
    return [&messages](QWidget* w) {
        messages << static_cast<Salah*>(w)->Pesan->text();
        pressKey(w, Qt::Key_Return);
    };
}

// The Total and Nilai one member must have after the closing.
struct Member {
    const char* callsign;
    std::int64_t total, nilai;
};

void compareMembers(db::Database& file, std::initializer_list<Member> members)
{
    for (const Member& m : members) {
        // The callsign is bound as a parameter, so a quote or percent sign in it needs no
        // escaping. Exactly one member row must match.
        db::QueryRecordset a(file, "SELECT Total, Nilai FROM Anggota WHERE Callsign = ?", {std::string(m.callsign)});
        QCOMPARE(a.recordCount(), 1);
        QCOMPARE(a.number("Total"), m.total);
        QCOMPARE(a.number("Nilai"), m.nilai);
    }
}

// The first run: stations taken by look-up, by hand and not at all, contacts saved, one
// station removed, one save cancelled, a callsign no member has; left without closing.
void enterSaveAndLeave(const std::filesystem::path& dir, FixedClock& clock)
{
    Run run(dir, clock);
    KeyScript op(&run.utama);
    // Steps are chained in order, and each runs on the next window with that title. The repeated
    // Quennel steps are therefore successive visits to the console.
    op.on("Catat Stasiun Pile Up", [&](QWidget* w) {
          auto* catat = static_cast<Catat*>(w);
          // "0aaa" and Enter look up YB0AAA and leave it selected, and Insert takes it. The later
          // PileUp count of 3 shows three takes.
          typeText(w, "0aaa");
          pressKey(w, Qt::Key_Return);
          QCOMPARE(catat->Callsign->selectedText(), QStringLiteral("YB0AAA"));
          QCOMPARE(catat->Nama->text(), QStringLiteral("OM Andi"));
          pressKey(w, Qt::Key_Insert);
          typeText(w, "c0aaa");
          pressKey(w, Qt::Key_Return);
          pressKey(w, Qt::Key_Insert);
          typeText(w, "zz9zz");
          pressKey(w, Qt::Key_Return);
          pressKey(w, Qt::Key_Insert); // not found: nothing to take
          // Shift+Home selects back to the start of the box before "%x" is typed. The look-up then
          // finds YE3%X, the third station taken, as Angka's 3 shows.
          pressKey(w, Qt::Key_Home, Qt::ShiftModifier);
          typeText(w, "%x");
          pressKey(w, Qt::Key_Return);
          pressKey(w, Qt::Key_Insert);
          QCOMPARE(catat->Angka->text(), QStringLiteral("3"));
          pressKey(w, Qt::Key_Escape);
      })
        .on("Quennel", [&](QWidget* w) {
            QCOMPARE(run.data.PileUp.count(), 3);
            // Each save is preceded by a 60 s advance, so the contacts are stamped 19:31, 19:32
            // and 19:33, as compareArchive expects.
            clock.advanceSeconds(60);
            pressKey(w, Qt::Key_Return);
        })
        .on("Simpan Stasiun", [&](QWidget* w) {
            auto* simpan = static_cast<Simpan*>(w);
            QCOMPARE(simpan->Callsign->text(), QStringLiteral("YB0AAA"));
            QCOMPARE(simpan->RST->selectedText(), QStringLiteral("59+"));
            typeText(w, "57");
            pressKey(w, Qt::Key_Return);
        })
        .on("Quennel", [&](QWidget* w) { pressKey(w, Qt::Key_Delete); })
        .on("Batal Simpan", [&](QWidget* w) { pressKey(w, Qt::Key_Return); })
        .on("Quennel", [&](QWidget* w) { pressKey(w, Qt::Key_Return); })
        .on("Simpan Stasiun", [&](QWidget* w) {
            // This Simpan comes after Delete and Batal's Enter removed YC0AAA, which never reaches
            // the first run's Log. Typing 44 and pressing Esc cancels the save, so the next Simpan
            // still offers 57.
            typeText(w, "44");
            pressKey(w, Qt::Key_Escape);
        })
        .on("Quennel", [&](QWidget* w) {
            clock.advanceSeconds(60);
            pressKey(w, Qt::Key_Return);
        })
        .on("Simpan Stasiun", [&](QWidget* w) {
            // The preset is the 57 typed in the first save; the cancelled 44 is not kept.
            QCOMPARE(static_cast<Simpan*>(w)->Callsign->text(), QStringLiteral("YE3%X"));
            QCOMPARE(static_cast<Simpan*>(w)->RST->selectedText(), QStringLiteral("57"));
            pressKey(w, Qt::Key_Return);
        })
        .on("Quennel", [&](QWidget* w) { pressKey(w, Qt::Key_Insert); })
        .on("Catat Stasiun Pile Up", [&](QWidget* w) {
            // A station no member has reaches the pile-up only by selecting it by hand.
            typeText(w, "yz9new");
            // Enter's look-up finds no member for yz9new, so the text is selected and taken as
            // typed.
            pressKey(w, Qt::Key_Return);
            pressKey(w, Qt::Key_Home, Qt::ShiftModifier);
            pressKey(w, Qt::Key_Insert);
            pressKey(w, Qt::Key_Escape);
        })
        .on("Quennel", [&](QWidget* w) {
            clock.advanceSeconds(60);
            pressKey(w, Qt::Key_Return);
        })
        .on("Simpan Stasiun", [&](QWidget* w) {
            // The 5 replaces the selected 57 and becomes this contact's RST.
            typeText(w, "5");
            pressKey(w, Qt::Key_Return);
        })
        .on("Quennel", [&](QWidget* w) {
            QCOMPARE(run.data.QSOList.count(), 3);
            // The window manager's close request, as most desktops turn Alt+F4 into.
            w->windowHandle()->close();
        })
        .on("Akhiri", [&](QWidget* w) { typeText(w, "b"); });
    playToTheEnd(run, op);
}

// The run after the restart: the contacts come back, one more is saved, and the roll call is
// closed, an empty operator's callsign refused first.
void restoreSaveAndClose(const std::filesystem::path& dir, FixedClock& clock)
{
    Run run(dir, clock);
    QStringList salah;
    KeyScript op(&run.utama);
    op.on("Catat Stasiun Pile Up", [&](QWidget* w) {
          // The three contacts of the first run are back after the restart, so this save is the
          // fourth, as Urutan shows.
          QCOMPARE(run.data.QSOList.count(), 3);
          typeText(w, "C0AAA");
          pressKey(w, Qt::Key_Return);
          pressKey(w, Qt::Key_Insert);
          pressKey(w, Qt::Key_Escape);
      })
        .on("Quennel", [&](QWidget* w) { pressKey(w, Qt::Key_Return); })
        .on("Simpan Stasiun", [&](QWidget* w) {
            QCOMPARE(static_cast<Simpan*>(w)->Urutan->text(), QStringLiteral("4"));
            typeText(w, "59");
            pressKey(w, Qt::Key_Return);
        })
        .on("Quennel", [&](QWidget* w) { pressKey(w, Qt::Key_F4, Qt::AltModifier); })
        .on("Akhiri", [&](QWidget* w) { typeText(w, "l"); })
        .on("Proses", [&](QWidget* w) { pressKey(w, Qt::Key_Return); })
        .on("Salah", noteMessage(salah))
        .on("Proses", [&](QWidget* w) {
            // This second Proses visit follows an Enter on the empty first box, whose Salah was
            // noted. Here both operators are accepted and the closing ends the program.
            typeText(w, "yb0aaa");
            pressKey(w, Qt::Key_Return);
            QCOMPARE(static_cast<Proses*>(w)->Result[0]->text(), QStringLiteral("YB0AAA, Andi"));
            typeText(w, "YC0AAA");
            pressKey(w, Qt::Key_Return);
        });
    playToTheEnd(run, op);
    // A QCOMPARE inside a helper returns only from that helper, so the caller checks
    // currentTestFailed before going on.
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(salah, QStringList{QStringLiteral("\n\nPada kotak data operator, ketikkan callsign yang dikenal oleh sistem!")});
}

// The closed roll call as the file holds it: one Kegiatan, its Log in order and scored, the
// members credited, Proses empty.
void compareArchive(const std::filesystem::path& dir)
{
    auto d = db::Database::open(dir / "RollCall.MDB");
    db::QueryRecordset k(*d, "SELECT * FROM Kegiatan");
    QCOMPARE(k.recordCount(), 1);
    // Awal is the first contact's time from the first run. Akhir is the clock set for the second
    // run.
    QCOMPARE(QString::fromStdString(k.text("Awal")), QStringLiteral("2001-11-05 19:31:00"));
    QCOMPARE(QString::fromStdString(k.text("Akhir")), QStringLiteral("2001-11-05 19:40:00"));
    QCOMPARE(QString::fromStdString(k.text("OperatorRollCall")), QStringLiteral("YB0AAA"));
    QCOMPARE(QString::fromStdString(k.text("OperatorKomputer")), QStringLiteral("YC0AAA"));
    QCOMPARE(k.number("Total"), 4);

    struct Row {
        const char *callsign, *rst, *waktu;
    };
    const Row rows[] = {{"YB0AAA", "57", "2001-11-05 19:31:00"},
                        {"YE3%X", "57", "2001-11-05 19:32:00"},
                        {"YZ9NEW", "5", "2001-11-05 19:33:00"},
                        {"YC0AAA", "59", "2001-11-05 19:40:00"}};
    // Rows in rowid order follow insertion order, so the Log must follow the save order across
    // both runs. Urutan counts up from 1 to 4 and Nilai counts down from 4 to 1.
    db::QueryRecordset log(*d, "SELECT * FROM Log ORDER BY rowid");
    QCOMPARE(log.recordCount(), 4);
    for (int i = 0; i < 4; ++i, log.moveNext()) {
        QCOMPARE(log.number("Kegiatan"), k.number("KodeKegiatan"));
        QCOMPARE(QString::fromStdString(log.text("Callsign")), QString::fromUtf8(rows[i].callsign));
        QCOMPARE(QString::fromStdString(log.text("RST")), QString::fromUtf8(rows[i].rst));
        QCOMPARE(QString::fromStdString(log.text("Waktu")), QString::fromUtf8(rows[i].waktu));
        QCOMPARE(log.number("Urutan"), i + 1);
        QCOMPARE(log.number("Nilai"), 4 - i);
    }

    // YZ9NEW, created in the first run, shows exactly its one contact: Total 1 and the Nilai 2 of
    // the third row. YD2'Q, never worked, has 0 and 0.
    compareMembers(*d, {{"YB0AAA", 42, 304}, {"YE3%X", 1, 3}, {"YZ9NEW", 1, 2}, {"YC0AAA", 3, 8}, {"YD2'Q", 0, 0}});
    QCOMPARE(countOf(*d, "Proses"), 0);
}

} // namespace

class RollCallTest : public QObject {
    Q_OBJECT
private slots:
    void wholeRollCallAcrossARestart();
    void stationTakenAgainInOtherLettersCountsOnce();
};

void RollCallTest::wholeRollCallAcrossARestart()
{
    QTemporaryDir tmp;
    const std::filesystem::path dir = tmp.path().toStdString();
    {
        // The file is created with the roster and closed at the brace, before any run opens it.
        auto d = db::Database::create(dir / "RollCall.MDB");
        addRoster(*d);
    }
    FixedClock clock(DateTime::fromParts(2001, 11, 5, 19, 30, 0));

    enterSaveAndLeave(dir, clock);
    if (QTest::currentTestFailed())
        return;
    {
        auto d = db::Database::open(dir / "RollCall.MDB");
        // Between runs the file holds three contacts pending in Proses, no Kegiatan, and the
        // placeholder member for YZ9NEW.
        QCOMPARE(countOf(*d, "Proses"), 3);
        QCOMPARE(countOf(*d, "Kegiatan"), 0);
        QCOMPARE(countOf(*d, "Anggota WHERE Callsign = 'YZ9NEW' AND Nama = '<YZ9NEW>'"), 1);
    }

    // The second run starts at 19:40, which becomes the fourth contact's time and the closing's
    // Akhir.
    clock.set(DateTime::fromParts(2001, 11, 5, 19, 40, 0));
    restoreSaveAndClose(dir, clock);
    if (QTest::currentTestFailed())
        return;
    compareArchive(dir);
}

// Each station is saved, then taken again in other letters: by hand (Shift+Home without a
// look-up) or through the look-up of a member stored in small letters. The second take shows
// as worked, Enter only points at the contact, and the closing credits each member once.
void RollCallTest::stationTakenAgainInOtherLettersCountsOnce()
{
    QTemporaryDir tmp;
    const std::filesystem::path dir = tmp.path().toStdString();
    {
        auto d = db::Database::create(dir / "RollCall.MDB");
        addRoster(*d);
        // A member stored in small letters whose last two values, 5 and 20, are expected to end up
        // as 6 and 22.
        d->exec("INSERT INTO Anggota VALUES ('yb5eee', 'Kecil', 'L', 'JKT', 'JSL', '', 5, 20)");
    }
    FixedClock clock(DateTime::fromParts(2001, 11, 5, 19, 30, 0));
    // The typed text is selected with Shift+Home and taken with Insert, with no Enter look-up.
    auto takeByHand = [](QWidget* w, const QString& callsign) {
        typeText(w, callsign);
        pressKey(w, Qt::Key_Home, Qt::ShiftModifier);
        pressKey(w, Qt::Key_Insert);
    };
    auto save = [](QWidget* w) { pressKey(w, Qt::Key_Return); };
    QStringList salah;
    {
        Run run(dir, clock);
        KeyScript op(&run.utama);
        // The first takes are YB0AAA by look-up, YB5EEE by hand in capitals, and YZ9NEW by hand
        // after a failed look-up. Each is then saved in turn.
        op.on("Catat Stasiun Pile Up", [&](QWidget* w) {
              typeText(w, "0aaa");
              pressKey(w, Qt::Key_Return);
              pressKey(w, Qt::Key_Insert);
              takeByHand(w, QStringLiteral("YB5EEE"));
              typeText(w, "yz9new");
              pressKey(w, Qt::Key_Return);
              pressKey(w, Qt::Key_Home, Qt::ShiftModifier);
              pressKey(w, Qt::Key_Insert);
              pressKey(w, Qt::Key_Escape);
          })
            .on("Quennel", save)
            .on("Simpan Stasiun", save)
            .on("Quennel", save)
            .on("Simpan Stasiun", save)
            .on("Quennel", save)
            .on("Simpan Stasiun", save)
            .on("Quennel", [&](QWidget* w) {
                QCOMPARE(run.data.QSOList.count(), 3);
                pressKey(w, Qt::Key_Insert);
            })
            .on("Catat Stasiun Pile Up", [&](QWidget* w) {
                // The second takes use other letters: yb0aaa by hand, the small-letter member by
                // look-up, and yz9new by hand.
                takeByHand(w, QStringLiteral("yb0aaa"));
                typeText(w, "5eee");
                pressKey(w, Qt::Key_Return);
                QCOMPARE(static_cast<Catat*>(w)->Callsign->selectedText(), QStringLiteral("yb5eee"));
                pressKey(w, Qt::Key_Insert);
                takeByHand(w, QStringLiteral("yz9new"));
                pressKey(w, Qt::Key_Escape);
            })
            .on("Quennel", [&](QWidget* w) {
                // All three new entries show the worked mark, and the first keeps its letters as
                // typed.
                for (int i = 0; i < 3; ++i)
                    QCOMPARE(run.utama.Status[static_cast<std::size_t>(i)]->text(), QString::fromUtf8(kMarkWorked));
                QCOMPARE(run.utama.Callsign[0]->text(), QStringLiteral("yb0aaa"));
                // Enter on a worked station saves nothing. It brings a Salah pointing at the
                // earlier contact, and Down then moves to the next entry.
                pressKey(w, Qt::Key_Return);
            })
            .on("Salah", noteMessage(salah))
            .on("Quennel", [&](QWidget* w) {
                pressKey(w, Qt::Key_Down);
                pressKey(w, Qt::Key_Return);
            })
            .on("Salah", noteMessage(salah))
            .on("Quennel", [&](QWidget* w) {
                pressKey(w, Qt::Key_Down);
                pressKey(w, Qt::Key_Return);
            })
            .on("Salah", noteMessage(salah))
            .on("Quennel", [&](QWidget* w) {
                // Three stations still wait after three Enters, so none was saved or removed.
                QCOMPARE(run.data.PileUp.count(), 3);
                pressKey(w, Qt::Key_F4, Qt::AltModifier);
            })
            .on("Akhiri", [&](QWidget* w) { typeText(w, "l"); })
            .on("Proses", [&](QWidget* w) {
                typeText(w, "yb0aaa");
                pressKey(w, Qt::Key_Return);
                typeText(w, "yb5eee");
                pressKey(w, Qt::Key_Return);
            });
        playToTheEnd(run, op);
        if (QTest::currentTestFailed())
            return;
    }
    // The three notes name contacts 1, 2 and 3, so each second take was matched to its first
    // despite the change of letters.
    const QString worked = QStringLiteral("\n\nData yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke ");
    QCOMPARE(salah, (QStringList{worked + "1", worked + "2", worked + "3"}));

    auto d = db::Database::open(dir / "RollCall.MDB");
    QCOMPARE(countOf(*d, "Log"), 3);
    QCOMPARE(countOf(*d, "Kegiatan WHERE Total = 3"), 1);
    // Only the three first saves reach Log. yb5eee goes from 5 and 20 to 6 and 22, that is one
    // contact plus the Nilai 2 of the second of three rows, credited once.
    compareMembers(*d, {{"YB0AAA", 42, 303}, {"yb5eee", 6, 22}, {"YZ9NEW", 1, 1}});
}

QTEST_MAIN(RollCallTest)
#include "RollCallTest.moc"
