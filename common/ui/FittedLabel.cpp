#include "ui/FittedLabel.h"

#include <QFontMetricsF>
#include <QPainter>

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
