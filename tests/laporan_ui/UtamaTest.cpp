/*
 * Drives the report program's main window with QtTest. Each test writes a small database from SQL
 * text into a fresh temporary directory that is made current, and puts a shell script named lp
 * first on PATH. launch() then starts Utama on that database. A ModalScript polls for modal
 * dialogs, records each one as a Met and answers it with the next queued step or with Enter, so
 * tests can check what was asked and in what order. Expected bytes come from reference(), which
 * runs the same Reports builder on the same data and FixedClock. lpCalls() reads back the log that
 * the lp script appends to. init() must run before launch(), which writes into m_dir.
 */
#include "Cetak.h"
#include "Chooser.h"
#include "DateTime.h"
#include "Reports.h"
#include "RollCallDatabase.h"
#include "Tanya.h"
#include "Utama.h"
#include "ViewerText.h"
#include "db/Database.h"
#include "ui/Cover.h"
#include "ui/Salah.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QScreen>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <fstream>
#include <functional>
#include <memory>
#include <sstream>

using laporan::Cetak;
using laporan::Tanya;
using laporan::Utama;

namespace {

// Two closed roll calls with their contacts, and the members' running totals.
const char* const kRollCalls = R"(
INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Paguyuban Radio Contoh');
INSERT INTO Daerah (Daerah, Kepanjangan) VALUES ('01', 'Jakarta'), ('02', 'Jawa Barat');
INSERT INTO Lokal (Daerah, Lokal, Kepanjangan) VALUES ('01', '02', 'Jakarta Selatan'), ('02', '05', 'Bandung');
INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) VALUES
  ('YB0ABC', 'Désirée', 'P', '01', '02', 'Jl. Melati 1', 2, 4),
  ('YC1DEF', 'Budi', 'L', '02', '05', 'Jl. Mawar 2', 1, 1),
  ('YD0GHI', 'Jörg Äbel', 'L', '01', '02', '', 2, 4);
INSERT INTO Kegiatan (Awal, Akhir, OperatorRollCall, OperatorKomputer, Total) VALUES
  ('2001-11-05 19:04:00', '2001-11-05 19:20:00', 'YB0ABC', 'YD0GHI', 2),
  ('2001-11-12 19:02:00', '2001-11-12 19:30:00', 'YD0GHI', 'YB0ABC', 3);
INSERT INTO Log (Kegiatan, Callsign, RST, Waktu, Urutan, Nilai) VALUES
  (1, 'YB0ABC', '59', '2001-11-05 19:04:00', 1, 2),
  (1, 'YD0GHI', '57', '2001-11-05 19:20:00', 2, 1),
  (2, 'YD0GHI', '59+', '2001-11-12 19:02:00', 1, 3),
  (2, 'YB0ABC', '59', '2001-11-12 19:10:00', 2, 2),
  (2, 'YC1DEF', '55', '2001-11-12 19:30:00', 3, 1);
)";
// Configuration and one member with zero totals, but no Kegiatan or Log rows; the tests expect
// this database to bring up the kNoData message.
const char* const kRosterOnly = R"(
INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Paguyuban Radio Contoh');
INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) VALUES
  ('YB0ABC', 'Désirée', 'P', '01', '02', 'Jl. Melati 1', 0, 0);
)";

// The program's own message for a database without roll calls; the tests expect dialogs to show it
// after two newlines.
const QString kNoData = QString::fromUtf8(kBelumAdaKegiatan.data(), kBelumAdaKegiatan.size());

