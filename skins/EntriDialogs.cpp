#include "EntriDialogs.h"

#include "Faces.h"
#include "Layouts.h"
#include "Painter.h"

#include <QPainter>
#include <QPainterPath>

// The console's dialogs: station entry, saving, removing, the end dialog and the closing.
// Fields and buttons lie where the forms put their boxes, labels and hot spots.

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
void stationFields(QPainter& p, const QRect& callsign, const QRect& nama, const QRect& veltu)
{
    field(p, callsign, QStringLiteral("Callsign"));
    field(p, nama, QStringLiteral("Nama"));
    field(p, veltu, QStringLiteral("Daerah"));
}

} // namespace

QPixmap catat()
{
    QPixmap pm = panel(400, 275, QStringLiteral("Catat Stasiun Pile Up"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::catat;
    note(p, Note,
         QStringLiteral("Ketik akhir callsign yang terdengar, lalu Enter. Insert mengambil stasiun "
                        "yang tampil ke pile up; Esc selesai."));
    stationFields(p, Callsign, Nama, VELTU);

    // The count of stations taken: white digits on an ink tile, with the opening's elapsed
    // time under it.
    caption(p, AngkaCaption, QStringLiteral("Diambil"), Qt::AlignCenter, 7.5, true);
    QPainterPath tile;
    tile.addRoundedRect(QRectF(toPixels(AngkaTile)), 4, 4);
    p.fillPath(tile, kInk);
    // The elapsed time's label reaches the dialog's last rows, so its box is drawn a few
    // pixels higher, round the label's text and clear of the dialog's border.
    const QRect elapsed = toPixels(Elapsed);
    const QRect clock(elapsed.x() - 2, elapsed.y() - 4, elapsed.width() + 4, elapsed.height() + 2);
    p.fillRect(clock, QColor(0xF7, 0xF9, 0xFC));
    p.setPen(QColor(0x8A, 0x9B, 0xB0));
    p.drawRect(clock);
    caption(p, ElapsedCaption, QStringLiteral("Lama"), Qt::AlignCenter, 7.5, true);

    button(p, Selesai, QStringLiteral("Selesai"), QStringLiteral("[Esc]"));
    button(p, Ambil, QStringLiteral("Ambil"), QStringLiteral("[Insert]"));
    return pm;
}

QPixmap simpan()
{
    QPixmap pm = panel(400, 325, QStringLiteral("Simpan Stasiun"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::simpan;
    note(p, Note,
         QStringLiteral("Ketik RST yang diberikan, lalu Enter untuk menyimpan kontak. Esc kembali tanpa menyimpan."));
    field(p, Urutan, QStringLiteral("Urutan"));
    field(p, Total, QStringLiteral("Hadir"), TotalCaptionWidth);
    field(p, Waktu, QStringLiteral("Waktu"));
    stationFields(p, Callsign, Nama, VELTU);

    caption(p, RSTCaption, QStringLiteral("RST"), Qt::AlignCenter, 9, true);
    trough(p, RST);

    button(p, Batal, QStringLiteral("Batal"), QStringLiteral("[Esc]"));
    button(p, Simpan, QStringLiteral("Simpan"), QStringLiteral("[Enter]"));
    return pm;
}

QPixmap batal()
{
    QPixmap pm = panel(400, 275, QStringLiteral("Batal Simpan"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::batal;
    note(p, Note, QStringLiteral("Hapus stasiun ini dari pile up tanpa mencatat kontak?"), 9, true);
    stationFields(p, Callsign, Nama, VELTU);
    button(p, Kembali, QStringLiteral("Kembali"), QStringLiteral("[Esc]"));
    button(p, Hapus, QStringLiteral("Hapus"), QStringLiteral("[Enter]"));
    return pm;
}

QPixmap akhiri()
{
    QPixmap pm = panel(400, 200, QStringLiteral("Akhiri"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::akhiri;
    note(p, Note, QStringLiteral("Roll call sudah selesai?"), 9, true);
    button(p, Pilihan[0], QStringLiteral("Tutup roll call"), QStringLiteral("[L]"));
    button(p, Pilihan[1], QStringLiteral("Keluar, tutup lain kali"), QStringLiteral("[B] [Enter]"));
    button(p, Pilihan[2], QStringLiteral("Kembali"), QStringLiteral("[T] [Esc]"));
    return pm;
}

QPixmap proses()
{
    QPixmap pm = panel(400, 200, QStringLiteral("Proses"));
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    using namespace layout::proses;
    note(p, Note,
         QStringLiteral("Ketik callsign operator roll call, Enter; lalu callsign operator komputer, Enter. "
                        "Roll call ditutup dan program selesai."));
    field(p, Field[0], QStringLiteral("Operator roll call"), FieldCaptionWidth);
    field(p, Field[1], QStringLiteral("Operator komputer"), FieldCaptionWidth);
    trough(p, BarTrough);
    return pm;
}

} // namespace skins
