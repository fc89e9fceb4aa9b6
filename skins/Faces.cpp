#include "Faces.h"

#include <algorithm>

namespace {

QFont face(const QString& family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

enum class Unit { Points, Pixels };

// Sizes from largest down to smallest by step, each at the font's own width first and then
// narrower; the smallest and narrowest when none fits.
QFont firstFitting(const QFont& font, double largest, double smallest, double step, Unit unit, int narrowestStretch,
                   const std::function<bool(const QFont&)>& fits)
{
    // A font that names no stretch is drawn at its face's own width; narrowing it needs one.
    const int own = font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch();
    const int narrowest = narrowestStretch > 0 ? std::min(own, narrowestStretch) : own;
    const auto at = [&](double size, int stretch) {
        QFont f = font;
        if (unit == Unit::Pixels)
            f.setPixelSize(static_cast<int>(size));
        else
            f.setPointSizeF(size);
        if (stretch != own)
            f.setStretch(stretch);
        return f;
    };
    for (double size = largest; size >= smallest; size -= step)
        for (int stretch = own; stretch >= narrowest; --stretch) {
            const QFont candidate = at(size, stretch);
            if (fits(candidate))
                return candidate;
        }
    return at(smallest, narrowest);
}

} // namespace

QFont formFont(double pointSize, bool bold) { return face(QStringLiteral("DejaVu Sans"), pointSize, bold); }

QFont condensedFont(double pointSize, bool bold)
{
    QFont f = face(QStringLiteral("DejaVu Sans Condensed"), pointSize, bold);
    // The cut's own width, named, so that a fitting can narrow it further from there.
    f.setStretch(QFont::SemiCondensed);
    return f;
}

QFont largestFitting(QFont font, double minimumPt, const std::function<bool(const QFont&)>& fits, int narrowestStretch)
{
    return firstFitting(font, font.pointSizeF(), minimumPt, 0.25, Unit::Points, narrowestStretch, fits);
}

QFont largestFittingPixels(QFont font, int mostPx, int leastPx, const std::function<bool(const QFont&)>& fits)
{
    return firstFitting(font, mostPx, leastPx, 1, Unit::Pixels, 0, fits);
}
