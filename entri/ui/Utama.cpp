#include "Utama.h"

#include "ui/Cover.h"
#include "ui/FittedLabel.h"
#include "EntriUtama.h"
#include "Painter.h"
#include "ui/Salah.h"

#include <QApplication>
#include <QMouseEvent>

#include <algorithm>
#include <exception>

namespace entri {

namespace {

QColor platformColour(std::int32_t c)
{
    return QColor(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
}

void setTextColour(QLabel* label, const QColor& colour)
{
    QPalette p = label->palette();
    p.setColor(QPalette::WindowText, colour);
    label->setPalette(p);
}

void setCaption(QLabel* label, const std::string& text)
{
    label->setText(QString::fromStdString(text));
}

FittedLabel* fitted(QLabel* label) { return static_cast<FittedLabel*>(label); }

// A left-aligned row text keeps two pixels clear of the next column, which may begin a
// pixel before its own label ends.
void keepClearOf(FittedLabel* label, const QLabel* next)
{
    label->setRoom(std::min(label->width(), next->x() - label->x()) - 2);
}

// Callsigns, numbers and units are narrowed before they are made smaller, so they keep the row's
// height; this width still reads at 96 dpi and holds "YH0WWW/M" whole at the row's size.
constexpr int kNarrowest = QFont::ExtraCondensed;

void setAutoSizedCaption(QLabel* label, const std::string& text)
{
    setCaption(label, text);
    label->adjustSize();
}

} // namespace

Utama::Utama() : SkinnedForm(nullptr, QStringLiteral("Quennel"), skins::entriUtama(), true)
{
    setWindowIcon(skins::programIcon());
    const QFont font = formFont(8.25);
    const QFont bold = formFont(8.25, true);
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;

    namespace at = layout::utama;
    Lokal = addLabel(at::Lokal, font, left);
    setTextColour(Lokal, Qt::white);

    createFirstPileUpRow();
    Jumlah = addLabel(at::Jumlah, bold, left);
    setTextColour(Jumlah, Qt::black);
    createFirstContactRow();
    fitRowTexts();

    QSOTotal = addLabel(at::QSOTotal, bold, left);
    setTextColour(QSOTotal, Qt::black);

    Clock[0] = addLabel(at::Clock[0], bold, Qt::AlignCenter);
    Clock[1] = addLabel(at::Clock[1], bold, Qt::AlignCenter);

    for (int k = 0; k < 4; ++k) {
        WaveName[k] = addFittedLabel(at::WaveName.translated(0, k * at::kRowStep), font, left);
        WaveName[k]->setCursor(Qt::ArrowCursor);
        clickable(WaveName[k], [this, k] { command([this, k] { m_console->WaveNameClick(k); }); });
    }

    TXLed = new QLabel(this);
    TXLed->setGeometry(toPixels(at::TXLed));
    TXLed->setPixmap(skins::txLed());
    TXLed->setCursor(Qt::WaitCursor);
    TXLed->hide();

    for (int i = 0; i < 8; ++i)
        addHotSpot(i, at::Trapper[i]);

    // Captions are data (a placeholder member is named "<callsign>"), never markup.
    for (QLabel* l : findChildren<QLabel*>())
        l->setTextFormat(Qt::PlainText);

    Watch.setInterval(1000);
    connect(&Watch, &QTimer::timeout, this, [this] { callConsole([this] { m_console->WatchTimer(); }); });
}

// The row texts take the condensed face: a six-character callsign and a units text such as
// "Jawa Timur, Kota Surabaya" are wider in DejaVu than the places laid out for them.
void Utama::createFirstPileUpRow()
{
    namespace at = layout::utama;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    Callsign[0] = addFittedLabel(at::Callsign, condensedFont(8.25, true), left);
    Nama[0] = addFittedLabel(at::Nama, condensedFont(8.25), left);
    VELTU[0] = addFittedLabel(at::VELTU, condensedFont(8.25), left);
    Total[0] = addFittedLabel(at::Total, condensedFont(8.25), right);
    // The marks are characters of a font every desktop has, in place of a symbol font; at
    // the right of their place, to leave Ke its four digits.
    Status[0] = addLabel(at::Status, formFont(12), right);
}

void Utama::createFirstContactRow()
{
    namespace at = layout::utama;
    const Qt::Alignment left = Qt::AlignLeft | Qt::AlignVCenter;
    const Qt::Alignment right = Qt::AlignRight | Qt::AlignVCenter;
    QSONomor[0] = addFittedLabel(at::QSONomor, condensedFont(8.25), right);
    QSOCallsign[0] = addFittedLabel(at::QSOCallsign, condensedFont(8.25, true), left);
    QSONama[0] = addFittedLabel(at::QSONama, condensedFont(8.25), left);
    QSOWaktu[0] = addLabel(at::QSOWaktu, formFont(8.25), left);
    QSORST[0] = addLabel(at::QSORST, formFont(8.25), right);
}

void Utama::fitRowTexts()
{
    keepClearOf(fitted(Callsign[0]), Nama[0]);
    keepClearOf(fitted(Nama[0]), VELTU[0]);
    keepClearOf(fitted(VELTU[0]), Total[0]);
    keepClearOf(fitted(QSOCallsign[0]), QSONama[0]);
    keepClearOf(fitted(QSONama[0]), QSOWaktu[0]);

    // A callsign reads alike in both lists: the same face, narrowed alike in the same room.
    const int callsignRoom = std::min(fitted(Callsign[0])->room(), fitted(QSOCallsign[0])->room());
    for (QLabel* l : {Callsign[0], QSOCallsign[0]}) {
        fitted(l)->setRoom(callsignRoom);
        fitted(l)->setNarrowestStretch(kNarrowest);
    }
    // A number ends at its label's right edge, which lies clear of the next column, and may
    // take the label's whole width.
    for (QLabel* l : {Total[0], QSONomor[0]}) {
        fitted(l)->setRoom(l->width());
        fitted(l)->setNarrowestStretch(kNarrowest);
    }
    // The units column gave up room to the numbers; narrowing keeps its text at the row's size.
    fitted(VELTU[0])->setNarrowestStretch(kNarrowest);
}

QLabel* Utama::copyOf(QLabel* row0, int top)
{
    QLabel* l = nullptr;
    if (auto* fitted = dynamic_cast<FittedLabel*>(row0)) {
        auto* copy = new FittedLabel(this);
        copy->setRoom(fitted->room());
        copy->setNarrowestStretch(fitted->narrowestStretch());
        l = copy;
    } else {
        l = new QLabel(this);
    }
    const QRect g = row0->geometry();
    l->setGeometry(g.x(), twipsToPixels(top), g.width(), g.height());
    l->setFont(row0->font());
    l->setAlignment(row0->alignment());
    l->setTextFormat(Qt::PlainText);
    l->setAttribute(Qt::WA_TranslucentBackground);
    l->setCursor(row0->cursor());
    l->setPalette(row0->palette());
    l->show();
    return l;
}

void Utama::createRows()
{
    for (int i = 0; i < ConsoleScreen::PileUpRows; ++i) {
        if (i > 0) {
            const int top = layout::utama::Callsign.y() + i * layout::utama::kRowStep;
            Callsign[i] = copyOf(Callsign[0], top);
            Nama[i] = copyOf(Nama[0], top);
            VELTU[i] = copyOf(VELTU[0], top);
            Total[i] = copyOf(Total[0], top);
            Status[i] = copyOf(Status[0], top);
        }
        for (QLabel* l : {Callsign[i], Nama[i], VELTU[i], Total[i], Status[i]}) {
            l->setCursor(Qt::ArrowCursor);
            clickable(l, [this, i] { command([this, i] { m_console->SelectPileupByMouse(i); }); });
        }
    }
    for (int i = 0; i < ConsoleScreen::ContactRows; ++i) {
        if (i > 0) {
            const int top = layout::utama::QSONomor.y() + i * layout::utama::kRowStep;
            QSONomor[i] = copyOf(QSONomor[0], top);
            QSOCallsign[i] = copyOf(QSOCallsign[0], top);
            QSONama[i] = copyOf(QSONama[0], top);
            QSOWaktu[i] = copyOf(QSOWaktu[0], top);
            QSORST[i] = copyOf(QSORST[0], top);
        }
        for (QLabel* l : {QSONomor[i], QSOCallsign[i], QSONama[i], QSOWaktu[i], QSORST[i]})
            l->setCursor(Qt::ArrowCursor);
    }
}

void Utama::Load(Console& console, Cover* cover)
{
    m_console = &console;
    if (cover)
        cover->showBehind(this);
    frame();
    createRows();
    for (Area area : {Area::Captions, Area::Contacts, Area::Clocks, Area::PileUp})
        redraw(area);
    Watch.start();
    show();
    activateWindow();
    command([this] { m_console->run(Command::EnterStations); });
}

void Utama::redraw(Area area)
{
    if (!m_console)
        return;
    const ConsoleScreen& s = m_console->screen();
    switch (area) {
    case Area::Captions:
        setAutoSizedCaption(Lokal, s.Lokal);
        for (std::size_t k = 0; k < WaveName.size(); ++k)
            setCaption(WaveName[k], s.WaveName[k]);
        break;
    case Area::PileUp:
        setAutoSizedCaption(Jumlah, s.Jumlah);
        for (std::size_t i = 0; i < s.pileUp.size(); ++i) {
            const PileUpRow& row = s.pileUp[i];
            QLabel* labels[] = {Callsign[i], Nama[i], VELTU[i], Total[i], Status[i]};
            const std::string* texts[] = {&row.Callsign, &row.Nama, &row.VELTU, &row.Total, &row.Status};
            for (int c = 0; c < 5; ++c) {
                setCaption(labels[c], *texts[c]);
                if (row.colour)
                    setTextColour(labels[c], platformColour(*row.colour));
            }
        }
        break;
    case Area::Contacts:
        setAutoSizedCaption(QSOTotal, s.QSOTotal);
        for (std::size_t i = 0; i < s.contacts.size(); ++i) {
            const ContactRow& row = s.contacts[i];
            setCaption(QSONomor[i], row.QSONomor);
            setCaption(QSOCallsign[i], row.QSOCallsign);
            setCaption(QSONama[i], row.QSONama);
            setCaption(QSOWaktu[i], row.QSOWaktu);
            setCaption(QSORST[i], row.QSORST);
        }
        break;
    case Area::Clocks:
        setCaption(Clock[0], s.Clock[0]);
        setCaption(Clock[1], s.Clock[1]);
        break;
    }
}

void Utama::setTxLed(bool visible) { TXLed->setVisible(visible); }

void Utama::letPendingEventsRun() { QCoreApplication::processEvents(); }

void Utama::reportPortFailure(const std::string& message) { Salah::show(this, message); }

void Utama::keyDown(int keyCode, int shift)
{
    command([=, this] { m_console->KeyDown(keyCode, shift); });
}

void Utama::keyUp(int keyCode, int shift)
{
    command([=, this] { m_console->KeyUp(keyCode, shift); });
}

void Utama::hotSpotClick(int index)
{
    command([=, this] { m_console->TrapperClick(index); });
}

void Utama::closeRequested()
{
    command([this] { m_console->closeRequested(); });
}

void Utama::clickable(QLabel* label, std::function<void()> onClick)
{
    m_clicks.insert(label, std::move(onClick));
    label->installEventFilter(this);
}

bool Utama::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        auto it = m_clicks.constFind(watched);
        auto* e = static_cast<QMouseEvent*>(event);
        if (it != m_clicks.constEnd() && e->button() == Qt::LeftButton &&
            static_cast<QWidget*>(watched)->rect().contains(e->position().toPoint())) {
            const auto onClick = it.value();
            onClick();
            return true;
        }
    }
    return SkinnedForm::eventFilter(watched, event);
}

void Utama::callConsole(const std::function<void()>& handler)
{
    if (!m_console)
        return;
    try {
        handler();
    } catch (const std::exception& e) {
        fatalError(QStringLiteral("Entri"), e.what());
    }
}

void Utama::command(const std::function<void()>& handler)
{
    callConsole(handler);
    // A dialog that closed may leave no window with the keyboard (a desktop without a window
    // manager gives it to whatever lies under the pointer): the console takes it back.
    if (isVisible() && !QApplication::activeModalWidget() && QApplication::activeWindow() != this)
        activateWindow();
}

} // namespace entri
