// Printing: lp started without waiting, and its outcome shown in a window of its own.
#include "ReportWindowHarness.h"

class PrintingTest : public QObject, protected ReportWindowHarness {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void printingStartsLpWithoutWaiting();
    void printingWithoutLpSaysSoAtEveryC();
    void printOutcomeShowsInItsOwnWindow_data();
    void printOutcomeShowsInItsOwnWindow();
};

void PrintingTest::printingStartsLpWithoutWaiting()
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
        QCOMPARE(QFileInfo(parts[1]).canonicalFilePath(), QFileInfo(m_dir->path()).canonicalFilePath());
        QCOMPARE(parts[2], QStringLiteral("-o raw TEMP.PRN"));
        pids.insert(parts[0]);
    }
    QCOMPARE(pids.size(), 2);
    // Once finished, each job is reaped: no zombie stays behind.
    for (const QString& pid : pids)
        QTRY_VERIFY_WITH_TIMEOUT(!QFileInfo::exists(QStringLiteral("/proc/") + pid), 10000);
    QVERIFY(script.met.size() == 1); // only the start-up's message
    QCOMPARE(m_ended, 0);
}

void PrintingTest::printingWithoutLpSaysSoAtEveryC()
{
    ModalScript script;
    launch(kRollCalls, &script);
    const QString shown = m_main->Display->toPlainText();
    QDir(m_dir->path()).mkdir(QStringLiteral("empty"));
    qputenv("PATH", m_dir->filePath(QStringLiteral("empty")).toUtf8());

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);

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

void PrintingTest::printOutcomeShowsInItsOwnWindow_data()
{
    QTest::addColumn<QString>("lp");
    QTest::addColumn<QString>("shown"); // empty: no window at all
    QTest::addColumn<Qt::Key>("closeKey");
    QTest::newRow("no printer, said on standard error")
        << "sleep 0.3; echo 'lp: Error - No default destination.' >&2; exit 1"
        << "\n\nLaporan tidak dapat dicetak:\nlp: Error - No default destination." << Qt::Key_Escape;
    QTest::newRow("silent failure, its status")
        << "exit 4" << "\n\nLaporan tidak dapat dicetak: program \"lp\" berakhir dengan status 4." << Qt::Key_Return;
    QTest::newRow("success, chatter on standard output") << "echo 'request id is Kantor-7 (1 file(s))'; exit 0" << ""
                                                         << Qt::Key_Return;
}

void PrintingTest::printOutcomeShowsInItsOwnWindow()
{
    QFETCH(QString, lp);
    QFETCH(QString, shown);
    QFETCH(Qt::Key, closeKey);
    ModalScript script;
    launch(kRollCalls, &script);
    standInLp(lp);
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
    m_main->Daftar->setCurrentIndex(2);
    QVERIFY(m_main->Display->toPlainText().contains(QStringLiteral("Akhir Laporan")));

    QTRY_VERIFY(cetak()->isActiveWindow());
    QTest::keyClick(keyTarget(cetak()), Qt::Key_C); // not the print's key: nothing
    QCOMPARE(lpCalls().size(), 1);
    QTest::keyClick(keyTarget(cetak()), closeKey);
    QVERIFY(!cetak()->isVisible());
    QCOMPARE(m_ended, 0);

    // C and Esc are the report window's again.
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C);
    QTRY_COMPARE(lpCalls().size(), 2);
    QTRY_VERIFY(cetak()->isVisible());
    QTest::keyClick(keyTarget(cetak()), Qt::Key_Return);
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Display));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Escape);
    QCOMPARE(m_ended, 1);
}

QTEST_MAIN(PrintingTest)
#include "PrintingTest.moc"
