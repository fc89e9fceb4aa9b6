/*
 * Modal question box that offers either a choice list or a text field in the same spot, showing
 * one and hiding the other. Each ask function builds a fresh box, runs it modally and reads the
 * answer once it has unloaded.
 */
#include "Tanya.h"

#include "Painter.h"
#include "ui/KeyCodes.h"

#include <QComboBox>
#include <QLineEdit>

namespace laporan {

Tanya::Tanya(QWidget* parent) : SkinnedForm(parent, QStringLiteral("Pertanyaan"), skins::tanya(), true)
{
    Pilihan = new QComboBox(this);
    // Both inputs share the Isian geometry; only the one an ask function shows is visible.
    Pilihan->setGeometry(toPixels(layout::tanya::Isian));
    Pilihan->setFont(formFont(8.25, true));
    Pilihan->setCursor(Qt::ArrowCursor);
    Pilihan->hide();

    // Centred in its height: the picture it shares with Salah has its title band at the top.
    Pesan = addLabel(layout::tanya::Pesan, formFont(8.25), Qt::AlignLeft | Qt::AlignVCenter);
    Pesan->setWordWrap(true);

    Isian = new QLineEdit(this);
    Isian->setGeometry(toPixels(layout::tanya::Isian));
    Isian->setFont(formFont(8.25, true));
    Isian->setCursor(Qt::ArrowCursor);
    Isian->hide();

    // The hidden input is never focusable, so this order matters only for whichever one is shown.
    setTabOrder(Pilihan, Isian);
    addHotSpot(0, layout::tanya::Lanjut);
}

std::string Tanya::askChoice(QWidget* parent, std::string_view question, const std::vector<std::string>& items,
                             int selected)
{
    Tanya t(parent);
    t.Pesan->setText(QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())));
    for (const std::string& item : items)
        t.Pilihan->addItem(QString::fromStdString(item));
    // selected is used as given; Qt decides what an out-of-range index leaves current.
    t.Pilihan->setCurrentIndex(selected);
    t.Pilihan->show();
    t.Pilihan->setFocus();
    t.showModal();
    // With no current item, for example when items is empty, the answer is an empty text.
    return t.Pilihan->currentIndex() < 0 ? std::string() : t.Pilihan->currentText().toStdString();
}

std::string Tanya::askText(QWidget* parent, std::string_view question)
{
    Tanya t(parent);
    t.Pesan->setText(QString::fromUtf8(question.data(), static_cast<qsizetype>(question.size())));
    t.Isian->show();
    t.Isian->setFocus();
    t.showModal();
    // Read after showModal returns, so the answer is whatever the field held when the box
    // unloaded.
    return t.Isian->text().toStdString();
}

void Tanya::keyUp(int keyCode, int)
{
    // Only Return closes it; unlike Cetak, Esc is ignored.
    if (keyCode == vk::Return)
        hotSpotClick(0);
}

// Unloading ends showModal, which returns control to the ask function that opened the box.
void Tanya::hotSpotClick(int) { unload(); }

} // namespace laporan
