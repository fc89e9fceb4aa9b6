/*
 * Paints the console's 640×480 picture and the separate transmitter lamp. entriUtama fills the
 * whole pixmap with the backdrop first, then draws each panel over it in turn; every panel helper
 * works from fixed pixel rectangles plus the twip positions in layout::utama, converted with
 * toPixels. The helpers share the colour constants, one gradient button face and the fitted
 * condensed fonts, so all buttons look alike. Each helper that changes pen or font either saves
 * and restores the painter or sets what it needs itself, so the order of panels affects only what
 * overlaps.
 */
#include "EntriUtama.h"

#include "Faces.h"
#include "Layouts.h"

#include <QLinearGradient>
#include <QPainter>
#include <QFontMetrics>
#include <QPainterPath>

#include <algorithm>
#include <vector>

// The console: the organisation band, the pile-up and the contact list with their column
// headings, the announcements, the clocks and a button under every command's hot spot.

namespace skins {

namespace {

// Ink serves headings, the band and the word beside arrow buttons; paper fills the panels; stripe
// tints alternate rows; key is the yellow of every key hint.
const QColor kInk(0x1F, 0x3A, 0x5F);
const QColor kPaper(0xF7, 0xF9, 0xFC);
const QColor kStripe(0xE6, 0xED, 0xF5);
const QColor kKey(0xFF, 0xE0, 0x8A);

// A top-to-bottom gradient from a lighter blue down to the ink, shared by the button faces and the
// F-key tiles.
QLinearGradient buttonFill(const QRect& r)
{
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0x3D, 0x6F, 0xA8));
    g.setColorAt(1, QColor(0x1F, 0x3A, 0x5F));
    return g;
}

// Shrinks the pixel rectangle by one pixel on each side, so buttons whose hot spots touch still
// show a gap; a 100×40 pixel rectangle becomes 98×38, one pixel in.
QRect shape(const QRect& twips) { return toPixels(twips).adjusted(1, 1, -1, -1); }

// Leaves the outline pen set on the painter, so its callers wrap it in save and restore.
void buttonFace(QPainter& p, const QRect& r)
{
    QPainterPath path;
    path.addRoundedRect(r, 4, 4);
    p.fillPath(path, buttonFill(r));
    p.setPen(QColor(0x0F, 0x22, 0x3A));
    p.drawPath(path);
}

// The pixel size replaces the 8-point size, while the condensed cut's named stretch is kept.
QFont condensed(int pixels, bool bold)
{
    QFont f = condensedFont(8, bold);
    f.setPixelSize(pixels);
    return f;
}

// The condensed face at the largest pixel size from most down to least at which text fits
// width; key hints stay at 8 pixels or more, so they can be read.
QFont fitted(const QString& text, int width, int most, int least, bool bold)
{
    // Tries each whole pixel size from most down to least at the font's own width; when none fits,
    // the font at least comes back, and the text may overrun.
    return largestFittingPixels(condensed(most, bold), most, least,
                                [&](const QFont& f) { return QFontMetrics(f).horizontalAdvance(text) <= width; });
}

// A small button: its word over its key, each with room on both sides. The three small
// buttons share one size of word and of key, the largest at which all three fit.
struct SmallButton {
    QRect twips;
    QString label, key;
};

