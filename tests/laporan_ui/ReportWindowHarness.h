#pragma once

// What every test of the report program's windows shares: the databases they start on, the
// driver of modal dialogs, and the harness that starts the program in a directory of its own.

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

// Two closed roll calls with their contacts, and the members' running totals.
inline const char* const kRollCalls = R"(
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
inline const char* const kRosterOnly = R"(
INSERT INTO Konfigurasi (PTT, SelisihWaktu, Organisasi) VALUES (888, '07:00:00', 'Paguyuban Radio Contoh');
INSERT INTO Anggota (Callsign, Nama, Kelamin, Daerah, Lokal, Alamat, Total, Nilai) VALUES
  ('YB0ABC', 'Désirée', 'P', '01', '02', 'Jl. Melati 1', 0, 0);
)";

inline const QString kNoData = QString::fromUtf8(kBelumAdaKegiatan.data(), kBelumAdaKegiatan.size());

inline std::string readFile(const QString& path)
{
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// What the viewer must show for a report file: its bytes decoded, one paragraph a line.
inline QString viewed(const std::string& bytes)
{
    return QString::fromStdU16String(viewerText(bytes));
}

// The report a builder writes for the same data, to a file of its own.
class Reference : public ReportOutput {
public:
    void showMessage(const std::string& m) override { messages.push_back(m); }
    void showReport(const std::string& bytes) override { report = bytes; }
    std::vector<std::string> messages;
    std::string report;
};

// One modal dialog as the test met it.
struct Met {
    QString caption;
    QString text;
    QStringList items;
    int selected = -1;
    bool answerHasFocus = false;
    bool mainVisible = false;
};

// The control of a window that has the keys when the window has them.
inline QWidget* keyTarget(QWidget* window)
{
    QWidget* f = window->focusWidget();
    return f ? f : window;
}

// Answers the modal dialogs as they come up, in order: each is recorded, then its step runs
// (Enter once the steps are used up, so that a stray dialog never hangs a test).
class ModalScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    ModalScript()
    {
        connect(&m_timer, &QTimer::timeout, this, &ModalScript::poll);
        m_timer.start(5);
    }
    // The main window, to note whether it was already visible when a dialog came up.
    void watchMain(QWidget* main) { m_main = main; }
    void then(Step s) { m_steps.push_back(std::move(s)); }

    static void enter(QWidget* d) { QTest::keyClick(keyTarget(d), Qt::Key_Return); }

    std::vector<Met> met;

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || !w->isVisible() || w->property("metByTest").toBool())
            return;
        if (!w->isActiveWindow() && ++m_waits < 40)
            return;
        m_waits = 0;
        w->setProperty("metByTest", true);
        Met m;
        m.caption = w->windowTitle();
        m.mainVisible = m_main && m_main->isVisible();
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
        Step step = m_steps.empty() ? Step(&ModalScript::enter) : m_steps.front();
        if (!m_steps.empty())
            m_steps.erase(m_steps.begin());
        step(w);
    }

    QWidget* m_main = nullptr;
    QTimer m_timer;
    std::vector<Step> m_steps;
    int m_waits = 0;
};

// A temporary directory that is the current one, a stand-in lp first on PATH, and the
// program started on a database laid out there. A test class calls setUp() from its init()
// and tearDown() from its cleanup().
class ReportWindowHarness {
protected:
    void setUp();
    void tearDown();
    // Lays out the database in the temp directory and starts the program on it.
    void launch(const char* fixture, ModalScript* script = nullptr);
    std::string reference(const std::function<void(Reports&)>& build);
    QStringList lpCalls() const;
    // Puts a stand-in lp with this body first on PATH, in place of the one setUp() made.
    void standInLp(const QString& body);

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_oldDir;
    QByteArray m_oldPath;
    std::unique_ptr<RollCallDatabase> m_data;
    FixedClock m_clock;
    std::unique_ptr<Utama> m_main;
    int m_ended = 0;
};

inline void ReportWindowHarness::setUp()
{
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_oldDir = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_dir->path()));

    // A stand-in for lp, first on PATH: it notes its pid, working directory and arguments,
    // then takes its time, then notes that it has finished.
    QDir(m_dir->path()).mkdir(QStringLiteral("bin"));
    const QString lp = m_dir->filePath(QStringLiteral("bin/lp"));
    QFile f(lp);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("#!/bin/sh\nexec 2>/dev/null\necho \"$$|$(pwd)|$*\" >> '%1'\nsleep 1\necho \"$$\" >> '%2'\n")
                .arg(m_dir->filePath(QStringLiteral("lp.log")), m_dir->filePath(QStringLiteral("lp.done")))
                .toUtf8());
    f.close();
    QVERIFY(f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    m_oldPath = qgetenv("PATH");
    qputenv("PATH", m_dir->filePath(QStringLiteral("bin")).toUtf8() + ":" + m_oldPath);
    m_ended = 0;
}

inline void ReportWindowHarness::tearDown()
{
    m_main.reset();
    m_data.reset();
    qputenv("PATH", m_oldPath);
    QDir::setCurrent(m_oldDir);
    m_dir.reset();
}

inline void ReportWindowHarness::launch(const char* fixture, ModalScript* script)
{
    const std::filesystem::path file = m_dir->filePath(QStringLiteral("RollCall.MDB")).toStdString();
    db::Database::create(file)->exec(fixture);
    m_data = std::make_unique<RollCallDatabase>();
    m_data->open(file, db::Database::Access::ReadOnly);
    m_main = std::make_unique<Utama>(*m_data, m_clock);
    m_main->setEndProgram([this] { ++m_ended; });
    if (script)
        script->watchMain(m_main.get());
    m_main->start();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
}

inline std::string ReportWindowHarness::reference(const std::function<void(Reports&)>& build)
{
    Reference out;
    Reports r(*m_data, m_clock, out, m_dir->filePath(QStringLiteral("REF.PRN")).toStdString());
    build(r);
    return out.report;
}

inline QStringList ReportWindowHarness::lpCalls() const
{
    QFile f(m_dir->filePath(QStringLiteral("lp.log")));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

inline void ReportWindowHarness::standInLp(const QString& body)
{
    QFile f(m_dir->filePath(QStringLiteral("bin/lp")));
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(QStringLiteral("#!/bin/sh\necho \"$$|$(pwd)|$*\" >> '%1'\n%2\n")
                .arg(m_dir->filePath(QStringLiteral("lp.log")), body)
                .toUtf8());
}
