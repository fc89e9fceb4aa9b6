#pragma once

#include "StationEntry.h"
#include "ui/SkinnedForm.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>

namespace entri {

// Station entry: the operator types the end of a callsign and Enter to look the member up,
// Insert to take the shown station into NewStations, Esc to close. Writes nothing.
class Catat : public SkinnedForm {
    Q_OBJECT
public:
    // The entry is the console's, for this one opening.
    Catat(QWidget* parent, StationEntry& entry);

    QLineEdit* Callsign;
    QLineEdit* Nama;
    QLineEdit* VELTU;
    QLabel* Angka;
    QLabel* Elapsed;
    QTimer Watchdog;

    // The platform's beep when a station is taken; tests count it.
    std::function<void()> beep;
    // The message box for a member that cannot be shown; the dialog stays open.
    std::function<void(const std::string&)> message;
    // A failure the dialog cannot go on from: message, then the program ends.
    std::function<void(const std::string&)> fatal;

    void WatchdogTimer();
    void TombolClick(int index);
    // Returns true when the character is swallowed.
    bool CallsignKeyPress(int keyAscii);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { TombolClick(index); }
    void closeRequested() override { TombolClick(1); }

private:
    StationEntry& m_entry;
    // A look-up's message, waiting for the release of its Enter.
    std::string m_message;
};

} // namespace entri
