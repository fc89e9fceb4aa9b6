#pragma once

#include <QPixmap>

namespace skins {

// The console's picture, and the transmitter lamp that lights in its slot.
QPixmap entriUtama();
QPixmap txLed();

} // namespace skins
