#pragma once

#include "Closing.h"
#include "ui/SkinnedForm.h"

#include <QLineEdit>

#include <array>
#include <functional>
#include <string>

namespace entri {

// The bar of the closing: a rectangle that inverts the skin under it, growing from the left
// of its trough; its width in twips.
class ShapeBar : public QWidget {
    Q_OBJECT
public:
    ShapeBar(QWidget* parent, const QRect& troughTwips);
    // Contact i of n is archived: the bar spans that share of the trough.
    void setProgress(int i, int n);
    float widthTwips() const { return m_width; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_troughWidth;
    float m_width = 0;
};

// The closing: the net-control operator's callsign in Box(0), Enter; the computer operator's
// in Box(1), Enter; then the roll call is archived with the bar growing, and the program ends.
// There is no other way out: no hot spot, and Esc or a close request does nothing.
class Proses : public SkinnedForm {
    Q_OBJECT
public:
    // The closing is the console's.
    Proses(QWidget* parent, Closing& closing);

    std::array<QLineEdit*, 2> Box{};
    std::array<QLabel*, 2> Result{};
    ShapeBar* Bar;

    // The message box for a refused callsign, and a closing that could not be written
    // (message, then the program ends); tests replace them.
    std::function<void(const std::string&)> message;
    std::function<void(const std::string&)> fatal;
    // Called after each contact is archived, once the bar is drawn; for a debug run to slow
    // the closing down.
    std::function<void(int i, int n)> afterContact;

    void BoxKeyUp(int index, int keyCode);

private:
    void closeRollCall();

    Closing& m_closing;
};

} // namespace entri
