#pragma once

#include "Chooser.h"
#include "ReportDialogs.h"
#include "ui/SkinnedForm.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Clock;
class Cover;
class QComboBox;
class QPlainTextEdit;
struct RollCallDatabase;

namespace laporan {

class Cetak;

// The report program's main form: the viewer, the report list and the print and quit
// buttons. It is where the chooser asks its questions and shows its messages and pages.
class Utama : public SkinnedForm, public ReportDialogs {
    Q_OBJECT
public:
    // The report file is resolved against the current directory, where printing looks too.
    Utama(RollCallDatabase& data, const Clock& clock, std::filesystem::path reportFile = "TEMP.PRN");
    ~Utama() override;

    // The start-up after the database is open: the first report (its message box, if any,
    // is the first thing on the screen), then the backdrop, then this window centred.
    void start();

    // What ending the program does; std::exit(0) unless a test puts something else here.
    void setEndProgram(std::function<void()> end) { m_end = std::move(end); }

    void showMessage(const std::string& message) override;
    void showReport(const std::string& fileBytes) override;
    std::string askRollCall(std::string_view question, const RollCallChoices& choices) override;
    std::string askCallsign(std::string_view question) override;

    QPlainTextEdit* Display;
    QComboBox* Daftar;

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
    void closeRequested() override;

private:
    void chooseReport(int index);
    // Starts the print command and returns at once; a failure it reports later shows in Cetak.
    void print();
    void showPrintFailure(const std::string& message);

    Chooser m_chooser;
    std::unique_ptr<Cover> m_cover;
    std::unique_ptr<Cetak> m_cetak;
    std::function<void()> m_end;
};

} // namespace laporan
