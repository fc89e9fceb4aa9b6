/*
 * Implements the borderless skinned form: the constructor fixes the window to the skin's logical
 * size, frame() centres it, and showModal() runs exec() until unload() calls done(). Controls are
 * placed from twips rectangles, and each hot spot reports its index to hotSpotClick(). With key
 * preview, childEvent() installs the form as event filter on each added child widget and its
 * descendants, so eventFilter() runs keyDown() and keyUp() before the control gets the key. Close
 * requests from the desktop are ignored and sent to closeRequested() instead.
 */
#include "ui/SkinnedForm.h"

#include "ui/FittedLabel.h"
#include "ui/KeyCodes.h"

#include <QChildEvent>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>

SkinnedForm::SkinnedForm(QWidget* parent, const QString& caption, const QPixmap& skin, bool keyPreview)
    : QDialog(parent), m_skin(skin), m_keyPreview(keyPreview)
{
    Qt::WindowFlags flags = Qt::FramelessWindowHint;
    // A form without a parent becomes a tool window, which keeps it out of the task bar.
    flags |= parent ? Qt::Dialog : Qt::Tool;
    setWindowFlags(flags);
    setWindowTitle(caption);
    setCursor(Qt::WaitCursor);
    setFont(formFont(8.25));
    // Logical size: a skin of 800 by 600 pixels at ratio 2 gives a 400 by 300 form.
    setFixedSize(m_skin.size() / m_skin.devicePixelRatio());
}

void SkinnedForm::frame()
{
    const QSize size = m_skin.size() / m_skin.devicePixelRatio();
    setFixedSize(size);
    QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect s = screen->geometry();
    // Centres within the screen's geometry, for example x = 0 + (1920 - 400) / 2 = 760.
    move(s.x() + (s.width() - size.width()) / 2, s.y() + (s.height() - size.height()) / 2);
}

void SkinnedForm::showModal()
{
    frame();
    exec();
}

void SkinnedForm::unload()
{
    // exec() makes the form modal, so done(0) ends it and showModal() returns; a form shown
    // without waiting is only hidden.
    if (isModal() || testAttribute(Qt::WA_ShowModal))
        done(0);
    else
        hide();
}

HotSpot* SkinnedForm::addHotSpot(int index, const QRect& twips)
{
    auto* h = new HotSpot(this, index);
    h->setGeometry(toPixels(twips));
    connect(h, &HotSpot::clicked, this, [this](int i) { hotSpotClick(i); });
    return h;
}

QLabel* SkinnedForm::addLabel(const QRect& twips, const QFont& font, Qt::Alignment align)
{
    return placeLabel(new QLabel(this), twips, font, align);
}

FittedLabel* SkinnedForm::addFittedLabel(const QRect& twips, const QFont& font, Qt::Alignment align)
{
    auto* l = new FittedLabel(this);
    placeLabel(l, twips, font, align);
    return l;
}

QLabel* SkinnedForm::placeLabel(QLabel* l, const QRect& twips, const QFont& font, Qt::Alignment align)
{
    l->setGeometry(toPixels(twips));
    l->setFont(font);
    l->setAlignment(align);
    // Names such as "<YB0XYZ>" are data, never markup.
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(Qt::WaitCursor);
    return l;
}

void SkinnedForm::watch(QObject* child)
{
    // Separate windows, such as dialogs owned by the form, are skipped together with all their
    // children.
    if (!child->isWidgetType() || static_cast<QWidget*>(child)->isWindow())
        return;
    child->installEventFilter(this);
    for (QObject* c : child->children())
        watch(c);
}

void SkinnedForm::childEvent(QChildEvent* event)
{
    if (event->added() && m_keyPreview)
        watch(event->child());
    QDialog::childEvent(event);
}

bool SkinnedForm::handleKey(QEvent* event)
{
    auto* k = static_cast<QKeyEvent*>(event);
    if (event->type() == QEvent::KeyPress) {
        keyDown(vbKeyCode(k), vbShiftState(k->modifiers()));
        return false;
    }
    // A held key sends repeated releases; only the real release reaches keyUp().
    if (event->type() == QEvent::KeyRelease && !k->isAutoRepeat()) {
        keyUp(vbKeyCode(k), vbShiftState(k->modifiers()));
        return false;
    }
    return false;
}

bool SkinnedForm::eventFilter(QObject* watched, QEvent* event)
{
    // Dialogs owned by this form are windows of their own: their keys are not this form's.
    if (m_keyPreview && watched != this && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) &&
        watched->isWidgetType() && static_cast<QWidget*>(watched)->window() == this) {
        // The control still gets the key, unless the form's handler closed the form.
        handleKey(event);
        // The key is swallowed only when the handler left the form hidden, for example through
        // unload().
        return !isVisible();
    }
    return QDialog::eventFilter(watched, event);
}

void SkinnedForm::keyPressEvent(QKeyEvent* event)
{
    // Keys that reached the form itself (no control took them); QDialog's own Esc and Enter
    // handling is not wanted: the form's key map decides.
    if (!m_keyPreview || focusWidget() == nullptr || focusWidget() == this)
        handleKey(event);
    // The key is accepted even when no handler ran, so it never reaches a parent widget.
    event->accept();
}

void SkinnedForm::keyReleaseEvent(QKeyEvent* event)
{
    if (!m_keyPreview || focusWidget() == nullptr || focusWidget() == this)
        handleKey(event);
    event->accept();
}

void SkinnedForm::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.drawPixmap(0, 0, m_skin);
}

void SkinnedForm::closeEvent(QCloseEvent* event)
{
    // Only window-system closes (the close button or the desktop's close key) are spontaneous;
    // close() called from code still closes the form.
    if (event->spontaneous()) {
        event->ignore();
        closeRequested();
        return;
    }
    QDialog::closeEvent(event);
}

HotSpot::HotSpot(QWidget* parent, int index) : QWidget(parent), m_index(index)
{
    setCursor(Qt::ArrowCursor);
    setAttribute(Qt::WA_TranslucentBackground);
}

void HotSpot::mouseReleaseEvent(QMouseEvent* event)
{
    // A press that is dragged off the spot before release does not count as a click.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit clicked(m_index);
}

