#pragma once

#include <QPointer>
#include <QWidget>

// The black backdrop over the whole screen behind a program's main window. It never stays
// in front: whenever it gets the focus it drops behind and hands the focus back.
class Cover : public QWidget {
    Q_OBJECT
public:
    explicit Cover(const QString& caption);

    // Shows the backdrop over the screen of front, behind it.
    void showBehind(QWidget* front);

protected:
    bool event(QEvent* event) override;

private:
    void dropBack();

    QPointer<QWidget> m_front;
};
