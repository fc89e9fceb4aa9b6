#pragma once

#include "ui/SkinnedForm.h"

struct RollCallData;

// Removing the selected station from the pile-up without logging it: Enter removes, Esc
// keeps it. Nothing is written to the database.
class Batal : public SkinnedForm {
    Q_OBJECT
public:
    Batal(QWidget* parent, RollCallData& data);

    QLabel* Callsign;
    QLabel* Nama;
    QLabel* VELTU;

    void TombolClick(int index);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { TombolClick(index); }
    void closeRequested() override { TombolClick(0); }

private:
    RollCallData& m_data;
};
