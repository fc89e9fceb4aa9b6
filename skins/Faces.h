#pragma once

#include <QFont>

#include <functional>

// The faces of the original layout (Verdana, Arial, Arial Black) as the desktop has them:
// DejaVu Sans, and its condensed cut where a text must fit a place laid out for a narrower
// face. Forms and skins take their fonts from here alone.
QFont formFont(double pointSize, bool bold = false);
QFont condensedFont(double pointSize, bool bold = false);

// The largest size from the font's own down to minimumPt, in quarter points, at which fits
// holds; the font at minimumPt when none does. Each size is tried at the font's own width
// first, then narrower, one step of stretch at a time down to narrowestStretch, so a text
// keeps its height as long as narrowing alone can make it fit. A narrowestStretch of 0 keeps
// the font's own width.
QFont largestFitting(QFont font, double minimumPt, const std::function<bool(const QFont&)>& fits,
                     int narrowestStretch = 0);
// As largestFitting at the font's own width, in whole pixels from mostPx down to leastPx, for
// artwork laid out in pixels.
QFont largestFittingPixels(QFont font, int mostPx, int leastPx, const std::function<bool(const QFont&)>& fits);