std::string readFile(const QString& path)
{
    // The file is read in binary so that CR/LF pairs and non-UTF-8 bytes reach the comparison
    // unchanged; a missing file yields an empty string, which is why one test checks for
    // non-empty.
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the viewer must show for a report file: its bytes decoded, one paragraph a line.
QString viewed(const std::string& bytes)
{
    return QString::fromStdU16String(viewerText(bytes));
}

// The report a builder writes for the same data, to a file of its own.
class Reference : public ReportOutput {
public:
    void showMessage(const std::string& m) override { messages.push_back(m); }
    // Each call replaces the stored report, so reference() returns the last report the builder
    // showed, or an empty string if it only sent messages.
    void showReport(const std::string& bytes) override { report = bytes; }
    std::vector<std::string> messages;
    std::string report;
};

// One modal dialog as the test met it.
struct Met {
    QString caption;
    QString text;
    QStringList items;
    // The value stays at -1 unless the dialog is a Tanya, in which case it is the Pilihan index.
    int selected = -1;
    // True only when the focused control is whichever of Pilihan or Isian is visible while the
    // other is hidden, so the answer can be typed or chosen at once.
    bool answerHasFocus = false;
    // False when no main window is being watched.
    bool mainVisible = false;
};

// The control of a window that has the keys when the window has them.
QWidget* keyTarget(QWidget* window)
{
    // QTest key clicks go to the widget passed in, so this aims them at the focused child. It
    // falls back to the window when nothing inside it has focus.
    QWidget* f = window->focusWidget();
    return f ? f : window;
}

// Answers the modal dialogs as they come up, in order: each is recorded, then its step runs
// (Enter once the steps are used up, so that a stray dialog never hangs a test).
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    // The 5 ms timer keeps firing inside the nested event loop that a modal dialog's exec() runs,
    // so dialogs opened deep in the code under test are still met while the test's own call is
    // blocked.
    ModalScript()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }
    // The main window, to note whether it was already visible when a dialog came up.
    void watchMain(QWidget* main) { m_main = main; }
    // Steps are used first in, first out, one for each dialog met, whatever kind of dialog it is.
    void then(Step s) { m_steps.push_back(std::move(s)); }

    static void enter(QWidget* d) { QTest::keyClick(keyTarget(d), Qt::Key_Return); }

    std::vector<Met> met;

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        // The metByTest property marks a dialog once it is handled; a dialog still open on later
        // ticks is neither recorded nor answered again.
        if (!w || !w->isVisible() || w->property("metByTest").toBool())
            return;
        // This waits for the dialog to become active so that keys reach it, but after 40 ticks,
        // about 200 ms, it goes ahead anyway. m_waits is only reset once a dialog is met.
        if (!w->isActiveWindow() && ++m_waits < 40)
            return;
        m_waits = 0;
        w->setProperty("metByTest", true);
        Met m;
        m.caption = w->windowTitle();
        m.mainVisible = m_main && m_main->isVisible();
        // Salah and Tanya both have a Pesan label; any other modal keeps an empty text.
        if (auto* s = qobject_cast<Salah*>(w))
            m.text = s->Pesan->text();
        if (auto* t = qobject_cast<Tanya*>(w)) {
            m.text = t->Pesan->text();
            for (int i = 0; i < t->Pilihan->count(); ++i)
                m.items << t->Pilihan->itemText(i);
            m.selected = t->Pilihan->currentIndex();
            QWidget* f = t->focusWidget();
            m.answerHasFocus = (f == t->Pilihan && t->Pilihan->isVisible() && !t->Isian->isVisible()) ||
                               (f == t->Isian && t->Isian->isVisible() && !t->Pilihan->isVisible());
        }
        met.push_back(m);
        // The step leaves the queue before it runs, so any dialog that this step leads to gets the
        // following step, or Enter.
        Step step = m_steps.empty() ? Step(&ModalScript::enter) : m_steps.front();
        if (!m_steps.empty())
            m_steps.erase(m_steps.begin());
        step(w);
    }

    // Null unless watchMain() was called; m_main then reads as not visible.
    QWidget* m_main = nullptr;
    QTimer m_timer;
    std::vector<Step> m_steps;
    int m_waits = 0;
};

} // namespace

