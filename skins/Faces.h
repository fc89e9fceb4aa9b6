#pragma once

#include <QFont>

// The faces of the original layout (Verdana, Arial, Arial Black) as the desktop has them:
// DejaVu Sans, and its condensed cut where a text must fit a place laid out for a narrower
// face. Forms and skins take their fonts from here alone.
QFont formFont(double pointSize, bool bold = false);
QFont condensedFont(double pointSize, bool bold = false);
