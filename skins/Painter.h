#pragma once

#include <QIcon>
#include <QPixmap>
#include <QRect>
#include <QString>

class QPainter;

// The pieces every form's artwork is painted from, and the pictures the two programs share.
// Rectangles are twips, from the forms' layouts (Layouts.h); pictures are at the skins' pixel
// sizes.
namespace skins {

// Background of a form: the light gradient and its edge.
QPixmap background(int widthPx, int heightPx);
// The background with a dark title band.
QPixmap panel(int widthPx, int heightPx, const QString& title);
// A button painted under a hot spot: its word and, below it, its key.
void button(QPainter& p, const QRect& twips, const QString& label, const QString& key);
// A caption to the left of a field and the field's light box.
void field(QPainter& p, const QRect& twips, const QString& caption, int captionWidthTwips = 1200);
// Text drawn into the skin at a twips rectangle.
void caption(QPainter& p, const QRect& twips, const QString& text, int flags, double pointSize = 8.25, bool bold = false);

// The programs' icon, 16 and 32 pixels.
QIcon programIcon();

// The message box's picture; the print window wears it under its own title.
QPixmap salah(const QString& title = QStringLiteral("Pesan"));
QPixmap tanya();

} // namespace skins
