// The report window at start: its message or first report, the viewer, the backdrop.
#include "ReportWindowHarness.h"

// Every test slot runs on a fresh temporary directory that is the current one, with the lp script
// in place, because init() and cleanup() wrap each slot; so each launch has its own RollCall.MDB,
// and TEMP.PRN resolves inside that directory.
class StartTest : public QObject, protected ReportWindowHarness {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void startOnEmptyDatabase();
    void startShowsAllRollCalls();
    void viewerIsReadOnlyAndFollowsTheCaret();
    void coverStaysBehind();
};

// The roster holds no roll call, so start shows exactly one Salah dialog. The script has no steps,
// so it answers that dialog with Enter. The window then opens with an empty viewer, the first list
// entry chosen, and no TEMP.PRN written.
void StartTest::startOnEmptyDatabase()
{
    ModalScript script;
    launch(kRosterOnly, &script);

    QCOMPARE(script.met.size(), 1u);
    QCOMPARE(script.met[0].caption, QStringLiteral("Salah"));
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

void StartTest::startShowsAllRollCalls()
{
    ModalScript script;
    launch(kRollCalls, &script);

    QVERIFY(script.met.empty());
    const std::string file = readFile(QStringLiteral("TEMP.PRN"));
    QVERIFY(!file.empty());
    // The program's file must match byte for byte what Reports writes for the same database and
    // clock through a Reference output.
    QCOMPARE(file, reference([](Reports& r) { r.LapKegiatanKeseluruhan(); }));
    const QString shown = m_main->Display->toPlainText();
    QCOMPARE(shown, viewed(file));
    QVERIFY(shown.contains(QStringLiteral("■──")));
    QVERIFY(shown.contains(QStringLiteral("«« Akhir Laporan »»")));
    // A whole 80-column line fits the viewer at about 9 point.
    const QFont font = m_main->Display->font();
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("DejaVu Sans Mono"));
    QVERIFY(font.pointSizeF() >= 8.0 && font.pointSizeF() <= 9.0);
    // Eighty box-drawing characters stand for one full report line; their width in the viewer's
    // font must be below the viewport's width, so a whole line fits.
    QVERIFY(QFontMetricsF(font).horizontalAdvance(QString(80, QChar(0x2500))) < m_main->Display->viewport()->width());
    QCOMPARE(m_main->Daftar->count(), 4);
    const QStringList items = {QStringLiteral("Kegiatan: Keseluruhan"), QStringLiteral("Kegiatan: Per-Roll Call"),
                               QStringLiteral("Peserta: Keseluruhan"), QStringLiteral("Peserta: Log Sheet")};
    for (int i = 0; i < 4; ++i)
        QCOMPARE(m_main->Daftar->itemText(i), items[i]);
}

void StartTest::viewerIsReadOnlyAndFollowsTheCaret()
{
    ModalScript script;
    launch(kRosterOnly, &script);
    std::string bytes;
    // One hundred twenty CRLF-ended lines are more than the viewer shows at once, so Ctrl+End has
    // room to scroll.
    for (int i = 1; i <= 120; ++i)
        bytes += "Baris " + std::to_string(i) + " \xC4\xC4\r\n";
    m_main->showReport(bytes);
    QPlainTextEdit* display = m_main->Display;
    QCOMPARE(display->verticalScrollBar()->value(), 0);

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_End, Qt::ControlModifier);
    QVERIFY(display->verticalScrollBar()->value() > 0);
    // The typed letters and the Backspace go to the focused viewer; the text still equalling
    // viewed(bytes) afterwards shows that neither changed it.
    QTest::keyClicks(keyTarget(m_main.get()), QStringLiteral("xyz"));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Backspace);
    QCOMPARE(display->toPlainText(), viewed(bytes));
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_A, Qt::ControlModifier);
    // Ctrl+A selecting as many characters as the whole text holds shows that selection still works
    // while editing does not.
    QCOMPARE(display->textCursor().selectedText().size(), viewed(bytes).size());
}

void StartTest::coverStaysBehind()
{
    ModalScript script;
    launch(kRollCalls, &script);
    // This keeps the last Cover found among the top-level widgets; the test only needs one to
    // exist.
    Cover* cover = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* c = qobject_cast<Cover*>(w))
            cover = c;
    QVERIFY(cover);
    QVERIFY(cover->isVisible());
    QCOMPARE(cover->windowTitle(), QStringLiteral("Cover"));
    QCOMPARE(cover->geometry(), m_main->screen()->geometry());
    QCOMPARE(cover->palette().color(QPalette::Window), QColor(Qt::black));
    const QRect s = m_main->screen()->geometry();
    QCOMPARE(m_main->geometry().center(), s.center());

    // Activation arrives as events, so QTRY waits for the main window to take it back from the
    // cover.
    cover->activateWindow();
    QTRY_VERIFY(m_main->isActiveWindow());
}

QTEST_MAIN(StartTest)
#include "StartTest.moc"
