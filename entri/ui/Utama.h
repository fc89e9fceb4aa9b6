#pragma once

#include "Console.h"
#include "TxControl.h"
#include "ui/SkinnedForm.h"

#include <QHash>
#include <QTimer>

#include <array>
#include <functional>

class Cover;

namespace entri {

// The console window. It holds no rules: it copies what the Console's screen model holds
// onto its labels, and hands every key, click, tick and close request to the Console.
class Utama : public SkinnedForm, public ConsoleView, public TxIndicator {
    Q_OBJECT
public:
    Utama();

    // Start-up once the console has started (Console::startUp): the backdrop, the frame, the
    // extra rows, the screen as the start left it, showing the console, and command 1. A
    // database failure ends the program.
    void Load(Console& console, Cover* cover);

    // Before Load there is nothing to draw on: Load draws every area.
    void redraw(Area area) override;

    void setTxLed(bool visible) override;
    void letPendingEventsRun() override;
    void reportPortFailure(const std::string& message) override;

    QLabel* Lokal;
    std::array<QLabel*, ConsoleScreen::PileUpRows> Callsign{}, Nama{}, VELTU{}, Total{}, Status{};
    QLabel* Jumlah;
    std::array<QLabel*, ConsoleScreen::ContactRows> QSONomor{}, QSOCallsign{}, QSONama{}, QSOWaktu{}, QSORST{};
    QLabel* QSOTotal;
    std::array<QLabel*, 2> Clock{};
    std::array<QLabel*, 4> WaveName{};
    QLabel* TXLed;
    QTimer Watch;

protected:
    void keyDown(int keyCode, int shift) override;
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
    void closeRequested() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFirstPileUpRow();
    void createFirstContactRow();
    void fitRowTexts();
    void createRows();
    QLabel* copyOf(QLabel* row0, int top);
    void clickable(QLabel* label, std::function<void()> onClick);
    // Runs a handler of the console; a failure it cannot go on from ends the program.
    void callConsole(const std::function<void()>& handler);
    // Runs what a key, click or close request asked for, then keeps the keyboard.
    void command(const std::function<void()>& handler);

    Console* m_console = nullptr;
    QHash<QObject*, std::function<void()>> m_clicks;
};

} // namespace entri
