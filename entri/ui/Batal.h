#pragma once

#include "ui/SkinnedForm.h"

struct StationRecord;

namespace entri {

// Asking whether to remove the selected station from the pile-up without logging it: Enter
// confirms, Esc keeps it. The console does the removing; nothing is written to the database.
class Batal : public SkinnedForm {
    Q_OBJECT
public:
    Batal(QWidget* parent, const StationRecord& station);

    // True once the operator confirmed the removal.
    bool confirmed() const { return m_confirmed; }

    QLabel* Callsign;
    QLabel* Nama;
    QLabel* VELTU;

    void TombolClick(int index);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { TombolClick(index); }
    void closeRequested() override { TombolClick(0); }

private:
    bool m_confirmed = false;
};

} // namespace entri
