#pragma once

#include "Faces.h"

#include <QLabel>

#include <functional>

// The largest size from the font's own down to minimumPt, in quarter points, at which fits
// holds; the font at minimumPt when none does. Each size is tried at the font's own width
// first, then narrower, one step of stretch at a time down to narrowestStretch, so a text
// keeps its height as long as narrowing alone can make it fit. A narrowestStretch of 0 keeps
// the font's own width.
QFont largestFitting(QFont font, double minimumPt, const std::function<bool(const QFont&)>& fits,
                     int narrowestStretch = 0);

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
