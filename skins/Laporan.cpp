#include "Laporan.h"

#include "Layouts.h"
#include "Painter.h"

#include <QPainter>

namespace skins {

QPixmap laporanUtama()
{
    QPixmap pm = background(640, 480);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::laporan;

    // The page behind the viewer, with a thin edge so it reads as paper.
    const QRect page = toPixels(Display).adjusted(-3, -3, 3, 3);
    p.fillRect(page, Qt::white);
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(page);

    caption(p, Title, QStringLiteral("Laporan Roll Call"),
            Qt::AlignLeft | Qt::AlignVCenter, 11, true);
    field(p, Daftar, QStringLiteral("Laporan:"), DaftarCaptionWidth);
    button(p, Cetak, QStringLiteral("Cetak"), QStringLiteral("[C]"));
    button(p, Keluar, QStringLiteral("Keluar"), QStringLiteral("[Esc]"));
    return pm;
}

} // namespace skins
