/*
 * Builds the save dialog: an RST box sized to hold a three-character report, labels for the
 * contact's number, total, time, callsign, name and units, and two hot spots. The saving supplies
 * every value shown and the last RST, and a one-second timer refreshes the time. Enter or the
 * Simpan hot spot saves the typed RST and then closes; Esc, the Batal hot spot or a close request
 * closes without saving.
 */
#include "Simpan.h"

#include "RollCallData.h"
#include "EntriDialogs.h"
#include "ui/FittedLabel.h"
#include "ui/KeyCodes.h"
#include "ui/Salah.h"

#include <QFontMetrics>
#include <QKeyEvent>

namespace entri {

namespace {

// Enter and Esc never reach the RST box; they act on their release.
class RstBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void keyPressEvent(QKeyEvent* event) override
    {
        const int ascii = vbKeyAscii(event);
        // Swallowing the press keeps Enter and Esc from editing the box; the form's keyUp acts on
        // their release.
        if (ascii == vk::Return || ascii == vk::Escape) {
            event->accept();
            return;
        }
        QLineEdit::keyPressEvent(event);
    }
};

// Arial 20.25 bold holds a three-character report in the box; DejaVu is wider, so its
// condensed face is taken and made smaller until "599" and "59+" fit.
QFont rstFont(int boxWidth)
{
    // For a box 40 pixels wide, fonts are tried against 34 pixels of room.
    const int room = boxWidth - 6; // the box's own margins and the caret
    return largestFitting(condensedFont(20.25, true), 8, [room](const QFont& f) {
        const QFontMetrics m(f);
        // Both reports are checked, since a digit and the plus sign may differ in width.
        return m.horizontalAdvance(QStringLiteral("599")) <= room && m.horizontalAdvance(QStringLiteral("59+")) <= room;
    });
}

} // namespace

Simpan::Simpan(QWidget* parent, Saving& saving)
    : SkinnedForm(parent, QStringLiteral("Simpan Stasiun"), skins::simpan(), true),
      fatal([](const std::string& m) { fatalError(QStringLiteral("Entri"), m); }), m_saving(saving)
{
    RST = new RstBox(this);
    RST->setGeometry(toPixels(layout::simpan::RST));
    // The font is fitted to the box's pixel width, so the geometry must be set first.
    RST->setFont(rstFont(RST->width()));
    RST->setFrame(false);
    RST->setAlignment(Qt::AlignCenter);
    // Three characters is the report length the font was fitted to.
    RST->setMaxLength(3);
    RST->setCursor(Qt::ArrowCursor);

    const QFont bold = formFont(11.25, true);
    Urutan = addLabel(layout::simpan::Urutan, bold, Qt::AlignCenter);
    Total = addLabel(layout::simpan::Total, bold, Qt::AlignCenter);
    Waktu = addLabel(layout::simpan::Waktu, bold);
    Callsign = addLabel(layout::simpan::Callsign, bold);
    Nama = addLabel(layout::simpan::Nama, bold);
    VELTU = addLabel(layout::simpan::VELTU, bold);
    for (QLabel* l : {Urutan, Total, Waktu, Callsign, Nama, VELTU})
        l->setTextFormat(Qt::PlainText);

    addHotSpot(0, layout::simpan::Batal);
    addHotSpot(1, layout::simpan::Simpan);

    // Load: the last RST offered whole, so the first character typed replaces it.
    RST->setText(QString::fromStdString(m_saving.lastRst()));
    RST->setSelection(0, static_cast<int>(RST->text().size()));
    // Called once at once, so the time shows before the first tick a second later.
    WatcherTimer();
    Watcher.setInterval(1000);
    connect(&Watcher, &QTimer::timeout, this, &Simpan::WatcherTimer);
    Watcher.start();
    const StationRecord& s = m_saving.station();
    Urutan->setText(QString::number(m_saving.urutan()));
    Total->setText(QString::number(s.Total));
    Callsign->setText(QString::fromStdString(s.Callsign));
    Nama->setText(QString::fromStdString(s.Nama));
    VELTU->setText(QString::fromStdString(s.Veltu));
    RST->setFocus();
}

void Simpan::WatcherTimer() { Waktu->setText(QString::fromStdString(m_saving.waktuText())); }

void Simpan::keyUp(int keyCode, int)
{
    if (keyCode == vk::Return)
        TombolClick(1);
    else if (keyCode == vk::Escape)
        TombolClick(0);
}

void Simpan::TombolClick(int index)
{
    // Only the save button writes; a failed save reports through fatal and returns before the
    // timer stops or the dialog unloads.
    if (index == 1) {
        try {
            m_saving.save(RST->text().toStdString());
        } catch (const std::exception& e) {
            fatal(e.what());
            return;
        }
    }
    // Stopping the timer keeps it from reading the saving once the dialog has closed.
    Watcher.stop();
    unload();
}

} // namespace entri
