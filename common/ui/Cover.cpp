#include "ui/Cover.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>

Cover::Cover(const QString& caption) : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint)
{
    setWindowTitle(caption);
    setCursor(Qt::WaitCursor);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::black);
    setPalette(p);
    setAutoFillBackground(true);
}

void Cover::showBehind(QWidget* front)
{
    m_front = front;
    QScreen* screen = front && front->screen() ? front->screen() : QGuiApplication::primaryScreen();
    if (screen)
        setGeometry(screen->geometry());
    show();
    dropBack();
}

bool Cover::event(QEvent* event)
{
    // The backdrop lives as long as the program, and nothing in it closes it: a close request
    // can only be the desktop's.
    if (event->type() == QEvent::Close) {
        event->ignore();
        return true;
    }
    const bool result = QWidget::event(event);
    if (event->type() == QEvent::WindowActivate || event->type() == QEvent::FocusIn)
        dropBack();
    return result;
}

void Cover::dropBack()
{
    lower();
    // Keys belong to the main window, or to the dialog open over it; a click on the backdrop
    // must not take them away.
    QWidget* front = QApplication::activeModalWidget();
    if (!front)
        front = m_front;
    if (front && front->isVisible()) {
        front->raise();
        front->activateWindow();
    }
}
