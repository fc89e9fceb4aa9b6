#include "Console.h"

#include "Announcements.h"
#include "CallsignCheck.h"
#include "Closing.h"
#include "ConfigError.h"
#include "ConsoleDialogs.h"
#include "RollCallData.h"
#include "Saving.h"
#include "StationEntry.h"
#include "Text.h"
#include "TxControl.h"
#include "VirtualKeys.h"

namespace {

constexpr int kContactsPerPage = 4;

// The keys that run a command by themselves; Alt+F4 and the announcement keys are handled apart.
constexpr struct {
    int key;
    Command command;
} kKeyCommands[] = {
    {vk::Insert, Command::EnterStations}, {vk::Up, Command::SelectPrevious}, {vk::Down, Command::SelectNext},
    {vk::Return, Command::SaveContact},   {vk::Delete, Command::RemoveStation}, {vk::PageUp, Command::PreviousPage},
    {vk::PageDown, Command::NextPage},
};

std::string stasiun(int count) { return text::decimal(count) + " Stasiun"; }

} // namespace

Console::Console(RollCallData& data, ConsoleDialogs& dialogs, TxControl& tx, const Clock& clock, ConsoleView& view,
                 std::filesystem::path programDir)
    : m_data(data), m_dialogs(dialogs), m_tx(tx), m_clock(clock), m_view(view), m_dir(std::move(programDir))
{
}

void Console::startUp()
{
    m_data.PileUp.clear();
    m_data.QSOList.clear();
    // The rows exist from here on; the selection and the window start on the first station.
    m_data.Selected = 1;
    m_data.PileUpTop = 1;

    restoreContacts();
    m_data.QSOPage = lastPage();
    RefreshQSO();

    m_data.LastRST = "59+";

    auto& konfigurasi = *m_data.Konfigurasi;
    if (konfigurasi.eof())
        throw ConfigError("Basis data \"" + m_data.database->name() +
                          "\": tabel Konfigurasi tidak berisi record. Isikan PTT, SelisihWaktu "
                          "dan Organisasi dalam record pertamanya.");
    m_data.SelisihWaktu = konfigurasi.duration("SelisihWaktu");
    m_screen.Lokal = konfigurasi.text("Organisasi");

    const auto names = announcementNames(m_dir);
    for (std::size_t k = 0; k < m_screen.WaveName.size(); ++k)
        m_screen.WaveName[k] = k < names.size() ? names[k] : std::string();
    m_view.redraw(ConsoleView::Area::Captions);

    WatchTimer();
    RefreshPileUp();
}

void Console::restoreContacts()
{
    // One snapshot for the count and the walk, and the walk reads ahead within it.
    const db::ReadTransaction snapshot(*m_data.database);
    auto& proses = *m_data.Proses;
    if (proses.recordCount() == 0)
        return;
    proses.moveFirst();
    const int n = static_cast<int>(proses.recordCount());
    m_data.QSOList.resize(n);
    for (int i = 1; i <= n; ++i) {
        StationRecord& entry = m_data.QSOList[i];
        // A contact whose callsign would show as another station is refused before it is
        // restored: the closing would credit that other station.
        entry.Callsign = checkedCallsign(*m_data.database, proses, i);
        // Only a database changed by hand can hold a contact without its member: show the
        // callsign rather than stop the roll call.
        if (m_data.Anggota->findFirst(db::Criterion::equals("Callsign", entry.Callsign)))
            entry.Nama = displayName(m_data.Anggota->text("Kelamin"), m_data.Anggota->text("Nama"));
        else
            entry.Nama = entry.Callsign;
        entry.Waktu = proses.date("Waktu");
        entry.RST = proses.text("RST");
        proses.moveNext();
    }
}

std::int16_t Console::lastPage() const
{
    return static_cast<std::int16_t>((m_data.QSOList.count() - 1) / kContactsPerPage);
}

// ---- the screen --------------------------------------------------------------------------

