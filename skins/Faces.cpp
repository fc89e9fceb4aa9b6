#include "Faces.h"

namespace {

QFont face(const QString& family, double pointSize, bool bold)
{
    QFont f(family);
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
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
