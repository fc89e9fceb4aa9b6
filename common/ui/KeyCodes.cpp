/*
 * Translates Qt key events into the codes of VirtualKeys.h. vbKeyCode keeps letters and digits as
 * they are, maps F1 to F24 by their offset, and maps a fixed list of named keys; every other key
 * gives 0. vbShiftState folds the Shift, Ctrl and Alt modifiers into a bit mask. vbKeyAscii gives
 * the character a press types.
 */
#include "ui/KeyCodes.h"

#include <QKeyEvent>

int vbKeyCode(const QKeyEvent* e)
{
    const int k = e->key();
    if ((k >= Qt::Key_A && k <= Qt::Key_Z) || (k >= Qt::Key_0 && k <= Qt::Key_9))
        return k; // the same codes on both platforms
    // Qt numbers F1 to F24 consecutively, so an offset maps them; Key_F3, for example, gives
    // vk::F1 + 2.
    if (k >= Qt::Key_F1 && k <= Qt::Key_F24)
        return vk::F1 + (k - Qt::Key_F1);
    switch (k) {
    case Qt::Key_Backspace: return vk::Back;
    case Qt::Key_Tab: return vk::Tab;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Shift: return vk::Shift;
    case Qt::Key_Control: return vk::Control;
    case Qt::Key_Alt: return vk::Menu;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Space: return vk::Space;
    case Qt::Key_PageUp: return vk::PageUp;
    case Qt::Key_PageDown: return vk::PageDown;
    case Qt::Key_End: return vk::End;
    case Qt::Key_Home: return vk::Home;
    case Qt::Key_Left: return vk::Left;
    case Qt::Key_Up: return vk::Up;
    case Qt::Key_Right: return vk::Right;
    case Qt::Key_Down: return vk::Down;
    case Qt::Key_Insert: return vk::Insert;
    case Qt::Key_Delete: return vk::Delete;
    default: return 0;
    }
}

int vbShiftState(Qt::KeyboardModifiers m)
{
    return (m & Qt::ShiftModifier ? vk::ShiftMask : 0) | (m & Qt::ControlModifier ? vk::CtrlMask : 0) |
           (m & Qt::AltModifier ? vk::AltMask : 0);
}

int vbKeyAscii(const QKeyEvent* e)
{
    // These three keys give their codes whatever text the event carries.
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::Return;
    case Qt::Key_Escape: return vk::Escape;
    case Qt::Key_Backspace: return vk::Back;
    default: break;
    }
    const QString t = e->text();
    // Only the first UTF-16 unit is taken, so a character outside the Basic Multilingual Plane
    // gives its first surrogate.
    return t.isEmpty() ? 0 : t.at(0).unicode();
}