// Each private slot is one QtTest case with init() before it and cleanup() after it. Each _data
// slot supplies the rows for the slot of the same name without the suffix.
class LaporanTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void startOnEmptyDatabase();
    void startShowsAllRollCalls();
    void viewerIsReadOnlyAndFollowsTheCaret();
    void arrowKeysRunEveryReport();
    void rollCallQuestionWithoutRollCalls();
    void tanyaAnswersOnlyToEnter();
    void keysEndAndPrintFromEitherControl_data();
    void keysEndAndPrintFromEitherControl();
    void hotSpotsAndCloseRequest();
    void printingStartsLpWithoutWaiting();
    void printingWithoutLpSaysSoAtEveryC();
    void printOutcomeShowsInItsOwnWindow_data();
    void printOutcomeShowsInItsOwnWindow();
    void coverStaysBehind();

private:
    // Lays out the database in the temp directory and starts the program on it.
    void launch(const char* fixture, ModalScript* script = nullptr);
    std::string reference(const std::function<void(Reports&)>& build);
    QStringList lpCalls() const;
    // Puts a stand-in lp with this body first on PATH, in place of the one init() made.
    void standInLp(const QString& body);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
    QByteArray m_oldPath;
    std::unique_ptr<RollCallDatabase> m_data;
    // The program and reference() share this one clock, so the dates and times printed in both
    // reports agree.
    FixedClock m_clock;
    std::unique_ptr<Utama> m_main;
    // Counts the calls to the end-program callback that launch() installs; init() sets it back to
    // zero.
    int m_ended = 0;
};

void LaporanTest::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldDir = QDir::currentPath();
    // Making the temporary directory current lets the relative paths TEMP.PRN and lp's working
    // directory be checked inside it.
    QVERIFY(QDir::setCurrent(m_dir->path()));

    // A stand-in for lp, first on PATH: it notes its pid, working directory and arguments,
    // then takes its time, then notes that it has finished.
    QDir(m_dir->path()).mkdir(QStringLiteral("bin"));
    const QString lp = m_dir->filePath(QStringLiteral("bin/lp"));
    QFile f(lp);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // Each run appends a line of the form pid|cwd|args to lp.log, for example 4321|/tmp/x|-o raw
    // TEMP.PRN. It then sleeps one second and appends its pid to lp.done. Standard error is
    // discarded.
    f.write(QStringLiteral("#!/bin/sh\nexec 2>/dev/null\necho \"$$|$(pwd)|$*\" >> '%1'\nsleep 1\necho \"$$\" >> '%2'\n")
                .arg(m_dir->filePath(QStringLiteral("lp.log")), m_dir->filePath(QStringLiteral("lp.done")))
                .toUtf8());
    f.close();
    // The file needs the execute bit, or the PATH lookup of lp would not run it.
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_oldPath = qgetenv("PATH");
    // Putting the bin directory first makes this script the lp found before any lp already on
    // PATH.
    qputenv("PATH", m_dir->filePath(QStringLiteral("bin")).toUtf8() + ":" + m_oldPath);
    m_ended = 0;
}

void LaporanTest::cleanup()
{
    // The window is destroyed before the database it was built on. PATH and the current directory
    // are restored before the temporary directory goes away, so the process is not left in a
    // deleted directory.
    m_main.reset();
    m_data.reset();
    qputenv("PATH", m_oldPath);
    QDir::setCurrent(m_oldDir);
    m_dir.reset();
}

void LaporanTest::launch(const char* fixture, ModalScript* script)
{
    const std::filesystem::path file = m_dir->filePath(QStringLiteral("RollCall.MDB")).toStdString();
    // This creates RollCall.MDB in the temporary directory and runs the fixture's INSERTs in it.
    db::Database::create(file)->exec(fixture);
    m_data = std::make_unique<RollCallDatabase>();
    openReportData(*m_data, file);
    m_main = std::make_unique<Utama>(*m_data, m_clock);
    // Ending the program only increments a counter, so tests count Esc, Keluar and window closes
    // instead of the test process exiting.
    m_main->setEndProgram([this] { ++m_ended; });
    if (script)
        script->watchMain(m_main.get());
    m_main->start();
    // Waiting until the viewer holds focus ensures start() has finished, including any dialog it
    // showed, before the test goes on.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
}

