#pragma once

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <QtTest>

#include <deque>
#include <functional>

// Drives modal dialogs as an operator would: each step waits until the window with its caption
// is the one that takes the keys (the top modal dialog, else the main window), then runs. A
// step that opens a dialog blocks in that dialog's loop while the later steps go on in it.
class KeyScript : public QObject {
public:
    using Step = std::function<void(QWidget*)>;

    explicit KeyScript(QWidget* main) : m_main(main)
    {
        m_poll.setInterval(2);
        connect(&m_poll, &QTimer::timeout, this, &KeyScript::poll);
    }

    KeyScript& on(const QString& caption, Step step)
    {
        m_steps.push_back({caption, std::move(step)});
        return *this;
    }

    void start()
    {
        m_idle.start();
        m_poll.start();
    }

    bool done() const { return m_steps.empty() && !m_dispatched && m_running == 0; }
    // Why the script stopped early; empty when every step ran.
    QString failure;

private:
    struct Entry {
        QString caption;
        Step step;
    };

    static QWidget* top(QWidget* main)
    {
        QWidget* w = QApplication::activeModalWidget();
        return w ? w : main;
    }

    void poll()
    {
        if (m_dispatched)
            return;
        if (m_steps.empty()) {
            if (m_running == 0)
                m_poll.stop();
            return;
        }
        QWidget* w = top(m_main);
        if (w->isVisible() && w->windowTitle() == m_steps.front().caption) {
            Entry e = std::move(m_steps.front());
            m_steps.pop_front();
            m_dispatched = true;
            // Run from a timer of its own, so that this poll returns and keeps polling inside
            // whatever dialog the step opens.
            QTimer::singleShot(0, this, [this, e, w] {
                m_dispatched = false;
                m_idle.restart();
                ++m_running;
                e.step(w);
                --m_running;
            });
        } else if (m_idle.elapsed() > 10000) {
            failure = QStringLiteral("waiting for \"%1\" while \"%2\" takes the keys")
                          .arg(m_steps.front().caption, w->windowTitle());
            m_steps.clear();
            // Unwind every open dialog so the test can report instead of hanging.
            while (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->done(0);
        }
    }

    QWidget* m_main;
    QTimer m_poll;
    QElapsedTimer m_idle;
    std::deque<Entry> m_steps;
    bool m_dispatched = false;
    int m_running = 0;
};

// Where a key typed into a window goes: its focused control, else the window itself.
inline QWidget* keyTarget(QWidget* window)
{
    QWidget* f = window->focusWidget();
    return f && f->isVisible() ? f : window;
}

inline void typeText(QWidget* window, const QString& text) { QTest::keyClicks(keyTarget(window), text); }

inline void pressKey(QWidget* window, Qt::Key key, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    QTest::keyClick(keyTarget(window), key, mods);
}
