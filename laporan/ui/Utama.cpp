#include "Utama.h"

#include "Chooser.h"
#include "ui/Cover.h"
#include "PrintJob.h"
#include "RollCallData.h"
#include "Skins.h"
#include "Tanya.h"
#include "ui/KeyCodes.h"
#include "ui/Salah.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QPlainTextEdit>

#include <cstdlib>
#include <exception>

void openReportData(RollCallData& data, const std::filesystem::path& databaseFile)
{
    data.database = db::Database::open(databaseFile, db::Database::Access::ReadOnly);
    auto open = [&data](const char* table) { return std::make_unique<db::TableRecordset>(*data.database, table); };
    data.Anggota = open("Anggota");
    data.Daerah = open("Daerah");
    data.Lokal = open("Lokal");
    data.Kegiatan = open("Kegiatan");
    data.Konfigurasi = open("Konfigurasi");
    // Every report reads Organisasi from here.
    data.Konfigurasi->moveFirst();
}

namespace {

// The largest size up to 9 point at which a whole 80-column line fits the viewer.
QFont viewerFont(const QPlainTextEdit* display)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    // The viewport gets its size only when shown; the box has no frame and no scroll bars.
    const qreal room = display->width() - 2 * display->document()->documentMargin() - 1;
    for (qreal pt = 9.0; pt > 6.0; pt -= 0.25) {
        f.setPointSizeF(pt);
        if (QFontMetricsF(f).horizontalAdvance(QString(80, QChar(0x2500))) <= room)
            break;
    }
    return f;
}

} // namespace

Utama::Utama(RollCallData& data, const Clock& clock, std::filesystem::path reportFile)
    : SkinnedForm(nullptr, QStringLiteral("Laporan"), skins::laporanUtama(), true),
      m_data(data),
      m_reportFile(std::move(reportFile)),
      m_reports(data, clock, *this, m_reportFile),
      m_end([] { std::exit(0); })
{
    setWindowIcon(skins::programIcon());
    Display = new QPlainTextEdit(this);
    Display->setGeometry(pixels(600, 240, 8415, 5670));
    Display->setReadOnly(true);
    Display->setTextInteractionFlags(Qt::TextSelectableByKeyboard | Qt::TextSelectableByMouse);
    Display->setFrameStyle(QFrame::NoFrame);
    Display->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Display->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Display->setLineWrapMode(QPlainTextEdit::NoWrap);
    Display->document()->setDocumentMargin(2);
    QPalette pal = Display->palette();
    pal.setColor(QPalette::Base, Qt::white);
    pal.setColor(QPalette::Text, Qt::black);
    Display->setPalette(pal);
    Display->setFont(viewerFont(Display));
    Display->viewport()->setCursor(Qt::ArrowCursor);

    Daftar = new QComboBox(this);
    Daftar->setGeometry(pixels(2160, 6675, 3465, 315));
    Daftar->setFont(formFont(8.25, true));
    Daftar->setCursor(Qt::ArrowCursor);
    for (std::string_view item : kDaftarItems)
        Daftar->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    // Nothing is chosen until start-up chooses the first report.
    Daftar->setCurrentIndex(-1);
    connect(Daftar, &QComboBox::currentIndexChanged, this, &Utama::chooseReport);

    setTabOrder(Display, Daftar);
    addHotSpot(0, 6180, 6600, 1635, 495);
    addHotSpot(1, 7920, 6600, 1635, 495);
}

Utama::~Utama() = default;

void Utama::start()
{
    Daftar->setCurrentIndex(0);
    m_cover = std::make_unique<Cover>(QStringLiteral("Cover"));
    m_cover->showBehind(this);
    frame();
    show();
    raise();
    activateWindow();
    Display->setFocus();
}

void Utama::chooseReport(int index)
{
    // A failure of the database or the report file cannot be gone on from.
    try {
        switch (index) {
        case 0:
            m_reports.LapKegiatanKeseluruhan();
            break;
        case 1: {
            RollCallChoices choices = rollCallChoices(*m_data.Kegiatan);
            if (choices.items.empty())
                showMessage(std::string(kBelumAdaKegiatan));
            const std::string chosen = Tanya::askChoice(this, kTanyaKegiatan, choices.items, choices.selected);
            m_reports.LapKegiatanSpesifik(leadingNumber(chosen));
            break;
        }
        case 2:
            m_reports.LapSeluruhCallsign();
            break;
        case 3:
            m_reports.LapLogSheet(Tanya::askText(this, kTanyaCallsign));
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        fatalError(QStringLiteral("Laporan"), e.what());
    }
}

void Utama::showMessage(const std::string& message) { Salah::show(this, message); }

void Utama::showReport(const std::string& fileBytes)
{
    const std::u32string text = printFileText(fileBytes);
    QString shown = QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    Display->setPlainText(shown);
}

void Utama::keyUp(int keyCode, int)
{
    if (keyCode == vk::Escape)
        hotSpotClick(1);
    else if (keyCode == 'C')
        hotSpotClick(0);
}

void Utama::hotSpotClick(int index)
{
    if (index == 0) {
        if (auto failure = startPrintJob(printCommand(m_reportFile)))
            showMessage(*failure);
    } else if (index == 1) {
        m_end();
    }
}

void Utama::closeRequested() { hotSpotClick(1); }
