#include "Catat.h"

#include "EntriDialogs.h"
#include "Text.h"
#include "ui/KeyCodes.h"
#include "ui/Salah.h"

#include <QApplication>
#include <QKeyEvent>

#include <exception>
#include <utility>

namespace entri {

namespace {

// The take reads the callsign box's selection whichever box has the focus, so a box keeps
// its selection when the focus leaves it, and a tab into a box selects nothing by itself.
class EntryBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusOutEvent(QFocusEvent* event) override
    {
        const int start = selectionStart();
        const int length = static_cast<int>(selectedText().size());
        QLineEdit::focusOutEvent(event);
        if (length > 0 && !hasSelectedText())
            setSelection(start, length);
    }

    void focusInEvent(QFocusEvent* event) override
    {
        const bool hadSelection = hasSelectedText();
        const int caret = cursorPosition();
        QLineEdit::focusInEvent(event);
        if (!hadSelection && hasSelectedText()) {
            deselect();
            setCursorPosition(caret);
        }
    }
};

// The callsign box hands each typed character to the form's KeyPress first; a swallowed
// character never reaches the box.
class CallsignBox : public EntryBox {
public:
    CallsignBox(QWidget* parent, std::function<bool(int)> keyPress) : EntryBox(parent), m_keyPress(std::move(keyPress)) {}

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int ascii = vbKeyAscii(event);
        if (ascii != 0 && m_keyPress(ascii)) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }

private:
    std::function<bool(int)> m_keyPress;
};

QLineEdit* textBox(QLineEdit* box, QWidget* form, const QRect& twips)
{
    box->setParent(form);
    box->setGeometry(toPixels(twips));
    box->setFont(formFont(11.25, true));
    box->setFrame(false);
    box->setCursor(Qt::IBeamCursor);
    return box;
}

} // namespace

Catat::Catat(QWidget* parent, StationEntry& entry)
    : SkinnedForm(parent, QStringLiteral("Catat Stasiun Pile Up"), skins::catat(), true),
      beep([] { QApplication::beep(); }),
      message([this](const std::string& m) { Salah::show(this, m); }),
      fatal([](const std::string& m) { fatalError(QStringLiteral("Entri"), m); }),
      m_entry(entry)
{
    setFont(formFont(11.25, true));

    Callsign = textBox(new CallsignBox(nullptr, [this](int c) { return CallsignKeyPress(c); }), this, layout::catat::Callsign);
    Nama = textBox(new EntryBox, this, layout::catat::Nama);
    Nama->setReadOnly(true);
    VELTU = textBox(new EntryBox, this, layout::catat::VELTU);
    VELTU->setReadOnly(true);
    setTabOrder(Callsign, Nama);
    setTabOrder(Nama, VELTU);

    Angka = addLabel(layout::catat::Angka, formFont(18, true), Qt::AlignCenter);
    Angka->setStyleSheet(QStringLiteral("color: white"));
    Angka->setTextFormat(Qt::PlainText);
    Angka->setText(QStringLiteral("0"));
    // Centred across; at the top of its place, so that the time sits in the middle of the box
    // painted round it, which stops short of the dialog's border.
    Elapsed = addLabel(layout::catat::Elapsed, formFont(8.25, true), Qt::AlignHCenter | Qt::AlignTop);
    Elapsed->setTextFormat(Qt::PlainText);

    addHotSpot(0, layout::catat::Ambil);
    addHotSpot(1, layout::catat::Selesai);

    // Load: the elapsed clock at 00:00:00 at once.
    WatchdogTimer();
    Watchdog.setInterval(1000);
    connect(&Watchdog, &QTimer::timeout, this, &Catat::WatchdogTimer);
    Watchdog.start();
    Callsign->setFocus();
}

void Catat::WatchdogTimer() { Elapsed->setText(QString::fromStdString(m_entry.elapsedText())); }

bool Catat::CallsignKeyPress(int keyAscii)
{
    if (keyAscii == vk::Escape)
        return true; // closes on its release
    if (keyAscii != vk::Return)
        return false;

    const std::string typed = Callsign->text().toStdString();
    StationEntry::LookUp shown;
    try {
        shown = m_entry.lookUp(typed);
    } catch (const std::exception& e) {
        fatal(e.what());
        return true;
    }
    if (!shown.searched)
        return false; // a blank box: the Enter goes on to the box

    Callsign->setText(QString::fromStdString(shown.callsign));
    if (shown.found) {
        Callsign->setSelection(0, static_cast<int>(Callsign->text().size()));
    } else {
        Callsign->deselect();
        Callsign->end(false);
    }
    // A long name or units text shows its beginning, where the region's name stands.
    Nama->setText(QString::fromStdString(shown.nama));
    Nama->home(false);
    VELTU->setText(QString::fromStdString(shown.veltu));
    VELTU->home(false);
    // Shown when the Enter is released, or its release would close the message at once.
    m_message = shown.message;
    return true;
}

void Catat::keyUp(int keyCode, int)
{
    if (keyCode == vk::Return && !m_message.empty())
        message(std::exchange(m_message, std::string()));
    else if (keyCode == vk::Insert)
        TombolClick(0);
    else if (keyCode == vk::Escape)
        TombolClick(1);
}

void Catat::TombolClick(int index)
{
    if (index == 1) {
        Watchdog.stop();
        unload();
        return;
    }
    if (index != 0)
        return;

    StationEntry::Take taken;
    try {
        taken = m_entry.take(Callsign->text().toStdString(), Callsign->hasSelectedText(), Nama->text().toStdString(),
                             VELTU->text().toStdString());
    } catch (const std::exception& e) {
        fatal(e.what());
        return;
    }
    if (taken == StationEntry::Take::Ignored)
        return;
    if (taken == StationEntry::Take::Taken)
        Angka->setText(QString::number(m_entry.count()));
    Callsign->clear();
    Nama->clear();
    VELTU->clear();
    // The next callsign is typed at once; it must not land in a box that takes no text.
    Callsign->setFocus();
    beep();
}

} // namespace entri
