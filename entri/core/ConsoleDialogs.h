#pragma once

#include <string>

class Closing;
class Saving;
class StationEntry;
struct StationRecord;

// What the console's commands open. The Qt forms implement it; tests use a scripted fake.
// Each call returns when the dialog has closed. The console owns the step a dialog works
// through and hands it over for that one opening; no dialog reaches RollCallData itself.
class ConsoleDialogs {
public:
    virtual ~ConsoleDialogs() = default;

    virtual void showCatat(StationEntry& entry) = 0; // station entry: fills NewStations
    virtual void showSimpan(Saving& saving) = 0;     // save the selected station's contact
    // Asks whether to remove the station from the pile-up; true when the operator confirmed.
    virtual bool showBatal(const StationRecord& station) = 0;
    virtual void showAkhiri(Closing& closing) = 0; // end of roll call; may end the program
    virtual void showMessage(const std::string& message) = 0; // the message box Salah
    // Ends the program at once, the file already closed by the console. In the running
    // program it does not return; a test's fake records it, and the caller then returns
    // without doing anything further.
    virtual void endProgram() = 0;
};
