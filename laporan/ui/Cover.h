#pragma once

#include <QWidget>

// The black backdrop over the whole screen. It stays behind the main window: whenever it is
// activated (a click on the black) it drops back and hands the keys to the main window.
class Cover : public QWidget {
    Q_OBJECT
public:
    explicit Cover(QWidget* front);

    // Covers the screen the main window is on.
    void showBehind();

protected:
    bool event(QEvent* event) override;

private:
    QWidget* m_front;
};
