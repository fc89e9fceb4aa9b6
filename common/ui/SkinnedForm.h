#pragma once

#include <QDialog>
#include <QLabel>
#include <QPixmap>

#include <functional>

class FittedLabel;
class HotSpot;

// A borderless form painted with its skin, sized to it and centred on the screen, kept out
// of the task bar. Keys act on release, auto-repeated releases are ignored, and with key
// preview the form sees every key of its controls before they do. The desktop never closes
// it: a close request runs closeRequested(). Layout numbers are twips at 15 to the pixel.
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

    HotSpot* addHotSpot(int index, int left, int top, int width, int height);
    QLabel* addLabel(int left, int top, int width, int height, const QFont& font,
                     Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // A label that draws its text smaller, or cut with an ellipsis, rather than past its room.
    FittedLabel* addFittedLabel(int left, int top, int width, int height, const QFont& font,
                                Qt::Alignment align = Qt::AlignLeft | Qt::AlignVCenter);
    // Where a twips rectangle of the layout lies on the form, in pixels.
    static QRect pixels(int left, int top, int width, int height);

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
    QLabel* placeLabel(QLabel* label, int left, int top, int width, int height, const QFont& font, Qt::Alignment align);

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

// Font of the original layout, mapped to what the desktop has (DejaVu for Verdana and Arial).
QFont formFont(double pointSize, bool bold = false);
