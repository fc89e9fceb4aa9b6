#pragma once

#include <QPixmap>

namespace skins {

// The report program's window.
QPixmap laporanUtama();

} // namespace skins
