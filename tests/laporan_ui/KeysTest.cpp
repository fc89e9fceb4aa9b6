// The report window's keys and hot spots: print, quit, and the desktop's close request.
#include "ReportWindowHarness.h"

class KeysTest : public QObject, protected ReportWindowHarness {
    Q_OBJECT

private slots:
    void init() { setUp(); }
    void cleanup() { tearDown(); }

    void keysEndAndPrintFromEitherControl_data();
    void keysEndAndPrintFromEitherControl();
    void hotSpotsAndCloseRequest();
};

// Each row pairs the focused control with the modifiers held, since C and Esc must act alike from
// the viewer or the list, with or without Shift or Ctrl.
void KeysTest::keysEndAndPrintFromEitherControl_data()
{
    QTest::addColumn<bool>("onList");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::newRow("viewer") << false << Qt::KeyboardModifiers();
    QTest::newRow("viewer, Shift") << false << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("viewer, Ctrl") << false << Qt::KeyboardModifiers(Qt::ControlModifier);
    QTest::newRow("list") << true << Qt::KeyboardModifiers();
    QTest::newRow("list, Shift") << true << Qt::KeyboardModifiers(Qt::ShiftModifier);
    QTest::newRow("list, Ctrl") << true << Qt::KeyboardModifiers(Qt::ControlModifier);
}

void KeysTest::keysEndAndPrintFromEitherControl()
{
    QFETCH(bool, onList);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    ModalScript script;
    launch(kRollCalls, &script);
    // The cast gives both arms of the conditional the same pointer type.
    QWidget* control = onList ? static_cast<QWidget*>(m_main->Daftar) : m_main->Display;
    control->setFocus();
    QTRY_COMPARE(QApplication::focusWidget(), control);
    const QString shown = m_main->Display->toPlainText();

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_C, modifiers);
    // QTRY_COMPARE waits because lp is started without waiting; m_ended stays 0 since printing
    // does not end the window.
    QTRY_COMPARE(lpCalls().size(), 1);
    QCOMPARE(m_ended, 0);

    QTest::keyClick(keyTarget(m_main.get()), Qt::Key_Escape, modifiers);
    QCOMPARE(m_ended, 1);

    // Neither key chose another report or touched the viewer.
    QCOMPARE(m_main->Daftar->currentIndex(), 0);
    QCOMPARE(m_main->Display->toPlainText(), shown);
    // An empty met list means neither key opened a modal dialog.
    QVERIFY(script.met.empty());
    QCOMPARE(lpCalls().size(), 1);
}

void KeysTest::hotSpotsAndCloseRequest()
{
    ModalScript script;
    launch(kRollCalls, &script);
    // Hot spots are laid out in twips; the click lands 20 by 10 pixels inside the area's top-left
    // corner so childAt finds the widget covering it.
    auto clickAt = [this](const QRect& twips) {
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
    // The desktop's close request ends the window too, counted as the second end.
    m_main->windowHandle()->close();
    QCoreApplication::processEvents();
    QCOMPARE(m_ended, 2);
    QVERIFY(script.met.empty());
}

QTEST_MAIN(KeysTest)
#include "KeysTest.moc"
