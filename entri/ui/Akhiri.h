#pragma once

#include "ui/SkinnedForm.h"

#include <functional>

struct RollCallData;

// The end dialog: L closes the roll call (through Proses), B or Enter leaves the program with
// the contacts kept in Proses, T or Esc goes back to the console.
class Akhiri : public SkinnedForm {
    Q_OBJECT
public:
    // endProgram ends the program at once; where it returns (a test), the dialogs close.
    Akhiri(QWidget* parent, RollCallData& data, std::function<void()> endProgram);

    void PilihanClick(int index);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { PilihanClick(index); }
    void closeRequested() override { PilihanClick(2); }

private:
    RollCallData& m_data;
    std::function<void()> m_endProgram;
};
