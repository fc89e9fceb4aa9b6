#include "Batal.h"

#include "RollCallData.h"
#include "Skins.h"
#include "ui/KeyCodes.h"

Batal::Batal(QWidget* parent, RollCallData& data)
    : SkinnedForm(parent, QStringLiteral("Batal Simpan"), skins::batal(), false), m_data(data)
{
    const QFont bold = formFont(11.25, true);
    Callsign = addLabel(layout::batal::Callsign, bold);
    Nama = addLabel(layout::batal::Nama, bold);
    VELTU = addLabel(layout::batal::VELTU, bold);
    addHotSpot(0, layout::batal::Kembali);
    addHotSpot(1, layout::batal::Hapus);

    const StationRecord& s = m_data.PileUp[m_data.Selected];
    for (auto [label, text] : {std::pair{Callsign, &s.Callsign}, {Nama, &s.Nama}, {VELTU, &s.Veltu}}) {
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
        m_data.RemoveSelected();
    unload();
}
