#pragma once

// The codes every key map of the programs is written in, with no windowing toolkit behind
// them: the original platform's virtual-key codes, and the modifier state as the sum of the
// three masks. The translation from Qt's keys lives in ui/KeyCodes.h.
namespace vk {
enum : int {
    Back = 8, Tab = 9, Return = 13, Shift = 16, Control = 17, Menu = 18, Escape = 27, Space = 32,
    PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
    Insert = 45, Delete = 46, F1 = 112, F4 = 115, F9 = 120, F10 = 121, F11 = 122, F12 = 123,
};

enum : int { ShiftMask = 1, CtrlMask = 2, AltMask = 4 };
} // namespace vk
