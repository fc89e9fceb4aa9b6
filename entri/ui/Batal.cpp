#include "Batal.h"

#include "RollCallData.h"
#include "Skins.h"
#include "ui/KeyCodes.h"

namespace entri {

Batal::Batal(QWidget* parent, const StationRecord& station)
    : SkinnedForm(parent, QStringLiteral("Batal Simpan"), skins::batal(), false)
{
    const QFont bold = formFont(11.25, true);
    Callsign = addLabel(1560, 1485, 4095, 255, bold);
    Nama = addLabel(1560, 1845, 4095, 255, bold);
    VELTU = addLabel(1560, 2205, 4095, 255, bold);
    addHotSpot(0, 2340, 2820, 1635, 1155);
    addHotSpot(1, 4140, 2820, 1635, 1155);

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
    if (index == 1)
        m_confirmed = true;
    unload();
}

} // namespace entri
