#pragma once

#include "ui/SkinnedForm.h"

#include <string>

// The message box with which both programs answer an operator's error. Its text begins with
// two line breaks, which every caller puts in front; Enter or a click on Lanjut closes it.
class Salah : public SkinnedForm {
    Q_OBJECT
public:
    explicit Salah(QWidget* parent);

    // Loads the box, sets Pesan to CR LF CR LF and the message, shows it modally.
    static void show(QWidget* parent, const std::string& message);

    // Pesan gets CR LF CR LF and the message, fitted so that all of it shows.
    void setMessage(const std::string& message);

    QLabel* Pesan;

protected:
    // A window that behaves as the message box under another caption and picture.
    Salah(QWidget* parent, const QString& caption, const QPixmap& skin);

    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
    void closeRequested() override;
};

// A message as a fixed label can show it whole: a word wider than a line (a file's path, as a
// rule) is shortened in its middle with "...", and the face steps down, not below 7 point,
// until the wrapped text fits the label's height.
struct FittedMessage {
    QString text;
    QFont font;
};
FittedMessage fitMessage(const QString& text, const QFont& font, const QSize& room);

// A failure the program cannot go on from: a message box that names what failed, then
// exit status 1.
[[noreturn]] void fatalError(const QString& program, const std::string& message);
