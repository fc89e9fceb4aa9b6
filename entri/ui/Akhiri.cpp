#include "Akhiri.h"

#include "Closing.h"
#include "Proses.h"
#include "EntriDialogs.h"

namespace entri {

Akhiri::Akhiri(QWidget* parent, Closing& closing)
    : SkinnedForm(parent, QStringLiteral("Akhiri"), skins::akhiri(), false), m_closing(closing)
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
        Proses proses(this, m_closing);
        proses.showModal();
        break;
    }
    case 1:
        m_closing.leave();
        break;
    case 2:
        break;
    default:
        return;
    }
    unload();
}

} // namespace entri
