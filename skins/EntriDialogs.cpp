#include "Skins.h"

#include <QPainter>
#include <QPainterPath>

// The console's dialogs: station entry, saving, removing, the end dialog and the closing.
// Fields and buttons lie where the forms put their boxes, labels and hot spots (twips).

namespace skins {

namespace {

const QColor kInk(0x1F, 0x3A, 0x5F);

void note(QPainter& p, const QRect& twips, const QString& text, double pt = 8.25, bool bold = false)
{
    caption(p, twips, text, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextWordWrap, pt, bold);
}

// A white trough framed in ink, for a field whose text box or label the form lays on top.
void trough(QPainter& p, const QRect& twips)
{
    const QRect r = toPixels(twips).adjusted(-2, -1, 2, 1);
    p.save();
    p.fillRect(r, Qt::white);
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(r);
    p.restore();
}

// The station's three lines, as Catat, Simpan and Batal show them.
void stationFields(QPainter& p, int top, int width, int height)
{
    field(p, QRect(1560, top, width, height), QStringLiteral("Callsign"));
    field(p, QRect(1560, top + 360, width, height), QStringLiteral("Nama"));
    field(p, QRect(1560, top + 720, width, height), QStringLiteral("Daerah"));
}

} // namespace

QPixmap catat()
{
    QPixmap pm = panel(400, 275, QStringLiteral("Catat Stasiun Pile Up"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    note(p, QRect(360, 450, 5300, 900),
         QStringLiteral("Ketik akhir callsign yang terdengar, lalu Enter. Insert mengambil stasiun "
                        "yang tampil ke pile up; Esc selesai."));
    stationFields(p, 1485, 4095, 270);

    // The count of stations taken: white digits on an ink tile, with the opening's elapsed
    // time under it.
    caption(p, QRect(240, 2850, 975, 255), QStringLiteral("Diambil"), Qt::AlignCenter, 7.5, true);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(toPixels(QRect(300, 3090, 855, 435))), 4, 4);
    p.fillPath(tile, kInk);
    // The elapsed time's label reaches the dialog's last rows, so its box is drawn a few
    // pixels higher, round the label's text and clear of the dialog's border.
    const QRect elapsed = toPixels(QRect(240, 3840, 1095, 255));
    const QRect clock(elapsed.x() - 2, elapsed.y() - 4, elapsed.width() + 4, elapsed.height() + 2);
    p.fillRect(clock, QColor(0xF7, 0xF9, 0xFC));
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(clock);
    caption(p, QRect(240, 3510, 1095, 240), QStringLiteral("Lama"), Qt::AlignCenter, 7.5, true);

    button(p, QRect(2400, 2880, 1575, 1035), QStringLiteral("Selesai"), QStringLiteral("[Esc]"));
    button(p, QRect(4200, 2880, 1455, 1035), QStringLiteral("Ambil"), QStringLiteral("[Insert]"));
    return pm;
}

QPixmap simpan()
{
    QPixmap pm = panel(400, 325, QStringLiteral("Simpan Stasiun"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    note(p, QRect(360, 450, 5300, 900),
         QStringLiteral("Ketik RST yang diberikan, lalu Enter untuk menyimpan kontak. Esc kembali tanpa menyimpan."));
    field(p, QRect(1560, 1485, 1635, 255), QStringLiteral("Urutan"));
    field(p, QRect(4440, 1485, 1155, 255), QStringLiteral("Hadir"), 1050);
    field(p, QRect(1560, 1845, 4035, 255), QStringLiteral("Waktu"));
    stationFields(p, 2205, 4035, 255);

    caption(p, QRect(360, 3555, 975, 300), QStringLiteral("RST"), Qt::AlignCenter, 9, true);
    trough(p, QRect(480, 3900, 735, 555));

    button(p, QRect(2340, 3540, 1635, 1155), QStringLiteral("Batal"), QStringLiteral("[Esc]"));
    button(p, QRect(4140, 3540, 1635, 1155), QStringLiteral("Simpan"), QStringLiteral("[Enter]"));
    return pm;
}

QPixmap batal()
{
    QPixmap pm = panel(400, 275, QStringLiteral("Batal Simpan"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    note(p, QRect(360, 450, 5300, 900),
         QStringLiteral("Hapus stasiun ini dari pile up tanpa mencatat kontak?"), 9, true);
    stationFields(p, 1485, 4095, 255);
    button(p, QRect(2340, 2820, 1635, 1155), QStringLiteral("Kembali"), QStringLiteral("[Esc]"));
    button(p, QRect(4140, 2820, 1635, 1155), QStringLiteral("Hapus"), QStringLiteral("[Enter]"));
    return pm;
}

QPixmap akhiri()
{
    QPixmap pm = panel(400, 200, QStringLiteral("Akhiri"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    note(p, QRect(960, 450, 4800, 600), QStringLiteral("Roll call sudah selesai?"), 9, true);
    button(p, QRect(960, 1140, 2115, 375), QStringLiteral("Tutup roll call"), QStringLiteral("[L]"));
    button(p, QRect(960, 1620, 3495, 435), QStringLiteral("Keluar, tutup lain kali"), QStringLiteral("[B] [Enter]"));
    button(p, QRect(960, 2220, 1575, 375), QStringLiteral("Kembali"), QStringLiteral("[T] [Esc]"));
    return pm;
}

QPixmap proses()
{
    QPixmap pm = panel(400, 200, QStringLiteral("Proses"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    note(p, QRect(360, 450, 5300, 900),
         QStringLiteral("Ketik callsign operator roll call, Enter; lalu callsign operator komputer, Enter. "
                        "Roll call ditutup dan program selesai."));
    // Under the whole of both layers: the box (2895, 2775 wide) and the wider label that
    // replaces it once confirmed (2880, 2955 wide), with the label's text clear of the border.
    field(p, QRect(2835, 1635, 3015, 225), QStringLiteral("Operator roll call"), 2400);
    field(p, QRect(2835, 2070, 3015, 225), QStringLiteral("Operator komputer"), 2400);
    trough(p, QRect(1500, 2610, 4185, 150));
    return pm;
}

} // namespace skins
