/*
 * Paints the shared artwork the forms are built on: a gradient background, a panel with a title
 * band over it, and buttons, fields and captions drawn at layout rectangles given in twips. Each
 * rectangle goes through toPixels, so every painted piece sits under the control the form places
 * at the same rectangle. The three helpers that draw on a caller's QPainter save and restore its
 * state, so they can be called one after another on one pixmap. The message picture is built from
 * panel and button, and the question picture reuses it. The program icon is drawn on its own at
 * two sizes.
 */
#include "Painter.h"

#include "Faces.h"
#include "Layouts.h"

#include <QFontMetrics>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace skins {

QPixmap background(int w, int h)
{
    QPixmap pm(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient runs top to bottom over the pixmap's full height, and filling the whole
    // rectangle with it covers whatever the new pixmap held.
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, QColor(0xE8, 0xEE, 0xF6));
    g.setColorAt(1, QColor(0xC4, 0xD2, 0xE4));
    p.fillRect(pm.rect(), g);
    p.setPen(QPen(QColor(0x1F, 0x3A, 0x5F), 2));
    // The two-pixel pen is centred on the rectangle's edge, so insetting the rectangle by one
    // pixel keeps the whole border inside the pixmap.
    p.drawRect(pm.rect().adjusted(1, 1, -1, -1));
    return pm;
}

QPixmap panel(int w, int h, const QString& title)
{
    QPixmap pm = background(w, h);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // The band starts inside the two-pixel border and stays 22 pixels tall at any height. The
    // title is inset 8 pixels on each side and centred vertically in it.
    QRect band(2, 2, w - 4, 22);
    p.fillRect(band, QColor(0x1F, 0x3A, 0x5F));
    p.setPen(Qt::white);
    p.setFont(formFont(9, true));
    p.drawText(band.adjusted(8, 0, -8, 0), Qt::AlignLeft | Qt::AlignVCenter, title);
    return pm;
}

void button(QPainter& p, const QRect& twips, const QString& label, const QString& key)
{
    // The 2-pixel inset on each side leaves a gap between neighbouring buttons. Example: laporan's
    // Cetak, 1635 by 495 twips, becomes 109 by 33 pixels, then 105 by 29.
    const QRect r = toPixels(twips).adjusted(2, 2, -2, -2);
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x3D, 0x6F, 0xA8));
    g.setColorAt(1, QColor(0x1F, 0x3A, 0x5F));
    QPainterPath path;
    path.addRoundedRect(r, 6, 6);
    p.fillPath(path, g);
    p.setPen(QColor(0x0F, 0x22, 0x3A));
    p.drawPath(path);
    p.setPen(Qt::white);
    // A button lower than 30 pixels gets a single line at 7.5 points. Cetak's 29 pixels put it
    // there, so it reads "Cetak [C]". Salah's Lanjut, 1155 twips or 77 pixels tall (73 after the
    // inset), gets two lines.
    const bool roomy = r.height() >= 30;
    p.setFont(formFont(roomy ? 9 : 7.5, true));
    if (key.isEmpty() || !roomy) {
        const QString text = key.isEmpty() ? label : label + " " + key;
        // A caption that would fill its button edge to edge takes the condensed face.
        if (!roomy && QFontMetrics(p.font()).horizontalAdvance(text) > r.width() - 12)
            p.setFont(condensedFont(7.5, true));
        // The fit test keeps 6 pixels clear on each side. For Cetak's 105-pixel width, text wider
        // than 93 pixels switches to the condensed face. Word wrap still breaks text that is too
        // wide even for that face.
        p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, text);
    } else {
        // With room and a key, the label fills the upper half and is aligned to its bottom, and
        // the key fills the lower half and is aligned to its top, so the two meet at the middle.
        QRect top = r.adjusted(2, 2, -2, -r.height() / 2);
        QRect bottom = r.adjusted(2, r.height() / 2, -2, -2);
        p.drawText(top, Qt::AlignHCenter | Qt::AlignBottom | Qt::TextWordWrap, label);
        p.setFont(formFont(7.5, false));
        // The key is set apart from the label: not bold, and in a colour of its own.
        p.setPen(QColor(0xFF, 0xE0, 0x8A));
        p.drawText(bottom, Qt::AlignHCenter | Qt::AlignTop, key);
    }
    // Restoring undoes the pen, font and render hint set here, leaving the caller's painter as it
    // was.
    p.restore();
}