void Console::RefreshPileUp()
{
    const int count = m_data.PileUp.count();
    m_screen.Jumlah = stasiun(count);
    if (count == 0) {
        for (auto& row : m_screen.pileUp)
            row.Callsign.clear(), row.Nama.clear(), row.VELTU.clear(), row.Total.clear(), row.Status.clear();
        m_view.redraw(ConsoleView::Area::PileUp);
        return;
    }

    // The window follows the selection by one row at most, and only once it has left it.
    if (m_data.Selected - m_data.PileUpTop > ConsoleScreen::PileUpRows - 1)
        ++m_data.PileUpTop;
    if (m_data.Selected - m_data.PileUpTop < 0)
        --m_data.PileUpTop;

    for (int i = 0; i < ConsoleScreen::PileUpRows; ++i) {
        PileUpRow& row = m_screen.pileUp[static_cast<std::size_t>(i)];
        const int e = m_data.PileUpTop + i;
        if (e <= count) {
            const StationRecord& s = m_data.PileUp[e];
            row.Callsign = s.Callsign;
            row.Nama = s.Nama;
            row.VELTU = s.Veltu;
            row.Total = text::decimal(s.Total);
            row.Status = s.Status ? kMarkNotWorked : kMarkWorked;
            const bool selected = m_data.Selected - m_data.PileUpTop == i;
            row.colour = selected ? (s.Status ? consolecolour::Red : consolecolour::Magenta)
                                  : (s.Status ? consolecolour::Black : consolecolour::Blue);
        } else {
            row.Callsign.clear(), row.Nama.clear(), row.VELTU.clear(), row.Total.clear(), row.Status.clear();
        }
    }
    m_view.redraw(ConsoleView::Area::PileUp);
}

void Console::RefreshQSO()
{
    const int count = m_data.QSOList.count();
    m_screen.QSOTotal = stasiun(count);
    for (int i = 0; i < ConsoleScreen::ContactRows; ++i) {
        ContactRow& row = m_screen.contacts[static_cast<std::size_t>(i)];
        const int n = m_data.QSOPage * kContactsPerPage + i + 1;
        if (n <= count) {
            const StationRecord& c = m_data.QSOList[n];
            row.QSONomor = text::decimal(n);
            row.QSOCallsign = c.Callsign;
            row.QSONama = c.Nama;
            row.QSOWaktu = c.Waktu.format(dateformat::kContactRow);
            row.QSORST = c.RST;
        } else {
            row = ContactRow{};
        }
    }
    m_view.redraw(ConsoleView::Area::Contacts);
}

void Console::CheckStatus()
{
    const int stations = m_data.PileUp.count();
    const int contacts = m_data.QSOList.count();
    for (int i = 1; i <= stations; ++i) {
        StationRecord& s = m_data.PileUp[i];
        s.Status = true;
        // Without regard to letter case, as the file compares callsigns: a station typed in
        // other letters is the member already worked, and is credited once at the closing.
        for (int j = 1; j <= contacts; ++j)
            if (text::sameIgnoringCase(s.Callsign, m_data.QSOList[j].Callsign)) {
                s.Status = false;
                break;
            }
    }
}

void Console::SelectPileupByMouse(int index)
{
    const int a = m_data.PileUpTop + index;
    if (a <= m_data.PileUp.count() && !m_data.PileUp[a].Callsign.empty()) {
        m_data.Selected = static_cast<std::int16_t>(a);
        RefreshPileUp();
    }
}

void Console::WatchTimer()
{
    m_screen.Clock[0] = m_clock.now().format(dateformat::kConsoleClock);
    m_screen.Clock[1] = (m_clock.now() - m_data.SelisihWaktu).format(dateformat::kConsoleClock);
    m_view.redraw(ConsoleView::Area::Clocks);
}

// ---- the commands ------------------------------------------------------------------------

void Console::TrapperClick(int index)
{
    if (index >= static_cast<int>(Command::EndRollCall) && index <= static_cast<int>(Command::NextPage))
        run(static_cast<Command>(index));
}

void Console::run(Command command)
{
    const bool stations = m_data.PileUp.count() != 0;
    switch (command) {
    case Command::EndRollCall:
        endOfRollCall();
        return;
    case Command::EnterStations:
        enterStations();
        break;
    case Command::SelectPrevious:
        if (stations && --m_data.Selected < 1)
            m_data.Selected = 1;
        break;
    case Command::SelectNext:
        if (stations && ++m_data.Selected > m_data.PileUp.count())
            m_data.Selected = m_data.PileUp.count();
        break;
    case Command::RemoveStation:
        if (stations)
            removeStation();
        break;
    case Command::SaveContact:
        if (stations)
            saveContact();
        break;
    case Command::PreviousPage:
        if (--m_data.QSOPage < 0)
            m_data.QSOPage = 0;
        RefreshQSO();
        break;
    case Command::NextPage:
        if (++m_data.QSOPage > lastPage())
            m_data.QSOPage = lastPage();
        RefreshQSO();
        break;
    }
    RefreshPileUp();
}

