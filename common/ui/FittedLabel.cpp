#include "ui/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>

QFont largestFitting(QFont font, double minimumPt, const std::function<bool(const QFont&)>& fits, int narrowestStretch)
{
    // A font that names no stretch is drawn at its face's own width; narrowing it needs one.
    const int own = font.stretch() == QFont::AnyStretch ? int(QFont::Unstretched) : font.stretch();
    const int narrowest = narrowestStretch > 0 ? std::min(own, narrowestStretch) : own;
    const auto at = [&](double pt, int stretch) {
        QFont f = font;
        f.setPointSizeF(pt);
        if (stretch != own)
            f.setStretch(stretch);
        return f;
    };
    for (double pt = font.pointSizeF(); pt >= minimumPt; pt -= 0.25)
        for (int stretch = own; stretch >= narrowest; --stretch) {
            const QFont candidate = at(pt, stretch);
            if (fits(candidate))
                return candidate;
        }
    return at(minimumPt, narrowest);
}

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {}

QFont FittedLabel::drawnFont() const
{
    const QString t = text();
    const int r = room();
    // Measured as the eliding measures, in fractions of a pixel: a text that fits here is
    // never cut by drawnText.
    return largestFitting(
        font(), MinimumPt, [&](const QFont& f) { return QFontMetricsF(f).horizontalAdvance(t) <= r; },
        m_narrowestStretch);
}

QString FittedLabel::drawnText() const
{
    return QFontMetrics(drawnFont()).elidedText(text(), Qt::ElideRight, room());
}

void FittedLabel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setFont(drawnFont());
    p.setPen(palette().color(foregroundRole()));
    p.drawText(contentsRect(), static_cast<int>(alignment()), drawnText());
}
