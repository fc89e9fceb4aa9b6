#pragma once

#include "Faces.h"
#include "Layouts.h"

#include <QDialog>
#include <QLabel>
#include <QPixmap>

#include <functional>

class FittedLabel;
class HotSpot;

// A borderless form painted with its skin, sized to it and centred on the screen, kept out
// of the task bar. Keys act on release, auto-repeated releases are ignored, and with key
// preview the form sees every key of its controls before they do. The desktop never closes
// it: a close request runs closeRequested(). Places are twips rectangles of the form's layout.
class SkinnedForm : public QDialog {
    Q_OBJECT
public:
    SkinnedForm(QWidget* parent, const QString& caption, const QPixmap& skin, bool keyPreview);

    // Sizes the form to its skin and centres it on the screen (the dialog frame).
    void frame();
    // Shows the form modally; returns when unload() has been called.
    void showModal();
    // Ends the modal display, or hides a form shown without waiting.
    void unload();

    HotSpot* addHotSpot(int index, const QRect& twips);
    QLabel* addLabel(const QRect& twips, const QFont& font, Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A label that draws its text smaller, or cut with an ellipsis, rather than past its room.
    FittedLabel* addFittedLabel(const QRect& twips, const QFont& font,
                                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);

    void reject() override { closeRequested(); }

protected:
    virtual void keyDown(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void keyUp(int keyCode, int shift) { (void)keyCode, (void)shift; }
    virtual void hotSpotClick(int index) { (void)index; }
    virtual void closeRequested() {}

    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void childEvent(QChildEvent* event) override;

    // A control hands its key events here first when preview is on.
    void watch(QObject* child);

private:
    bool handleKey(QEvent* event);
    QLabel* placeLabel(QLabel* label, const QRect& twips, const QFont& font, Qt::Alignment align);

    QPixmap m_skin;
    bool m_keyPreview;
};

// A transparent hot spot over a button painted in the skin; arrow pointer.
class HotSpot : public QWidget {
    Q_OBJECT
public:
    HotSpot(QWidget* parent, int index);
    int index() const { return m_index; }

signals:
    void clicked(int index);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    int m_index;
};
