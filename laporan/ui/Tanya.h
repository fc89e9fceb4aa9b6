#pragma once

#include "ui/SkinnedForm.h"

#include <string>
#include <string_view>
#include <vector>

class QComboBox;
class QLineEdit;

namespace laporan {

// The question dialog: one question, answered in the list Pilihan or the text box Isian,
// whichever the question shows. Enter or Lanjut hides it; Esc and a close request do nothing.
class Tanya : public SkinnedForm {
    Q_OBJECT
public:
    explicit Tanya(QWidget* parent);

    // Asks with the list holding the items, the one at selected chosen (-1: none); returns the
    // text of the item chosen when the dialog was hidden, empty for an empty list.
    static std::string askChoice(QWidget* parent, std::string_view question,
                                 const std::vector<std::string>& items, int selected);
    // Asks with an empty text box; returns the text exactly as typed.
    static std::string askText(QWidget* parent, std::string_view question);

    QLabel* Pesan;
    QLineEdit* Isian;
    QComboBox* Pilihan;

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
    void closeRequested() override {}
};

} // namespace laporan