std::string LaporanTest::reference(const std::function<void(Reports&)>& build)
{
    Reference out;
    // Writing to REF.PRN keeps the reference from overwriting the TEMP.PRN that the program wrote.
    Reports r(*m_data, m_clock, out, m_dir->filePath(QStringLiteral("REF.PRN")).toStdString());
    build(r);
    return out.report;
}

QStringList LaporanTest::lpCalls() const
{
    QFile f(m_dir->filePath(QStringLiteral("lp.log")));
    // A missing log means lp never ran, so the result is an empty list.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void LaporanTest::standInLp(const QString& body)
{
    QFile f(m_dir->filePath(QStringLiteral("bin/lp")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    // Truncating the existing file keeps its execute bit. The log line still comes first, so
    // lpCalls() counts every call, but there is no sleep and no lp.done unless the body adds them.
    f.write(QStringLiteral("#!/bin/sh\necho \"$$|$(pwd)|$*\" >> '%1'\n%2\n")
                .arg(m_dir->filePath(QStringLiteral("lp.log")), body)
                .toUtf8());
}

void LaporanTest::startOnEmptyDatabase()
{
    ModalScript script;
    launch(kRosterOnly, &script);

    QCOMPARE(script.met.size(), 1u);
    QCOMPARE(script.met[0].caption, QStringLiteral("Salah"));
    // The expected text is the kNoData message preceded by two newlines.
    QCOMPARE(script.met[0].text, QStringLiteral("\n\n") + kNoData);
    // The message comes before any window of the program.
    QVERIFY(!script.met[0].mainVisible);
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->windowTitle(), QStringLiteral("Laporan"));
    QCOMPARE(m_main->size(), QSize(640, 480));
    QCOMPARE(m_main->Display->toPlainText(), QString());
    QCOMPARE(m_main->Daftar->currentIndex(), 0);
    QCOMPARE(m_main->Daftar->currentText(), QStringLiteral("Kegiatan: Keseluruhan"));
    QVERIFY(!QFile::exists(QStringLiteral("TEMP.PRN")));
}

void LaporanTest::startShowsAllRollCalls()
{
    ModalScript script;
    launch(kRollCalls, &script);

    QVERIFY(script.met.empty());
    const std::string file = readFile(QStringLiteral("TEMP.PRN"));
    QVERIFY(!file.empty());
    // The bytes in TEMP.PRN must match what Reports writes for the overall roll-call report.
    QCOMPARE(file, reference([](Reports& r) { r.LapKegiatanKeseluruhan(); }));
    const QString shown = m_main->Display->toPlainText();
    QCOMPARE(shown, viewed(file));
    QVERIFY(shown.contains(QStringLiteral("■──")));
    QVERIFY(shown.contains(QStringLiteral("«« Akhir Laporan »»")));
    // A whole 80-column line fits the viewer at about 9 point.
    const QFont font = m_main->Display->font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(font.pointSizeF() >= 8.0 && font.pointSizeF() <= 9.0);
    // Eighty box-drawing characters make one full line; their width must be below the viewport's
    // width.
    QVERIFY(QFontMetricsF(font).horizontalAdvance(QString(80, QChar(0x2500))) < m_main->Display->viewport()->width());
    QCOMPARE(m_main->Daftar->count(), 4);
    const QStringList items = {QStringLiteral("Kegiatan: Keseluruhan"), QStringLiteral("Kegiatan: Per-Roll Call"),
                               QStringLiteral("Peserta: Keseluruhan"), QStringLiteral("Peserta: Log Sheet")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_main->Daftar->itemText(i), items[i]);
}

void LaporanTest::viewerIsReadOnlyAndFollowsTheCaret()
{
    ModalScript script;
    launch(kRosterOnly, &script);
    std::string bytes;
    for (int i = 1; i <= 120; ++i)
        bytes += "Baris " + std::to_string(i) + " \xC4\xC4\r\n";
    m_main->showReport(bytes);
    QPlainTextEdit* display = m_main->Display;
    QCOMPARE(display->verticalScrollBar()->value(), 0);

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(display->verticalScrollBar()->value() > 0);
    QTest::keyClicks(keyTarget(m_main.get()), QStringLiteral("xyz"));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Backspace);
    QCOMPARE(display->toPlainText(), viewed(bytes));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(display->textCursor().selectedText().size(), viewed(bytes).size());
}

void LaporanTest::arrowKeysRunEveryReport()
{
    ModalScript script;
    launch(kRollCalls, &script);
    // Keys must reach the Daftar list and not the viewer, since the arrow keys change the chosen
    // report only there.
    m_main->Daftar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Daftar));

    // Down to the roll-call question: the last roll call is chosen, Enter reports it.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);
    // The question had no step queued, so Enter accepted the preselected index 1, the second and
    // last of the two roll calls.
    QCOMPARE(script.met.size(), 1u);
    QCOMPARE(script.met[0].caption, QStringLiteral("Pertanyaan"));
    QCOMPARE(script.met[0].text, QStringLiteral("Pilihlah nomor kegiatan Roll Call yang ingin Anda tampilkan:"));
    QCOMPARE(script.met[0].items, (QStringList{QStringLiteral("1 (Tgl: 05/11/01 19:04, Op: YB0ABC)"),
                                               QStringLiteral("2 (Tgl: 12/11/01 19:02, Op: YD0GHI)")}));
    QCOMPARE(script.met[0].selected, 1);
    QVERIFY(script.met[0].answerHasFocus);
    const std::string second = reference([](Reports& r) { r.LapKegiatanSpesifik(2); });
    // The two roll-call reports differ, so matching the second one proves that roll call 2 was the
    // one reported.
    QVERIFY(second != reference([](Reports& r) { r.LapKegiatanSpesifik(1); }));
    QCOMPARE(readFile(QStringLiteral("TEMP.PRN")), second);
    QCOMPARE(m_main->Display->toPlainText(), viewed(second));

    // Down to the ranking.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);
    // Moving to the ranking asks no question, so the count of dialogs stays at one.
    QCOMPARE(script.met.size(), 1u);
    const std::string ranking = reference([](Reports& r) { r.LapSeluruhCallsign(); });
    QCOMPARE(readFile(QStringLiteral("TEMP.PRN")), ranking);
    QCOMPARE(m_main->Display->toPlainText(), viewed(ranking));

    // Down to the log sheet, the callsign typed in small letters.
    script.then([](QWidget* d) {
        QTest::keyClicks(keyTarget(d), QStringLiteral("yb0abc"));
        ModalScript::enter(d);
    });
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);
    QCOMPARE(script.met.size(), 2u);
    QCOMPARE(script.met[1].text, QStringLiteral("Ketikkan Callsign yang ingin Anda tampilkan Log Sheet-nya:"));
    QVERIFY(script.met[1].items.isEmpty());
    QVERIFY(script.met[1].answerHasFocus);
    // The reference is built with the lower-case callsign exactly as typed, so the program is
    // expected to pass the answer on unchanged.
    const std::string logSheet = reference([](Reports& r) { r.LapLogSheet("yb0abc"); });
    QVERIFY(!logSheet.empty());
    QCOMPARE(readFile(QStringLiteral("TEMP.PRN")), logSheet);
    QCOMPARE(m_main->Display->toPlainText(), viewed(logSheet));
    QVERIFY(m_main->Display->toPlainText().contains(QStringLiteral("YL Désirée")));

    // Up again to the ranking: every report the selection passes runs.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Up);
    // Moving up from index 3 to 2 runs the ranking again without any dialog.
    QCOMPARE(m_main->Daftar->currentIndex(), 2);
    QCOMPARE(m_main->Display->toPlainText(), viewed(ranking));
    QCOMPARE(script.met.size(), 2u);
    QCOMPARE(m_ended, 0);
}

