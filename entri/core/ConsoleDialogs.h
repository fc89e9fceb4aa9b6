#pragma once

#include <string>

// What the console's commands open. The Qt forms implement it; tests use a scripted fake.
// Each call returns when the dialog has closed; the dialogs work on the shared RollCallData.
class ConsoleDialogs {
public:
    virtual ~ConsoleDialogs() = default;

    virtual void showCatat() = 0;   // station entry: fills NewStations
    virtual void showSimpan() = 0;  // save the selected station's contact
    virtual void showBatal() = 0;   // remove the selected station
    virtual void showAkhiri() = 0;  // end of roll call; may end the program
    virtual void showMessage(const std::string& message) = 0; // the message box Salah
    // Ends the program at once. In the running program it does not return; a test's fake
    // records it, and the caller then returns without doing anything further.
    virtual void endProgram() = 0;
};