void Console::endOfRollCall()
{
    if (m_data.Proses->recordCount() == 0) {
        // Nothing was logged, so there is nothing to write.
        endProgram();
        return;
    }
    Closing closing(m_data, [this] { endProgram(); });
    m_dialogs.showAkhiri(closing);
    RefreshPileUp();
}

void Console::endProgram()
{
    // Every write is committed by now; closing the file cleanly folds its journal back in.
    m_data.close();
    m_dialogs.endProgram();
}

void Console::enterStations()
{
    StationEntry entry(m_data, m_clock);
    m_dialogs.showCatat(entry);
    for (int j = 1; j <= m_data.NewStations.count(); ++j) {
        const StationRecord& n = m_data.NewStations[j];
        StationRecord s;
        s.Callsign = n.Callsign;
        s.Nama = n.Nama;
        s.Veltu = n.Veltu;
        s.Total = n.Total;
        m_data.PileUp.append(std::move(s));
    }
    CheckStatus();
}

void Console::removeStation()
{
    if (m_dialogs.showBatal(m_data.PileUp[m_data.Selected]))
        m_data.RemoveSelected();
}

void Console::saveContact()
{
    const StationRecord& selected = m_data.PileUp[m_data.Selected];
    if (selected.Status) {
        Saving saving(m_data, m_clock);
        m_dialogs.showSimpan(saving);
        CheckStatus();
        m_data.QSOPage = lastPage();
        RefreshQSO();
        return;
    }
    // Status is false only when CheckStatus found the callsign, and contacts never leave the
    // list while the program runs, so the search finds one.
    int i = 1;
    while (i < m_data.QSOList.count() && !text::sameIgnoringCase(m_data.QSOList[i].Callsign, selected.Callsign))
        ++i;
    m_dialogs.showMessage("Data yang akan Anda simpan sudah tercatat dalam Log QSO, urutan ke " + text::decimal(i));
    m_data.QSOPage = static_cast<std::int16_t>((i - 1) / kContactsPerPage);
    RefreshQSO();
}

// ---- keys --------------------------------------------------------------------------------

void Console::KeyDown(int keyCode, int shift)
{
    if (keyCode == vk::F4) {
        m_f4Down = true;
        m_closedDuringF4 = false;
        m_f4PressShift = shift;
    }
    if (keyCode == vk::Shift && !m_shiftHeld) {
        // Set before keying: a Shift event handled while PTTOn lets events run sees it.
        m_shiftHeld = true;
        m_tx.PTTOn();
    }
}

void Console::KeyUp(int keyCode, int shift)
{
    if (keyCode == vk::Shift) {
        m_shiftHeld = false;
        m_tx.PTTOff();
    } else if (keyCode == vk::F4) {
        const bool alreadyClosed = m_closedDuringF4;
        // Fingers often let go of Alt a moment before F4: the chord pressed was still Alt+F4.
        const bool altChord = shift == vk::AltMask || (shift == 0 && m_f4Down && m_f4PressShift == vk::AltMask);
        m_f4Down = m_closedDuringF4 = false;
        if (altChord && !alreadyClosed)
            run(Command::EndRollCall);
    } else if (keyCode >= vk::F9 && keyCode <= vk::F12) {
        WaveNameClick(keyCode - vk::F9);
    } else {
        // With any modifier held, as the hot spots run them.
        for (const auto& [key, command] : kKeyCommands)
            if (keyCode == key) {
                run(command);
                return;
            }
    }
}

void Console::closeRequested()
{
    if (m_f4Down)
        m_closedDuringF4 = true;
    run(Command::EndRollCall);
}

void Console::WaveNameClick(int index)
{
    if (index < 0 || index >= static_cast<int>(m_screen.WaveName.size()))
        return;
    const std::string& caption = m_screen.WaveName[static_cast<std::size_t>(index)];
    if (caption.empty())
        return;
    m_tx.PlayWave(announcementPath(m_dir, caption));
}
