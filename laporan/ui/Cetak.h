#pragma once

#include "ui/Salah.h"

#include <functional>

namespace laporan {

// The print's own window: what a failed print said, over the report window, which stays
// usable. Enter or Esc closes it; it holds nothing between showings.
class Cetak : public Salah {
    Q_OBJECT
public:
    explicit Cetak(QWidget* parent);

    // Shows the message without waiting; a window still open takes the newer message.
    void showMessage(const std::string& message);

    // Runs once the window has closed.
    std::function<void()> closed;

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
};

} // namespace laporan