void LaporanTest::rollCallQuestionWithoutRollCalls()
{
    ModalScript script;
    launch(kRosterOnly, &script);
    // The one dialog met so far is start's kNoData message.
    QCOMPARE(script.met.size(), 1u);
    m_main->Daftar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Daftar));

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);

    // The message, then the question with an empty list, then the report of roll call 0.
    QCOMPARE(script.met.size(), 4u);
    QCOMPARE(script.met[1].caption, QStringLiteral("Salah"));
    QCOMPARE(script.met[1].text, QStringLiteral("\n\n") + kNoData);
    QCOMPARE(script.met[2].caption, QStringLiteral("Pertanyaan"));
    QVERIFY(script.met[2].items.isEmpty());
    QVERIFY(script.met[2].answerHasFocus);
    QCOMPARE(script.met[3].caption, QStringLiteral("Salah"));
    QCOMPARE(script.met[3].text, QStringLiteral("\n\n") + kNoData);
    QCOMPARE(m_main->Display->toPlainText(), QString());
    QVERIFY(!QFile::exists(QStringLiteral("TEMP.PRN")));
}

void LaporanTest::tanyaAnswersOnlyToEnter()
{
    QWidget parent;
    std::vector<bool> openAfter;
    // A zero-delay timer runs inside askText's modal loop, where the dialog can be driven while
    // the call below is blocked.
    QTimer::singleShot(0, [&] {
        QTRY_VERIFY(QApplication::activeModalWidget() != nullptr);
        auto* t = qobject_cast<Tanya*>(QApplication::activeModalWidget());
        QVERIFY(t);
        QTest::keyClicks(keyTarget(t), QStringLiteral(" yd0ghi "));
        QTest::keyClick(keyTarget(t), Qt::Key_Escape);
        openAfter.push_back(t->isVisible());
        QTest::keyClick(keyTarget(t), Qt::Key_Escape, Qt::ShiftModifier);
        openAfter.push_back(t->isVisible());
        t->windowHandle()->close(); // what the desktop sends for Alt+F4
        QCoreApplication::processEvents();
        openAfter.push_back(t->isVisible());
        // Only Return closes the Tanya, which lets askText return.
        QTest::keyClick(keyTarget(t), Qt::Key_Return);
    });
    // Typed text comes back as typed: blanks and small letters kept.
    QCOMPARE(Tanya::askText(&parent, kTanyaCallsign), std::string(" yd0ghi "));
    // Escape, Shift+Escape and a close request all left the dialog open.
    QCOMPARE(openAfter, (std::vector<bool>{true, true, true}));
}

