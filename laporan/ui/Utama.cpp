#include "Utama.h"

#include "Cetak.h"
#include "Laporan.h"
#include "Painter.h"
#include "PrintJob.h"
#include "Tanya.h"
#include "ViewerText.h"
#include "ui/Cover.h"
#include "ui/KeyCodes.h"
#include "ui/Salah.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QPlainTextEdit>
#include <QProcess>
#include <QStandardPaths>

#include <cstdlib>
#include <exception>

namespace {

// The largest size from 9 down to 6.25 point at which a whole 80-column line fits the viewer.
QFont viewerFont(const QPlainTextEdit* display)
{
    QFont f(QStringLiteral("DejaVu Sans Mono"));
    f.setStyleHint(QFont::TypeWriter);
    f.setPointSizeF(9.0);
    // The viewport gets its size only when shown; the box has no frame and no scroll bars.
    const qreal room = display->width() - 2 * display->document()->documentMargin() - 1;
    const QString line(80, QChar(0x2500));
    return largestFitting(f, 6.25,
                          [&](const QFont& candidate) { return QFontMetricsF(candidate).horizontalAdvance(line) <= room; });
}

} // namespace

namespace laporan {

Utama::Utama(RollCallDatabase& data, const Clock& clock, std::filesystem::path reportFile)
    : SkinnedForm(nullptr, QStringLiteral("Laporan"), skins::laporanUtama(), true),
      m_chooser(data, clock, *this, std::move(reportFile)),
      m_end([] { std::exit(0); })
{
    setWindowIcon(skins::programIcon());
    Display = new QPlainTextEdit(this);
    Display->setGeometry(toPixels(layout::laporan::Display));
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
    Daftar->setGeometry(toPixels(layout::laporan::Daftar));
    Daftar->setFont(formFont(8.25, true));
    Daftar->setCursor(Qt::ArrowCursor);
    for (std::string_view item : kDaftarItems)
        Daftar->addItem(QString::fromUtf8(item.data(), static_cast<qsizetype>(item.size())));
    // Nothing is chosen until start-up chooses the first report.
    Daftar->setCurrentIndex(-1);
    connect(Daftar, &QComboBox::currentIndexChanged, this, &Utama::chooseReport);

    setTabOrder(Display, Daftar);
    addHotSpot(0, layout::laporan::Cetak);
    addHotSpot(1, layout::laporan::Keluar);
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
        m_chooser.choose(index);
    } catch (const std::exception& e) {
        fatalError(QStringLiteral("Laporan"), e.what());
    }
}

void Utama::showMessage(const std::string& message) { Salah::show(this, message); }

std::string Utama::askRollCall(std::string_view question, const RollCallChoices& choices)
{
    return Tanya::askChoice(this, question, choices.items, choices.selected);
}

std::string Utama::askCallsign(std::string_view question) { return Tanya::askText(this, question); }

void Utama::showReport(const std::string& fileBytes)
{
    // Straight from the file's bytes into the string the viewer keeps: a long ranking costs
    // one pass and no copy beside it.
    QString shown(static_cast<qsizetype>(fileBytes.size()), Qt::Uninitialized);
    shown.truncate(static_cast<qsizetype>(viewerText(fileBytes, reinterpret_cast<char16_t*>(shown.data()))));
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
        print();
    } else if (index == 1) {
        m_end();
    }
}

void Utama::closeRequested() { hotSpotClick(1); }

void Utama::print()
{
    const std::vector<std::string> command = printCommand(m_chooser.reportFile());
    const QString program = QString::fromStdString(command[0]);
    if (QStandardPaths::findExecutable(program).isEmpty()) {
        showMessage(printNotStartedMessage(command[0], true, {}));
        return;
    }
    QStringList arguments;
    for (std::size_t i = 1; i < command.size(); ++i)
        arguments << QString::fromStdString(command[i]);

    // The job belongs to no window: it prints on whatever becomes of this one, and deletes
    // itself once it has ended and been reaped. Its words on standard error are kept for
    // the operator; what it says on standard output is of no concern here.
    auto* job = new QProcess;
    job->setProcessChannelMode(QProcess::ForwardedOutputChannel);
    job->setStandardInputFile(QProcess::nullDevice());
    connect(job, &QProcess::finished, job, &QObject::deleteLater);
    connect(job, &QProcess::finished, this, [this, job, name = command[0]](int exitCode, QProcess::ExitStatus status) {
        const QByteArray said = job->readAllStandardError();
        if (auto failure = printEndedMessage(name, status == QProcess::CrashExit, exitCode,
                                             std::string_view(said.constData(), static_cast<std::size_t>(said.size()))))
            showPrintFailure(*failure);
    });
    connect(job, &QProcess::errorOccurred, this, [this, job, name = command[0]](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return;
        job->deleteLater();
        showMessage(printNotStartedMessage(name, false, job->errorString().toStdString()));
    });
    job->start(program, arguments);
}

void Utama::showPrintFailure(const std::string& message)
{
    if (!m_cetak) {
        m_cetak = std::make_unique<Cetak>(this);
        // The keys are the report window's again once the print's window has gone.
        m_cetak->closed = [this] {
            activateWindow();
            Display->setFocus();
        };
    }
    m_cetak->showMessage(message);
}

} // namespace laporan
