#pragma once

#include <QPixmap>

// The console's dialogs, each painted at its form's size.
namespace skins {

QPixmap catat();
QPixmap simpan();
QPixmap batal();
QPixmap akhiri();
QPixmap proses();

} // namespace skins