void LaporanTest::keysEndAndPrintFromEitherControl_data()
{
    QTest::addColumn<bool>("onList");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    // The rows cover both controls, each with no modifier, with Shift and with Ctrl.
    QTest::newRow("viewer") << false << Qt::KeyboardModifiers();
    QTest::newRow("viewer, Shift") << false << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("viewer, Ctrl") << false << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("list") << true << Qt::KeyboardModifiers();
    QTest::newRow("list, Shift") << true << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("list, Ctrl") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void LaporanTest::keysEndAndPrintFromEitherControl()
{
    QFETCH(bool, onList);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ModalScript script;
    launch(kRollCalls, &script);
    QWidget* control = onList ? static_cast<QWidget*>(m_main->Daftar) : m_main->Display;
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    const QString shown = m_main->Display->toPlainText();

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C, modifiers);
    // lp runs as a separate process, so QTRY waits for its log line to appear.
    QTRY_COMPARE(lpCalls().size(), 1);
    QCOMPARE(m_ended, 0);

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Escape, modifiers);
    // Escape ends the program at once; the counter rises synchronously.
    QCOMPARE(m_ended, 1);

    // Neither key chose another report or touched the viewer.
    QCOMPARE(m_main->Daftar->currentIndex(), 0);
    QCOMPARE(m_main->Display->toPlainText(), shown);
    QVERIFY(script.met.empty());
    // Still one call: the Escape did not start another print.
    QCOMPARE(lpCalls().size(), 1);
}

