#pragma once

#include <Qt>

class QKeyEvent;

// The key codes and modifier state that the forms' key maps are written in: the original
// platform's virtual-key codes (Enter 13, Esc 27, Insert 45, F4 115, ...) and the sum of
// 1 Shift, 2 Ctrl, 4 Alt. 0 for keys the maps never name.
int vbKeyCode(const QKeyEvent* event);
int vbShiftState(Qt::KeyboardModifiers modifiers);
// The character a key press types, as the original KeyPress saw it: 13 Enter, 27 Esc,
// 8 Backspace, else the first character of the text; 0 when it types none.
int vbKeyAscii(const QKeyEvent* event);

namespace vk {
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
    Insert = 45, Delete = 46, F1 = 112, F4 = 115, F9 = 120, F10 = 121, F11 = 122, F12 = 123,
};
} // namespace vk
