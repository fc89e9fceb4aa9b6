/*
 * Fills the confirmation dialog with the station's callsign, name and units and records whether
 * the removal was confirmed; the caller reads that flag once the modal show returns.
 */
#include "Batal.h"

#include "RollCallData.h"
#include "EntriDialogs.h"
#include "ui/KeyCodes.h"

namespace entri {

Batal::Batal(QWidget* parent, const StationRecord& station)
    : SkinnedForm(parent, QStringLiteral("Batal Simpan"), skins::batal(), false)
{
    const QFont bold = formFont(11.25, true);
    Callsign = addLabel(layout::batal::Callsign, bold);
    Nama = addLabel(layout::batal::Nama, bold);
    VELTU = addLabel(layout::batal::VELTU, bold);
    addHotSpot(0, layout::batal::Kembali);
    addHotSpot(1, layout::batal::Hapus);

    // Plain text, so a name with markup characters shows as typed.
    for (auto [label, text] : {std::pair{Callsign, &station.Callsign}, {Nama, &station.Nama}, {VELTU, &station.Veltu}}) {
        label->setTextFormat(Qt::PlainText);
        label->setText(QString::fromStdString(*text));
    }
}

void Batal::keyUp(int keyCode, int)
{
    if (keyCode == vk::Return)
        TombolClick(1);
    else if (keyCode == vk::Escape)
        TombolClick(0);
}

void Batal::TombolClick(int index)
{
    // Any other index, including Esc's 0, leaves the flag false but still closes.
    if (index == 1)
        m_confirmed = true;
    unload();
}

} // namespace entri
