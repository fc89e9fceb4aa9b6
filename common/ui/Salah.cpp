/*
 * A modal message box built on a skinned form. show builds one, sets its message and runs it
 * modally. The message is fitted to the label's size by fitMessage. A released Return key, a click
 * on the hot spot and a close request all reach hotSpotClick(0), which unloads the form.
 * fitMessage picks the largest font, from the form font down to FittedLabel::MinimumPt, at which
 * the word-wrapped text fits the room once each word wider than a line has been shortened in the
 * middle. fatalError reports a message and ends the program.
 */
#include "ui/Salah.h"

#include "Painter.h"
#include "ui/FittedLabel.h"
#include "ui/KeyCodes.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMessageBox>

#include <cstdlib>

Salah::Salah(QWidget* parent) : Salah(parent, QStringLiteral("Salah"), skins::salah()) {}

Salah::Salah(QWidget* parent, const QString& caption, const QPixmap& skin)
    : SkinnedForm(parent, caption, skin, true)
{
    Pesan = addLabel(layout::salah::Pesan, formFont(8.25), Qt::AlignLeft | Qt::AlignTop);
    Pesan->setWordWrap(true);
    addHotSpot(0, layout::salah::Lanjut);
}

void Salah::show(QWidget* parent, const std::string& message)
{
    Salah box(parent);
    box.setMessage(message);
    box.showModal();
}

void Salah::setMessage(const std::string& message)
{
    // Two blank lines go before the message, and CRLF becomes LF so that each break is measured
    // and drawn once.
    const QString text = QString::fromUtf8("\r\n\r\n" + message).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    const FittedMessage fitted = fitMessage(text, formFont(8.25), Pesan->size());
    Pesan->setFont(fitted.font);
    Pesan->setText(fitted.text);
}

namespace {

// The word with characters taken from its middle, "..." in their place, until it fits.
QString shortenInTheMiddle(const QString& word, const QFontMetrics& m, int width)
{
    const QString dots = QStringLiteral("...");
    for (qsizetype kept = word.size() - 1; kept > 0; --kept) {
        // The word "abcdefgh" at kept = 7 becomes "abcd" + "..." + "fgh"; when no length fits, the
        // result is "..." alone.
        const QString s = word.left(kept - kept / 2) + dots + word.right(kept / 2);
        if (m.horizontalAdvance(s) <= width)
            return s;
    }
    return dots;
}

QString shortenLongWords(const QString& text, const QFontMetrics& m, int width)
{
    QString out;
    QString word;
    auto flush = [&] {
        out += m.horizontalAdvance(word) > width ? shortenInTheMiddle(word, m, width) : word;
        word.clear();
    };
    for (QChar c : text) {
        // Each whitespace character is copied as it is, so line breaks and runs of spaces survive
        // the shortening.
        if (c.isSpace()) {
            flush();
            out += c;
        } else {
            word += c;
        }
    }
    flush();
    return out;
}

} // namespace

FittedMessage fitMessage(const QString& text, const QFont& font, const QSize& room)
{
    const QRect box(QPoint(0, 0), room);
    // The predicate that largestFitting tries for each candidate font: the shortened text, wrapped
    // within the room's width, must be no taller than the room.
    const QFont f = largestFitting(font, FittedLabel::MinimumPt, [&](const QFont& candidate) {
        const QFontMetrics m(candidate);
        const QString shown = shortenLongWords(text, m, room.width());
        return m.boundingRect(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown).height() <= room.height();
    });
    // The shortening is done again with the chosen font, so the text returned is the one that was
    // measured.
    return {shortenLongWords(text, QFontMetrics(f), room.width()), f};
}

void Salah::keyUp(int keyCode, int)
{
    if (keyCode == vk::Return)
        hotSpotClick(0);
}

void Salah::hotSpotClick(int) { unload(); }

void Salah::closeRequested() { hotSpotClick(0); }

void fatalError(const QString& program, const std::string& message)
{
    // qApp is null before a QApplication exists, and then the message goes to standard error
    // instead of a dialog.
    if (qApp)
        QMessageBox::critical(nullptr, program, QString::fromStdString(message));
    else
        std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), message.c_str());
    std::exit(1);
}
