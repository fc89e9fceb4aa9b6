#pragma once

#include "ConsoleDialogs.h"

class QWidget;

namespace entri {

// The console's dialogs as Qt forms, each shown modally over the console.
class QtConsoleDialogs : public ConsoleDialogs {
public:
    explicit QtConsoleDialogs(QWidget* console);

    void showCatat(StationEntry& entry) override;
    void showSimpan(Saving& saving) override;
    bool showBatal(const StationRecord& station) override;
    void showAkhiri(Closing& closing) override;
    void showMessage(const std::string& message) override;
    void endProgram() override;

private:
    QWidget* m_console;
};

} // namespace entri
