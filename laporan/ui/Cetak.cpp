/*
 * Message window for a failed print, built on Salah with its own skin. Enter, Esc or its hot spot
 * unloads it, then runs closed if one is set.
 */
#include "Cetak.h"

#include "Painter.h"
#include "ui/KeyCodes.h"

namespace laporan {

Cetak::Cetak(QWidget* parent) : Salah(parent, QStringLiteral("Cetak"), skins::salah(QStringLiteral("Cetak"))) {}

void Cetak::showMessage(const std::string& message)
{
    setMessage(message);
    frame();
    QWidget::show();
    raise();
    activateWindow();
}

void Cetak::keyUp(int keyCode, int)
{
    if (keyCode == vk::Return || keyCode == vk::Escape)
        hotSpotClick(0);
}

void Cetak::hotSpotClick(int)
{
    unload();
    if (closed)
        closed();
}

} // namespace laporan