void smallButtons(QPainter& p, const std::vector<SmallButton>& buttons)
{
    // Room starts high and falls to the narrowest face less 6 pixels, the 3-pixel margin drawText
    // leaves on each side. Label and key are measured at the sizes fitting starts from, 10 and 9
    // pixels.
    int room = 1000;
    QString widestLabel, widestKey;
    for (const SmallButton& b : buttons) {
        room = std::min(room, shape(b.twips).width() - 6);
        if (QFontMetrics(condensed(10, true)).horizontalAdvance(b.label) >
            QFontMetrics(condensed(10, true)).horizontalAdvance(widestLabel))
            widestLabel = b.label;
        if (QFontMetrics(condensed(9, false)).horizontalAdvance(b.key) >
            QFontMetrics(condensed(9, false)).horizontalAdvance(widestKey))
            widestKey = b.key;
    }
    // Fitting only the widest word and key gives one size each that all three buttons share.
    const QFont labelFont = fitted(widestLabel, room, 10, 8, true);
    const QFont keyFont = fitted(widestKey, room, 9, 8, false);
    for (const SmallButton& b : buttons) {
        const QRect r = shape(b.twips);
        p.save();
        buttonFace(p, r);
        p.setPen(Qt::white);
        p.setFont(labelFont);
        // The word sits on the face's middle line from above and the key hangs from it below; on a
        // 40-pixel face the word's box ends 20 pixels down, where the key's box begins.
        p.drawText(r.adjusted(3, 1, -3, -r.height() / 2), Qt::AlignHCenter | Qt::AlignBottom, b.label);
        p.setPen(kKey);
        p.setFont(keyFont);
        p.drawText(r.adjusted(3, r.height() / 2, -3, 0), Qt::AlignHCenter | Qt::AlignTop, b.key);
        p.restore();
    }
}

// An arrow button; a page button carries a bar across the arrow's point. Its key and what it
// does are written beside it. Face and words stay inside the panel the button belongs to,
// clear of its rounded corners.
void arrowButton(QPainter& p, const QRect& twips, const QRect& panel, bool up, bool page, const QString& action,
                 const QString& key)
{
    // Clipping the face to the panel's inset keeps a button that reaches the panel's edge off its
    // border and rounded corners.
    const QRect inside = panel.adjusted(3, 3, -3, -3);
    const QRect r = shape(twips).intersected(inside);
    p.save();
    buttonFace(p, r);
    const QPointF c = QRectF(r).center();
    const double w = 6, h = 5;
    QPainterPath tri;
    // With c.y at 100, an up arrow has its tip at 95 and base at 104; a page arrow's tip drops to
    // 96.5 so the bar, drawn from 94 to 95.5, still fits on the face. A down arrow mirrors this.
    const double tip = up ? c.y() - h + (page ? 1.5 : 0) : c.y() + h - (page ? 1.5 : 0);
    const double base = up ? tip + 2 * h - 1 : tip - 2 * h + 1;
    tri.moveTo(c.x(), tip);
    tri.lineTo(c.x() + w, base);
    tri.lineTo(c.x() - w, base);
    tri.closeSubpath();
    p.fillPath(tri, Qt::white);
    if (page) {
        const double y = up ? tip - 2.5 : tip + 1.5;
        p.fillRect(QRectF(c.x() - w, y, 2 * w, 1.5), Qt::white);
    }
    // The two lines start 4 pixels right of the face and end 2 pixels short of the inset edge.
    const int left = r.right() + 4;
    const int width = inside.right() - 2 - left; // the corner's curve takes the last pixels
    const QFont bold = fitted(action, width, 9, 8, true);
    const QFont plain = fitted(key, width, 9, 8, false);
    // Both lines take the taller font's height, so the two rows are equal and the pair centres
    // evenly.
    const int line = std::max(QFontMetrics(bold).height(), QFontMetrics(plain).height());
    // Two lines centred on the button, moved up or down only as far as the panel needs.
    int top = r.center().y() - line;
    // Clamping moves the pair only as far as needed to keep it between the inset's top and bottom.
    top = std::clamp(top, inside.top(), inside.bottom() - 2 * line);
    p.setPen(kInk);
    p.setFont(bold);
    p.drawText(QRect(left, top, width, line), Qt::AlignLeft | Qt::AlignVCenter, action);
    p.setFont(plain);
    p.drawText(QRect(left, top + line, width, line), Qt::AlignLeft | Qt::AlignVCenter, key);
    p.restore();
}

