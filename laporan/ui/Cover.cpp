/*
 * Black full-screen backdrop with a wait cursor. It sits under the main window and pushes itself
 * back whenever activated.
 */
#include "Cover.h"

#include <QEvent>
#include <QGuiApplication>
#include <QPalette>
#include <QScreen>

Cover::Cover(QWidget* front) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint), m_front(front)
{
    setWindowTitle(QStringLiteral("Cover"));
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    setAutoFillBackground(true);
    setCursor(Qt::WaitCursor);
}

void Cover::showBehind()
{
    // Falls back to the primary screen when the front window has no screen yet.
    QScreen* screen = m_front && m_front->screen() ? m_front->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
    // Lowering straight after show keeps the cover behind from its first frame.
    lower();
}

bool Cover::event(QEvent* event)
{
    // Only activation is handled; every event still goes on to QWidget.
    if (event->type() == QEvent::WindowActivate) {
        lower();
        if (m_front && m_front->isVisible()) {
            m_front->raise();
            m_front->activateWindow();
        }
    }
    return QWidget::event(event);
}
