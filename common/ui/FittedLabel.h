#pragma once

#include "Faces.h"

#include <QLabel>

#include <functional>

// A one-line label that keeps its text whole where it can: it draws the text at the largest
// size down to 7 point that fits its room, and a text still too long ends with an ellipsis.
// text() stays the whole text; only the drawing is fitted.
class FittedLabel : public QLabel {
public:
    static constexpr double MinimumPt = 7.0;

    explicit FittedLabel(QWidget* parent);

    // The pixels, from the label's left edge, that the drawn text may take; the label's
    // width less two by default, so a left-aligned text never touches what lies beyond.
    void setRoom(int pixels) { m_room = pixels; }
    int room() const { return m_room >= 0 ? m_room : width() - 2; }

    // How far the text may be narrowed (a QFont stretch) before it is made smaller; by
    // default it keeps the font's own width.
    void setNarrowestStretch(int stretch) { m_narrowestStretch = stretch; }
    int narrowestStretch() const { return m_narrowestStretch; }

    QFont drawnFont() const;
    QString drawnText() const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    int m_room = -1;
    int m_narrowestStretch = 0;
};
