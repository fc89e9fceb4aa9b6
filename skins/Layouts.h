#pragma once

#include <QRect>

#include <array>

// Where each form's boxes, labels and hot spots lie, in twips at 15 to the pixel. The skin
// paints a field or a button from the same rectangle at which the form places the control
// over it, so the two cannot drift apart.

// Twips to the nearest skin pixel, a half away from zero. Twips may be fractional (the
// closing's bar grows by fractions of a twip), so the quotient is taken as the bar always
// took it, in single precision.
constexpr int twipsToPixels(float twips)
{
    const double px = twips / 15.0f;
    return static_cast<int>(px < 0 ? px - 0.5 : px + 0.5);
}

inline QRect toPixels(const QRect& twips)
{
    return QRect(twipsToPixels(twips.x()), twipsToPixels(twips.y()), twipsToPixels(twips.width()),
                 twipsToPixels(twips.height()));
}

namespace layout {

// Catat, Simpan and Batal show a station in three lines, one below the other.
constexpr int kStationLineStep = 360;

namespace catat {
constexpr QRect Note(360, 450, 5300, 900);
constexpr QRect Callsign(1560, 1485, 4095, 270);
constexpr QRect Nama = Callsign.translated(0, kStationLineStep);
constexpr QRect VELTU = Callsign.translated(0, 2 * kStationLineStep);
constexpr QRect AngkaCaption(240, 2850, 975, 255);
constexpr QRect AngkaTile(300, 3090, 855, 435);
constexpr QRect Angka(360, 3120, 735, 375);
constexpr QRect ElapsedCaption(240, 3510, 1095, 240);
constexpr QRect Elapsed(240, 3840, 1095, 255);
constexpr QRect Ambil(4200, 2880, 1455, 1035);
constexpr QRect Selesai(2400, 2880, 1575, 1035);
} // namespace catat

namespace simpan {
constexpr QRect Note(360, 450, 5300, 900);
constexpr QRect Urutan(1560, 1485, 1635, 255);
constexpr QRect Total(4440, 1485, 1155, 255);
constexpr int TotalCaptionWidth = 1050;
constexpr QRect Waktu(1560, 1845, 4035, 255);
constexpr QRect Callsign(1560, 2205, 4035, 255);
constexpr QRect Nama = Callsign.translated(0, kStationLineStep);
constexpr QRect VELTU = Callsign.translated(0, 2 * kStationLineStep);
constexpr QRect RSTCaption(360, 3555, 975, 300);
constexpr QRect RST(480, 3900, 735, 555);
constexpr QRect Batal(2340, 3540, 1635, 1155);
constexpr QRect Simpan(4140, 3540, 1635, 1155);
} // namespace simpan

namespace batal {
constexpr QRect Note(360, 450, 5300, 900);
constexpr QRect Callsign(1560, 1485, 4095, 255);
constexpr QRect Nama = Callsign.translated(0, kStationLineStep);
constexpr QRect VELTU = Callsign.translated(0, 2 * kStationLineStep);
constexpr QRect Kembali(2340, 2820, 1635, 1155);
constexpr QRect Hapus(4140, 2820, 1635, 1155);
} // namespace batal

namespace akhiri {
constexpr QRect Note(960, 450, 4800, 600);
// In the order of the choices: close the roll call, leave for now, go back.
constexpr std::array<QRect, 3> Pilihan{QRect(960, 1140, 2115, 375), QRect(960, 1620, 3495, 435),
                                       QRect(960, 2220, 1575, 375)};
} // namespace akhiri

namespace proses {
constexpr QRect Note(360, 450, 5300, 900);
// Each operator's box, the label that replaces it once the callsign is confirmed, and the
// field painted under the whole of both, the label's text clear of its border.
constexpr std::array<QRect, 2> Box{QRect(2895, 1635, 2775, 225), QRect(2895, 2070, 2775, 225)};
constexpr std::array<QRect, 2> Result{QRect(2880, 1635, 2955, 225), QRect(2880, 2070, 2955, 225)};
constexpr std::array<QRect, 2> Field{QRect(2835, 1635, 3015, 225), QRect(2835, 2070, 3015, 225)};
constexpr int FieldCaptionWidth = 2400;
// The closing's bar grows from the left of its trough.
constexpr QRect BarTrough(1500, 2610, 4185, 150);
} // namespace proses

namespace salah {
constexpr QRect Pesan(1320, 120, 4515, 1275);
constexpr QRect Sign(300, 600, 840, 840);
constexpr QRect Lanjut(4140, 1680, 1635, 1155);
} // namespace salah

// The question wears the message's picture; its own hot spot lies a little inside the
// painted button.
namespace tanya {
constexpr QRect Pesan(1440, 300, 4215, 555);
// The list of choices or the text box, one of them shown, in the same place.
constexpr QRect Isian(1380, 900, 4335, 315);
constexpr QRect Lanjut(4215, 1680, 1515, 1125);
} // namespace tanya

namespace laporan {
constexpr QRect Display(600, 240, 8415, 5670);
constexpr QRect Title(600, 6060, 8415, 420);
constexpr QRect Daftar(2160, 6675, 3465, 315);
constexpr int DaftarCaptionWidth = 1400;
constexpr QRect Cetak(6180, 6600, 1635, 495);
constexpr QRect Keluar(7920, 6600, 1635, 495);
} // namespace laporan

// The console.
namespace utama {
constexpr QRect Lokal(1320, 660, 60, 195);

// The first row of each list; row i lies i steps lower.
constexpr int kRowStep = 360;
constexpr QRect Callsign(360, 2115, 795, 255);
constexpr QRect Nama(1200, 2115, 2175, 225);
constexpr QRect VELTU(3420, 2115, 1995, 225);
// Ke takes four digits whole, right-aligned under its heading and clear of the mark, which
// stands at the right of its place.
constexpr QRect Total(5250, 2115, 345, 255);
constexpr QRect Status(5580, 2115, 255, 255);
constexpr QRect Jumlah(360, 4260, 60, 195);
constexpr QRect CallsignHeading(360, 1890, 795, 210);
constexpr QRect NamaHeading(1200, 1890, 1800, 210);
constexpr QRect VELTUHeading(3420, 1890, 1800, 210);
constexpr QRect TotalHeading(5100, 1890, 390, 210);

// A contact number of five digits, right-aligned under its heading.
constexpr QRect QSONomor(240, 5445, 435, 255);
constexpr QRect QSOCallsign(720, 5445, 855, 255);
constexpr QRect QSONama(1560, 5445, 2115, 210);
constexpr QRect QSOWaktu(3720, 5445, 1650, 225);
constexpr QRect QSORST(5400, 5445, 375, 255);
constexpr QRect QSOTotal(360, 6840, 60, 195);
constexpr QRect QSONomorHeading(240, 5220, 435, 210);
constexpr QRect QSOCallsignHeading(720, 5220, 855, 210);
constexpr QRect QSONamaHeading(1560, 5220, 2115, 210);
constexpr QRect QSOWaktuHeading(3720, 5220, 1650, 210);
constexpr QRect QSORSTHeading(4950, 5220, 480, 210);

// Local time over UTC.
constexpr std::array<QRect, 2> Clock{QRect(7560, 4605, 1575, 255), QRect(7560, 4965, 1575, 255)};
// The announcements of F9 to F12, one row each.
constexpr QRect WaveName(6960, 2115, 2175, 255);
constexpr QRect TXLed(9450, 5385, 150, 1815);

// The commands' hot spots.
constexpr QRect Akhiri(7080, 5760, 1575, 1095);
constexpr QRect Catat(3600, 1500, 615, 435);
constexpr QRect Naik(5520, 1740, 375, 315);
constexpr QRect Turun(5520, 4200, 375, 315);
constexpr QRect Hapus(4200, 1500, 615, 435);
constexpr QRect Simpan(4800, 1500, 615, 435);
constexpr QRect HalamanNaik(5520, 5040, 375, 315);
constexpr QRect HalamanTurun(5520, 6840, 375, 315);
// In the order of the commands they run.
constexpr std::array<QRect, 8> Trapper{Akhiri, Catat, Naik, Turun, Hapus, Simpan, HalamanNaik, HalamanTurun};
} // namespace utama

} // namespace layout
