// Choosing a report from the list, and the questions it asks.
#include "ReportWindowHarness.h"

class ReportChoiceTest : public QObject, protected ReportWindowHarness {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void arrowKeysRunEveryReport();
    void rollCallQuestionWithoutRollCalls();
    void tanyaAnswersOnlyToEnter();
};

void ReportChoiceTest::arrowKeysRunEveryReport()
{
    ModalScript script;
    launch(kRollCalls, &script);
    m_main->Daftar->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), static_cast<QWidget*>(m_main->Daftar));

    // Down to the roll-call question: the last roll call is chosen, Enter reports it.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);
    // The only dialog so far is the roll-call question, recorded with its caption, text, items,
    // selection and whether the answer field had focus.
    QCOMPARE(script.met.size(), 1u);
    QCOMPARE(script.met[0].caption, QStringLiteral("Pertanyaan"));
    QCOMPARE(script.met[0].text, QStringLiteral("Pilihlah nomor kegiatan Roll Call yang ingin Anda tampilkan:"));
    QCOMPARE(script.met[0].items, (QStringList{QStringLiteral("1 (Tgl: 05/11/01 19:04, Op: YB0ABC)"),
                                               QStringLiteral("2 (Tgl: 12/11/01 19:02, Op: YD0GHI)")}));
    // 1 is the last of the two roll calls, as rollCallChoices chooses.
    QCOMPARE(script.met[0].selected, 1);
    QVERIFY(script.met[0].answerHasFocus);
    // reference runs the report directly to get the expected TEMP.PRN bytes; comparing the two
    // references proves roll call 2's report differs from roll call 1's.
    const std::string second = reference([](Reports& r) { r.LapKegiatanSpesifik(2); });
    QVERIFY(second != reference([](Reports& r) { r.LapKegiatanSpesifik(1); }));
    QCOMPARE(readFile(QStringLiteral("TEMP.PRN")), second);
    QCOMPARE(m_main->Display->toPlainText(), viewed(second));

    // Down to the ranking.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Down);
    // The ranking asks nothing, so the dialog count stays at 1.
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
    const std::string logSheet = reference([](Reports& r) { r.LapLogSheet("yb0abc"); });
    QVERIFY(!logSheet.empty());
    QCOMPARE(readFile(QStringLiteral("TEMP.PRN")), logSheet);
    QCOMPARE(m_main->Display->toPlainText(), viewed(logSheet));
    // The accented name shows the report's high bytes decoded in the viewer.
    QVERIFY(m_main->Display->toPlainText().contains(QStringLiteral("YL Désirée")));

    // Up again to the ranking: every report the selection passes runs.
    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Up);
    // Moving up from the log sheet at 3 to 2 reruns the ranking without asking again.
    QCOMPARE(m_main->Daftar->currentIndex(), 2);
    QCOMPARE(m_main->Display->toPlainText(), viewed(ranking));
    QCOMPARE(script.met.size(), 2u);
    QCOMPARE(m_ended, 0);
}

void ReportChoiceTest::rollCallQuestionWithoutRollCalls()
{
    ModalScript script;
    launch(kRosterOnly, &script);
    // With only the roster, start-up has already shown one message.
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
    // Nothing was reported: the viewer is empty and TEMP.PRN was never written.
    QCOMPARE(m_main->Display->toPlainText(), QString());
    QVERIFY(!QFile::exists(QStringLiteral("TEMP.PRN")));
}

void ReportChoiceTest::tanyaAnswersOnlyToEnter()
{
    QWidget parent;
    std::vector<bool> openAfter;
    // The timer runs once askText's modal loop is going; it types, then tries Esc, Shift+Esc and a
    // close request, recording after each whether the dialog is still shown, and only then presses
    // Return.
    QTimer::singleShot(0, [&] {
        // Waits until the dialog has become the active modal widget before driving it.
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
        QTest::keyClick(keyTarget(t), Qt::Key_Return);
    });
    // Typed text comes back as typed: blanks and small letters kept.
    QCOMPARE(Tanya::askText(&parent, kTanyaCallsign), std::string(" yd0ghi "));
    // Three trues: Esc, Shift+Esc and the close request each left the dialog open.
    QCOMPARE(openAfter, (std::vector<bool>{true, true, true}));
}

QTEST_MAIN(ReportChoiceTest)
#include "ReportChoiceTest.moc"
