#pragma once

#include "ConsoleDialogs.h"

class Clock;
class QWidget;
struct RollCallData;

// The console's dialogs as Qt forms, each shown modally over the console.
class QtConsoleDialogs : public ConsoleDialogs {
public:
    QtConsoleDialogs(QWidget* console, RollCallData& data, const Clock& clock);

    void showCatat() override;
    void showSimpan() override;
    void showBatal() override;
    void showAkhiri() override;
    void showMessage(const std::string& message) override;
    void endProgram() override;

private:
    QWidget* m_console;
    RollCallData& m_data;
    const Clock& m_clock;
};
