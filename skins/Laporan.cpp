#include "Skins.h"

#include <QPainter>

namespace skins {

QPixmap laporanUtama()
{
    QPixmap pm = background(640, 480);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);

    // The page behind the viewer, with a thin edge so it reads as paper.
    const QRect page = toPixels(QRect(600, 240, 8415, 5670)).adjusted(-3, -3, 3, 3);
    p.fillRect(page, Qt::white);
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(page);

    caption(p, QRect(600, 6060, 8415, 420), QStringLiteral("Laporan Roll Call"),
            Qt::AlignLeft | Qt::AlignVCenter, 11, true);
    field(p, QRect(2160, 6675, 3465, 315), QStringLiteral("Laporan:"), 1400);
    button(p, QRect(6180, 6600, 1635, 495), QStringLiteral("Cetak"), QStringLiteral("[C]"));
    button(p, QRect(7920, 6600, 1635, 495), QStringLiteral("Keluar"), QStringLiteral("[Esc]"));
    return pm;
}

} // namespace skins
