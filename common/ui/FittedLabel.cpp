#include "ui/FittedLabel.h"

#include <QFontMetrics>
#include <QPainter>

QFont largestFitting(QFont font, double minimumPt, const std::function<bool(const QFont&)>& fits)
{
    for (double pt = font.pointSizeF(); pt > minimumPt; pt -= 0.25) {
        font.setPointSizeF(pt);
        if (fits(font))
            return font;
    }
    font.setPointSizeF(minimumPt);
    return font;
}

FittedLabel::FittedLabel(QWidget* parent) : QLabel(parent) {}

QFont FittedLabel::drawnFont() const
{
    const QString t = text();
    const int r = room();
    return largestFitting(font(), MinimumPt, [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(t) <= r; });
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
