#include "ui/Salah.h"

#include "Skins.h"
#include "ui/KeyCodes.h"

#include <QApplication>
#include <QMessageBox>

#include <cstdlib>

Salah::Salah(QWidget* parent) : SkinnedForm(parent, QStringLiteral("Salah"), skins::salah(), true)
{
    Pesan = addLabel(1320, 120, 4515, 1275, formFont(8.25), Qt::AlignLeft | Qt::AlignTop);
    Pesan->setWordWrap(true);
    addHotSpot(0, 4140, 1680, 1635, 1155);
}

void Salah::show(QWidget* parent, const std::string& message)
{
    Salah box(parent);
    box.Pesan->setText(QString::fromUtf8("\r\n\r\n" + message).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    box.showModal();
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
    if (qApp)
        QMessageBox::critical(nullptr, program, QString::fromStdString(message));
    else
        std::fprintf(stderr, "%s: %s\n", program.toLocal8Bit().constData(), message.c_str());
    std::exit(1);
}