void box(QPainter& p, const QRect& r)
{
    p.save();
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.setBrush(kPaper);
    // The half-pixel inset puts the one-pixel outline on whole pixels, inside r.
    p.drawRoundedRect(QRectF(r).adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.restore();
}

void heading(QPainter& p, const QRect& r, const QString& text, int flags = Qt::AlignLeft | Qt::AlignVCenter)
{
    p.save();
    p.setPen(kInk);
    p.setFont(formFont(8, true));
    p.drawText(r, flags, text);
    p.restore();
}

void columnHeading(QPainter& p, const QRect& twips, const QString& text, int flags = Qt::AlignLeft)
{
    p.save();
    p.setPen(QColor(0x4A, 0x5F, 0x7A));
    p.setFont(formFont(6.5, true));
    // Bottom alignment sets each heading on the line just above its column's first row.
    p.drawText(toPixels(twips), flags | Qt::AlignBottom, text);
    p.restore();
}

// Light stripes behind every other row, so a row reads across the screen.
void stripes(QPainter& p, int firstTopTwips, int rows, int leftPx, int rightPx)
{
    // Only rows 0, 2, 4 and so on are tinted; each stripe begins 3 pixels above its row's top and
    // is 23 pixels tall, so six rows get three stripes.
    for (int i = 0; i < rows; ++i) {
        const int top = twipsToPixels(firstTopTwips + i * layout::utama::kRowStep);
        if (i % 2 == 0)
            p.fillRect(QRect(leftPx, top - 3, rightPx - leftPx, 23), kStripe);
    }
}

// The backdrop, its edge and the title band over it.
void backdrop(QPainter& p, const QRect& form)
{
    // The 2-pixel frame is inset by one pixel so its whole stroke lies inside the pixmap; the
    // title band below it starts at 2 to sit just within the frame.
    QLinearGradient bg(0, 0, 0, form.height());
    bg.setColorAt(0, QColor(0xE8, 0xEE, 0xF6));
    bg.setColorAt(1, QColor(0xC4, 0xD2, 0xE4));
    p.fillRect(form, bg);
    p.setPen(QPen(kInk, 2));
    p.drawRect(form.adjusted(1, 1, -1, -1));

    p.fillRect(QRect(2, 2, form.width() - 4, 22), kInk);
    p.setPen(Qt::white);
    p.setFont(formFont(9, true));
    p.drawText(QRect(10, 2, 300, 22), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Quennel"));
    p.setPen(QColor(0xB8, 0xCC, 0xE4));
    p.setFont(formFont(7.5, false));
    // The right-hand title ends 10 pixels from the form's edge, mirroring the left title's
    // 10-pixel start.
    p.drawText(QRect(form.width() - 310, 2, 300, 22), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Konsol Roll Call"));
}

// The organisation band (the label Lokal writes the name in white), an antenna mast with its
// waves left of the name.
void organisationBand(QPainter& p, const QRect& form)
{
    // The band lies 12 pixels in from each side and starts at 30, below the title band ending at
    // 24.
    const QRect band(12, 30, form.width() - 24, 48);
    QLinearGradient bandFill(band.topLeft(), band.bottomLeft());
    bandFill.setColorAt(0, QColor(0x2C, 0x52, 0x85));
    bandFill.setColorAt(1, kInk);
    QPainterPath bandPath;
    bandPath.addRoundedRect(band, 6, 6);
    p.fillPath(bandPath, bandFill);
    p.setPen(QPen(Qt::white, 2));
    // The mast runs from 52 down to 70 at x 48 with two splayed feet; the waves are arcs of radius
    // 5, 10 and 15 round the mast's top, from 35° through 145°, Qt counting in sixteenths of a
    // degree.
    p.drawLine(QPointF(48, 70), QPointF(48, 52));
    p.drawLine(QPointF(48, 70), QPointF(41, 73));
    p.drawLine(QPointF(48, 70), QPointF(55, 73));
    p.setPen(QPen(kKey, 1.5));
    for (int r = 5; r <= 15; r += 5)
        p.drawArc(QRectF(48 - r, 52 - r, 2 * r, 2 * r), 35 * 16, 110 * 16);
    p.setPen(QColor(0xB8, 0xCC, 0xE4));
    p.setFont(formFont(6.5, false));
    // A small caption above the band's middle and an instruction line below it leave the middle
    // free for the name.
    p.drawText(QRect(88, 31, 400, 13), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("ORGANISASI"));
    p.drawText(QRect(88, 59, 500, 14), Qt::AlignLeft | Qt::AlignVCenter,
               QStringLiteral("Tahan Shift untuk memancar"));
}

void pileUpPanel(QPainter& p)
{
    using namespace layout::utama;
    // The arrow buttons receive this rectangle so their faces and words are clipped to it.
    const QRect panel(12, 92, 416, 214);
    box(p, panel);
    heading(p, QRect(24, 100, 200, 24), QStringLiteral("Antrian Stasiun"));
    // Six striped rows start at the first callsign row and span 18 to 392 pixels.
    stripes(p, Callsign.y(), 6, 18, 392);
    columnHeading(p, CallsignHeading, QStringLiteral("Callsign"));
    columnHeading(p, NamaHeading, QStringLiteral("Nama"));
    columnHeading(p, VELTUHeading, QStringLiteral("Daerah, Lokal"));
    columnHeading(p, TotalHeading, QStringLiteral("Ke"), Qt::AlignRight);
    smallButtons(p, {{Catat, QStringLiteral("Catat"), QStringLiteral("[Insert]")},
                     {Hapus, QStringLiteral("Hapus"), QStringLiteral("[Del]")},
                     {Simpan, QStringLiteral("Simpan"), QStringLiteral("[Enter]")}});
    arrowButton(p, Naik, panel, true, false, QStringLiteral("Naik"), QStringLiteral("[\u2191]"));
    arrowButton(p, Turun, panel, false, false, QStringLiteral("Turun"), QStringLiteral("[\u2193]"));
}

void contactPanel(QPainter& p)
{
    using namespace layout::utama;
    const QRect panel(12, 312, 416, 162);
    box(p, panel);
    heading(p, QRect(24, 318, 200, 20), QStringLiteral("Log QSO"));
    // The contact list has four rows, striped from its first number row.
    stripes(p, QSONomor.y(), 4, 18, 392);
    columnHeading(p, QSONomorHeading, QStringLiteral("No"), Qt::AlignRight);
    columnHeading(p, QSOCallsignHeading, QStringLiteral("Callsign"));
    columnHeading(p, QSONamaHeading, QStringLiteral("Nama"));
    columnHeading(p, QSOWaktuHeading, QStringLiteral("Waktu"));
    columnHeading(p, QSORSTHeading, QStringLiteral("RST"), Qt::AlignRight);
    arrowButton(p, HalamanNaik, panel, true, true, QStringLiteral("Hal."), QStringLiteral("[PgUp]"));
    arrowButton(p, HalamanTurun, panel, false, true, QStringLiteral("Hal."), QStringLiteral("[PgDn]"));
}

// The announcements, F9 to F12.
void announcementPanel(QPainter& p)
{
    using namespace layout::utama;
    box(p, QRect(434, 92, 194, 152));
    heading(p, QRect(446, 100, 170, 24), QStringLiteral("Pengumuman"));
    // Each row moves down one row step in twips from the first wave name; the tint begins with the
    // stripe colour, and a 23-pixel tile named F9 to F12 sits 26 pixels left of the name.
    for (int k = 0; k < 4; ++k) {
        const QRect r = toPixels(WaveName.translated(0, k * kRowStep));
        p.fillRect(QRect(r.x() - 2, r.y() - 2, r.width() + 8, r.height() + 4), k % 2 ? kPaper : kStripe);
        const QRect key(r.x() - 26, r.y() - 1, 23, r.height() + 2);
        QPainterPath kp;
        kp.addRoundedRect(key, 3, 3);
        p.fillPath(kp, buttonFill(key));
        p.setPen(Qt::white);
        p.setFont(formFont(6.5, true));
        p.drawText(key, Qt::AlignCenter, QStringLiteral("F%1").arg(9 + k));
    }
}

// The clocks, local time over UTC.
void clockPanel(QPainter& p)
{
    using namespace layout::utama;
    box(p, QRect(434, 272, 194, 86));
    heading(p, QRect(446, 278, 170, 22), QStringLiteral("Waktu"));
    p.setPen(QColor(0x4A, 0x5F, 0x7A));
    p.setFont(formFont(6.5, true));
    // The first clock is local time, the second UTC; each gets a white bed one pixel taller at top
    // and bottom, and its caption ends 4 pixels left of it.
    const QRect local = toPixels(Clock[0]);
    const QRect utc = toPixels(Clock[1]);
    p.fillRect(local.adjusted(0, -1, 0, 1), Qt::white);
    p.fillRect(utc.adjusted(0, -1, 0, 1), Qt::white);
    p.drawText(QRect(446, local.y(), local.x() - 450, local.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("Lokal"));
    p.drawText(QRect(446, utc.y(), utc.x() - 450, utc.height()), Qt::AlignRight | Qt::AlignVCenter,
               QStringLiteral("UTC"));
}

// End of the roll call, the largest button.
void akhiriButton(QPainter& p)
{
    // The word sits above the face's middle and the key hint starts 4 pixels below it.
    const QRect r = toPixels(layout::utama::Akhiri).adjusted(2, 2, -2, -2);
    QPainterPath path;
    path.addRoundedRect(r, 8, 8);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xB8, 0x3A, 0x3A));
    g.setColorAt(1, QColor(0x7A, 0x1E, 0x1E));
    p.fillPath(path, g);
    p.setPen(QColor(0x4A, 0x10, 0x10));
    p.drawPath(path);
    p.setPen(Qt::white);
    p.setFont(formFont(11, true));
    p.drawText(r.adjusted(0, 6, 0, -r.height() / 2), Qt::AlignHCenter | Qt::AlignBottom, QStringLiteral("Akhiri"));
    p.setPen(kKey);
    p.setFont(formFont(7.5, false));
    p.drawText(r.adjusted(0, r.height() / 2 + 4, 0, 0), Qt::AlignHCenter | Qt::AlignTop, QStringLiteral("[Alt+F4]"));
}

// The slot in which the transmitter lamp lights.
void txSlot(QPainter& p)
{
    const QRect led = toPixels(layout::utama::TXLed);
    p.fillRect(led, QColor(0x20, 0x24, 0x2A));
    p.save();
    // After the turn the text runs upward from 4 pixels above the slot's bottom, in a 10-pixel
    // strip ending 3 pixels left of the slot.
    p.translate(led.x() - 3, led.bottom() - 4);
    p.rotate(-90);
    p.setPen(kInk);
    p.setFont(formFont(6, true));
    p.drawText(QRect(0, -10, led.height() - 8, 10), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("TX"));
    p.restore();
}

} // namespace

QPixmap entriUtama()
{
    // The new pixmap's contents are unset, so the backdrop, which fills every pixel, has to come
    // first.
    QPixmap pm(640, 480);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    backdrop(p, pm.rect());
    organisationBand(p, pm.rect());
    pileUpPanel(p);
    contactPanel(p);
    announcementPanel(p);
    clockPanel(p);
    akhiriButton(p);
    txSlot(p);
    return pm;
}

QPixmap txLed()
{
    // The horizontal gradient, brightest a little left of centre, shades the lamp like a tube; the
    // outline is inset by one pixel on the right and bottom so it stays inside the 10×121 pixmap.
    QPixmap pm(10, 121);
    QPainter p(&pm);
    QLinearGradient g(0, 0, 10, 0);
    g.setColorAt(0, QColor(0x9A, 0x10, 0x10));
    g.setColorAt(0.45, QColor(0xFF, 0x50, 0x40));
    g.setColorAt(1, QColor(0x9A, 0x10, 0x10));
    p.fillRect(pm.rect(), g);
    p.setPen(QColor(0x5A, 0x08, 0x08));
    p.drawRect(pm.rect().adjusted(0, 0, -1, -1));
    return pm;
}

} // namespace skins
