#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

class Clock;
class ConsoleDialogs;
class TxControl;
struct RollCallData;

// The console's eight commands, numbered as the hot spots that run them.
enum class Command : int {
    EndRollCall = 0,   // Alt+F4: end of roll call
    EnterStations = 1, // Insert: station entry
    SelectPrevious = 2, // Up
    SelectNext = 3,     // Down
    RemoveStation = 4,  // Delete
    SaveContact = 5,    // Enter
    PreviousPage = 6,   // Page Up: contacts
    NextPage = 7,       // Page Down: contacts
};

// Platform colour numbers, red in the low byte.
namespace consolecolour {
constexpr std::int32_t Red = 255;
constexpr std::int32_t Magenta = 16711935;
constexpr std::int32_t Black = 0;
constexpr std::int32_t Blue = 16711680;
} // namespace consolecolour

// The marks of a pile-up row: still to be worked, and already in the contact list.
inline constexpr const char* kMarkNotWorked = "\u2714";
inline constexpr const char* kMarkWorked = "\u2718";

struct PileUpRow {
    std::string Callsign, Nama, VELTU, Total, Status;
    // Text colour of the row's labels; none until the row first shows a station, and kept
    // when the row is cleared.
    std::optional<std::int32_t> colour;
};

struct ContactRow {
    std::string QSONomor, QSOCallsign, QSONama, QSOWaktu, QSORST;
};

// Everything the console screen shows apart from the transmitter lamp: the captions and
// colours of its labels. The form copies them to its labels when told an area was redrawn.
struct ConsoleScreen {
    static constexpr int PileUpRows = 6;
    static constexpr int ContactRows = 4;

    std::string Lokal;
    std::array<std::string, 4> WaveName;
    std::array<PileUpRow, PileUpRows> pileUp;
    std::string Jumlah;
    std::array<ContactRow, ContactRows> contacts;
    std::string QSOTotal;
    std::array<std::string, 2> Clock;
};

class ConsoleView {
public:
    enum class Area { Captions, PileUp, Contacts, Clocks };
    virtual ~ConsoleView() = default;
    // The labels of that area are to show what the screen model now holds.
    virtual void redraw(Area area) = 0;
};

// The console's rules without a window: start-up and restore, the pile-up and contact
// display, the eight commands, the key map and push-to-talk. Works on the shared
// RollCallData; opens dialogs only through ConsoleDialogs and keys only through TxControl.
class Console {
public:
    Console(RollCallData& data, ConsoleDialogs& dialogs, TxControl& tx, const Clock& clock, ConsoleView& view,
            std::filesystem::path programDir);

    // Start-up from the opened record sets up to the first drawing of the screen: empty lists,
    // the restore from Proses, the page, the settings, the announcement names, the clocks and
    // the pile-up. The form then shows itself and runs command 1. Database failures raise
    // db::DbError, a Konfigurasi table without a record ConfigError.
    void startUp();

    // The command of hot spot Index (0 to 7); other numbers do nothing.
    void TrapperClick(int index);
    void run(Command command);
    // Keys in the codes of VirtualKeys.h, shift the sum of its masks.
    void KeyDown(int keyCode, int shift);
    void KeyUp(int keyCode, int shift);
    // The desktop asked to close the console (its own Alt+F4).
    void closeRequested();
    void WaveNameClick(int index);
    void SelectPileupByMouse(int index);
    void WatchTimer();

    void RefreshPileUp();
    void RefreshQSO();
    void CheckStatus();

    const ConsoleScreen& screen() const { return m_screen; }
    bool shiftHeld() const { return m_shiftHeld; }

private:
    void restoreContacts();
    std::int16_t lastPage() const;
    void endOfRollCall();
    void endProgram();
    void enterStations();
    void removeStation();
    void saveContact();

    RollCallData& m_data;
    ConsoleDialogs& m_dialogs;
    TxControl& m_tx;
    const Clock& m_clock;
    ConsoleView& m_view;
    std::filesystem::path m_dir;
    ConsoleScreen m_screen;

    bool m_shiftHeld = false;
    // A desktop that takes Alt+F4 itself may still pass on part of the key; one Alt+F4 must
    // run command 0 once, whether it comes as a close request, as the key, or both.
    bool m_f4Down = false;
    int m_f4PressShift = 0; // modifier state when F4 went down
    bool m_closedDuringF4 = false;
};