void LaporanTest::hotSpotsAndCloseRequest()
{
    ModalScript script;
    launch(kRollCalls, &script);
    auto clickAt = [this](const QRect& twips) {
        // toPixels converts the layout's twips rectangle; the 20 by 10 pixel offset puts the click
        // inside the hot spot, away from its corner.
        const QPoint p = toPixels(twips).topLeft() + QPoint(20, 10);
        QWidget* spot = m_main->childAt(p);
        QVERIFY(spot);
        QTest::mouseClick(spot, Qt::LeftButton, {}, spot->mapFrom(m_main.get(), p));
    };
    clickAt(layout::laporan::Cetak);
    QTRY_COMPARE(lpCalls().size(), 1);
    QCOMPARE(m_ended, 0);
    clickAt(layout::laporan::Keluar);
    QCOMPARE(m_ended, 1);
    // A close request on the main window also calls the end-program callback, bringing the count
    // to two.
    m_main->windowHandle()->close();
    QCoreApplication::processEvents();
    QCOMPARE(m_ended, 2);
    QVERIFY(script.met.empty());
}

void LaporanTest::printingStartsLpWithoutWaiting()
{
    ModalScript script;
    launch(kRosterOnly, &script);
    QVERIFY(!QFile::exists(QStringLiteral("TEMP.PRN")));

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    // Back before the stand-in has finished: the program did not wait for it.
    QVERIFY(!QFile::exists(m_dir->filePath(QStringLiteral("lp.done"))));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTRY_COMPARE(lpCalls().size(), 2);

    QSet<QString> pids;
    for (const QString& call : lpCalls()) {
        const QStringList parts = call.split(QLatin1Char('|'));
        QCOMPARE(parts.size(), 3);
        // Canonical paths are compared because the temporary directory's path may pass through
        // symbolic links.
        QCOMPARE(QFileInfo(parts[1]).canonicalFilePath(), QFileInfo(m_dir->path()).canonicalFilePath());
        // $* in the script joins the arguments with spaces, so this is the whole argument list lp
        // received.
        QCOMPARE(parts[2], QStringLiteral("-o raw TEMP.PRN"));
        pids.insert(parts[0]);
    }
    // Two distinct pids mean that the second C started a second process.
    QCOMPARE(pids.size(), 2);
    // Once finished, each job is reaped: no zombie stays behind.
    for (const QString& pid : pids)
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/") + pid), 10000);
    QVERIFY(script.met.size() == 1); // only the start-up's message
    QCOMPARE(m_ended, 0);
}

void LaporanTest::printingWithoutLpSaysSoAtEveryC()
{
    ModalScript script;
    launch(kRollCalls, &script);
    const QString shown = m_main->Display->toPlainText();
    QDir(m_dir->path()).mkdir(QStringLiteral("empty"));
    // PATH now names only an empty directory, so no lp can be found.
    qputenv("PATH", m_dir->filePath(QStringLiteral("empty")).toUtf8());

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);

    // Each C brings its own Salah, and Enter dismisses each one.
    QCOMPARE(script.met.size(), 2u);
    for (const Met& m : script.met) {
        QCOMPARE(m.caption, QStringLiteral("Salah"));
        QVERIFY(m.text.contains(QStringLiteral("\"lp\"")));
        QVERIFY(m.text.contains(QStringLiteral("tidak dapat dicetak")));
    }
    // The program goes on as it was.
    QCOMPARE(m_ended, 0);
    QCOMPARE(m_main->Display->toPlainText(), shown);
    QVERIFY(m_main->isVisible());
    QCOMPARE(m_main->Daftar->currentIndex(), 0);
}

