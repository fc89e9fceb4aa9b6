#pragma once

#include "VirtualKeys.h"

#include <Qt>

class QKeyEvent;

// Qt's keys in the codes of VirtualKeys.h, which the forms' key maps are written in.
// 0 for keys the maps never name.
int vbKeyCode(const QKeyEvent* event);
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character a key press types, as the original KeyPress saw it: Enter, Esc and
// Backspace as their codes, else the first character of the text; 0 when it types none.
int vbKeyAscii(const QKeyEvent* event);
