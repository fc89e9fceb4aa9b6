#pragma once

#include "Saving.h"
#include "ui/SkinnedForm.h"

#include <QLineEdit>
#include <QTimer>

#include <functional>
#include <string>

namespace entri {

// Saving a contact with the selected pile-up station: shows the station, the contact's number
// and the time, takes the RST (the last one offered, all selected). Enter saves, Esc closes.
class Simpan : public SkinnedForm {
    Q_OBJECT
public:
    // The saving is the console's, for this one opening.
    Simpan(QWidget* parent, Saving& saving);

    QTimer Watcher;
    QLineEdit* RST;
    QLabel* Urutan;
    QLabel* Total;
    QLabel* Waktu;
    QLabel* Callsign;
    QLabel* Nama;
    QLabel* VELTU;

    // A save that could not be written: message, then the program ends.
    std::function<void(const std::string&)> fatal;

    void WatcherTimer();
    void TombolClick(int index);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { TombolClick(index); }
    void closeRequested() override { TombolClick(0); }

private:
    Saving& m_saving;
};

} // namespace entri