void LaporanTest::coverStaysBehind()
{
    ModalScript script;
    launch(kRollCalls, &script);
    Cover* cover = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Cover*>(w))
            cover = c;
    QVERIFY(cover);
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->windowTitle(), QStringLiteral("Cover"));
    // The cover spans the whole screen that the main window is on.
    QCOMPARE(cover->geometry(), m_main->screen()->geometry());
    QCOMPARE(cover->palette().color(QPalette::Window), QColor(Qt::black));
    const QRect s = m_main->screen()->geometry();
    // The main window is centred on that screen.
    QCOMPARE(m_main->geometry().center(), s.center());

    cover->activateWindow();
    QTRY_VERIFY(m_main->isActiveWindow());
}

QTEST_MAIN(LaporanTest)
void LaporanTest::printOutcomeShowsInItsOwnWindow_data()
{
    QTest::addColumn<QString>("lp");
    // Each row gives the body of the lp script, the expected Pesan text, and the key that closes
    // the Cetak window.
    QTest::addColumn<QString>("shown"); // empty: no window at all
    QTest::addColumn<Qt::Key>("closeKey");
    QTest::newRow("no printer, said on standard error")
        << "sleep 0.3; echo 'lp: Error - No default destination.' >&2; exit 1"
        << "\n\nLaporan tidak dapat dicetak:\nlp: Error - No default destination." << Qt::Key_Escape;
    // A failure with nothing on standard error is reported by its exit status, here 4.
    QTest::newRow("silent failure, its status")
        << "exit 4" << "\n\nLaporan tidak dapat dicetak: program \"lp\" berakhir dengan status 4." << Qt::Key_Return;
    // Output on standard output with exit status 0 shows no window.
    QTest::newRow("success, chatter on standard output") << "echo 'request id is Kantor-7 (1 file(s))'; exit 0" << ""
                                                         << Qt::Key_Return;
}

void LaporanTest::printOutcomeShowsInItsOwnWindow()
{
    QFETCH(QString, lp);
    QFETCH(QString, shown);
    QFETCH(Qt::Key, closeKey);
    ModalScript script;
    launch(kRollCalls, &script);
    // The new lp script replaces the one init() made, after start has run.
    standInLp(lp);
    // The Cetak child is looked up again on every call, so the lambda reflects whatever Cetak
    // exists at that moment.
    auto cetak = [this] { return m_main->findChild<Cetak*>(); };

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTRY_COMPARE(lpCalls().size(), 1);
    if (shown.isEmpty()) {
        // Time enough for a failure to have come back; nothing shows, the keys stay here.
        QTest::qWait(300);
        QVERIFY(!cetak() || !cetak()->isVisible());
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
        QVERIFY(script.met.empty());
        return;
    }
    QTRY_VERIFY(cetak() && cetak()->isVisible());
    QCOMPARE(cetak()->windowTitle(), QStringLiteral("Cetak"));
    QCOMPARE(cetak()->Pesan->text(), shown);
    // Not modal: the report window goes on taking the mouse, a report can still be chosen.
    QVERIFY(!QApplication::activeModalWidget());
    QVERIFY(script.met.empty());
    // Choosing the ranking while Cetak is open must still run it, which the end-of-report text
    // shows.
    m_main->Daftar->setCurrentIndex(2);
    QVERIFY(m_main->Display->toPlainText().contains(QStringLiteral("Akhir Laporan")));

    QTRY_VERIFY(cetak()->isActiveWindow());
    // C typed into Cetak must not start a print.
    QTest::keyClick(keyTarget(cetak()), Qt::Key_C); // not the print's key: nothing
    QCOMPARE(lpCalls().size(), 1);
    QTest::keyClick(keyTarget(cetak()), closeKey);
    QVERIFY(!cetak()->isVisible());
    // Even when Escape is the close key here, it closed only Cetak and did not end the program.
    QCOMPARE(m_ended, 0);

    // C and Esc are the report window's again.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTRY_COMPARE(lpCalls().size(), 2);
    // The second print runs the same failing lp script, so Cetak shows again.
    QTRY_VERIFY(cetak()->isVisible());
    QTest::keyClick(keyTarget(cetak()), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Escape);
    // Back in the report window, Escape ends the program once more.
    QCOMPARE(m_ended, 1);
}

#include "UtamaTest.moc"
