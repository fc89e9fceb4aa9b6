#pragma once

#include "ui/SkinnedForm.h"

class Closing;

namespace entri {

// The end dialog: L closes the roll call (through Proses), B or Enter leaves the program with
// the contacts kept in Proses, T or Esc goes back to the console.
class Akhiri : public SkinnedForm {
    Q_OBJECT
public:
    // The closing is the console's; where ending the program returns (a test), the
    // dialogs close.
    Akhiri(QWidget* parent, Closing& closing);

    void PilihanClick(int index);

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override { PilihanClick(index); }
    void closeRequested() override { PilihanClick(2); }

private:
    Closing& m_closing;
};

} // namespace entri
