#include "Akhiri.h"

#include "Closing.h"
#include "ProsesForm.h"
#include "Skins.h"

Akhiri::Akhiri(QWidget* parent, RollCallData& data, std::function<void()> endProgram)
    : SkinnedForm(parent, QStringLiteral("Akhiri"), skins::akhiri(), false), m_data(data),
      m_endProgram(std::move(endProgram))
{
    for (int i = 0; i < 3; ++i)
        addHotSpot(i, layout::akhiri::Pilihan[i]);
}

void Akhiri::keyUp(int keyCode, int)
{
    if (const auto choice = akhiriChoice(keyCode))
        PilihanClick(*choice);
}

void Akhiri::PilihanClick(int index)
{
    switch (index) {
    case 0: {
        Proses proses(this, m_data, m_endProgram);
        proses.showModal();
        break;
    }
    case 1:
        m_endProgram();
        break;
    case 2:
        break;
    default:
        return;
    }
    unload();
}
