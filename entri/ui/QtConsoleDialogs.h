#pragma once

#include "ConsoleDialogs.h"

class QWidget;
struct RollCallData;

namespace entri {

// The console's dialogs as Qt forms, each shown modally over the console.
class QtConsoleDialogs : public ConsoleDialogs {
public:
    // data is only for closing the file cleanly when the program ends.
    QtConsoleDialogs(QWidget* console, RollCallData& data);

    void showCatat(StationEntry& entry) override;
    void showSimpan(Saving& saving) override;
    bool showBatal(const StationRecord& station) override;
    void showAkhiri(Closing& closing) override;
    void showMessage(const std::string& message) override;
    void endProgram() override;

private:
    QWidget* m_console;
    RollCallData& m_data;
};

} // namespace entri