void field(QPainter& p, const QRect& twips, const QString& caption, int captionWidthTwips)
{
    // The box is drawn 2 pixels wider on each side and 1 pixel taller than the field's own
    // rectangle, so the control placed over it does not touch the border.
    const QRect r = toPixels(twips);
    p.save();
    p.fillRect(r.adjusted(-2, -1, 2, 1), Qt::white);
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(r.adjusted(-2, -1, 2, 1));
    p.setPen(QColor(0x1F, 0x3A, 0x5F));
    p.setFont(formFont(8.25, true));
    // The caption ends a few pixels short of the field's border, never on it.
    const int width = twipsToPixels(captionWidthTwips);
    // Example for laporan's Daftar: the field starts at x 144, and its 1400-twip caption width
    // rounds to 93 pixels, so the caption spans x 45 to 137. It ends short of the box's left edge
    // at 142, right-aligned and as tall as the field, so it lines up with the field's text.
    QRect c(r.x() - width - 6, r.y(), width, r.height());
    p.drawText(c, Qt::AlignRight | Qt::AlignVCenter, caption);
    p.restore();
}

void caption(QPainter& p, const QRect& twips, const QString& text, int flags, double pointSize, bool bold)
{
    p.save();
    // The flags go straight to drawText, so each call chooses its own alignment and wrapping. The
    // pen colour is the same as field captions use.
    p.setFont(formFont(pointSize, bold));
    p.setPen(QColor(0x1F, 0x3A, 0x5F));
    p.drawText(toPixels(twips), flags, text);
    p.restore();
}

QPixmap salah(const QString& title)
{
    // The question dialog wears this picture too, so its band names no error.
    QPixmap pm = panel(400, 200, title);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    // A speech bubble left of the text: it suits a question as well as a message, so that
    // neither reads as an error.
    const QRectF sign = toPixels(layout::salah::Sign);
    // Sign's 840 twips give a 56-pixel square at (20, 40). Trimming 4 pixels from the top and 12
    // from the bottom leaves a 40-pixel bubble ending at y 84. That frees the space below, where
    // the tail reaches y 94.
    const QRectF bubble = sign.adjusted(0, 4, 0, -12);
    QPainterPath speech;
    speech.addRoundedRect(bubble, 9, 9);
    QPainterPath tail;
    tail.moveTo(bubble.left() + 12, bubble.bottom() - 2);
    tail.lineTo(bubble.left() + 10, sign.bottom() - 2);
    tail.lineTo(bubble.left() + 26, bubble.bottom() - 2);
    tail.closeSubpath();
    // Uniting tail and bubble gives one outline, filled in a single pass.
    p.fillPath(speech.united(tail), QColor(0x3D, 0x6F, 0xA8));
    // The save confines the white brush and the empty pen to the three dots. The dots are 12
    // pixels apart around the bubble's centre, each 3.5 pixels in radius.
    p.save();
    p.setBrush(Qt::white);
    p.setPen(Qt::NoPen);
    for (int i = -1; i <= 1; ++i)
        p.drawEllipse(QPointF(bubble.center().x() + i * 12, bubble.center().y()), 3.5, 3.5);
    p.restore();
    // The button is painted at layout::salah::Lanjut, the rectangle the message form uses for its
    // Lanjut hot spot.
    button(p, layout::salah::Lanjut, QStringLiteral("Lanjut"), QStringLiteral("[Enter]"));
    return pm;
}

// salah is called with no argument, so the question picture carries the same default title band as
// a plain message.
QPixmap tanya()
{
    // The question dialog wears the message box's picture.
    return salah();
}

} // namespace skins

namespace skins {

QIcon programIcon()
{
    QIcon icon;
    // The design is laid out on a 32-unit grid, and s scales it. At 16 pixels every coordinate and
    // pen width halves.
    for (int size : {16, 32}) {
        QPixmap pm(size, size);
        pm.fill(Qt::transparent);
        QPainter p(&pm);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(0x1F, 0x3A, 0x5F));
        p.setPen(Qt::NoPen);
        // The corner radius is a sixth of the size: about 5.3 pixels at 32 and 2.7 at 16.
        p.drawRoundedRect(QRectF(0, 0, size, size), size / 6.0, size / 6.0);
        // A mast with two waves: the net on the air.
        const double s = size / 32.0;
        p.setPen(QPen(Qt::white, 2.2 * s, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(16 * s, 12 * s), QPointF(16 * s, 27 * s));
        p.drawLine(QPointF(11 * s, 27 * s), QPointF(21 * s, 27 * s));
        p.setPen(QPen(QColor(0xFF, 0xE0, 0x8A), 2 * s, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        // drawArc takes angles in sixteenths of a degree. The inner arc runs from 30 to 150
        // degrees and the outer from 35 to 145. Both are centred on the mast's top at (16, 12) in
        // grid units, so they spread evenly above it.
        p.drawArc(QRectF(10 * s, 6 * s, 12 * s, 12 * s), 30 * 16, 120 * 16);
        p.drawArc(QRectF(5 * s, 1 * s, 22 * s, 22 * s), 35 * 16, 110 * 16);
        // Painting is ended before the pixmap is added to the icon, so the icon receives the
        // finished picture.
        p.end();
        icon.addPixmap(pm);
    }
    return icon;
}

} // namespace skins
