/*
 * Shows the end dialog and maps its three hot spots, letter keys, Enter, Esc and close requests
 * onto one choice handler. Choices 0 and 1 run the closing through Proses or leave, and every
 * valid choice then unloads.
 */
#include "Akhiri.h"

#include "Closing.h"
#include "Proses.h"
#include "EntriDialogs.h"
#include "VirtualKeys.h"

namespace entri {

Akhiri::Akhiri(QWidget* parent, Closing& closing)
    : SkinnedForm(parent, QStringLiteral("Akhiri"), skins::akhiri(), false), m_closing(closing)
{
    for (int i = 0; i < 3; ++i)
        addHotSpot(i, layout::akhiri::Pilihan[i]);
}

// Letters arrive as their capital's code, in either case and with any modifier held.
void Akhiri::keyUp(int keyCode, int)
{
    switch (keyCode) {
    case 'L': PilihanClick(0); break;
    case 'B':
    case vk::Return: PilihanClick(1); break;
    case 'T':
    case vk::Escape: PilihanClick(2); break;
    default: break;
    }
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
    // An unknown index returns without unloading, so the dialog stays open.
    default:
        return;
    }
    unload();
}

} // namespace entri
