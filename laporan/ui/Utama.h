#pragma once

#include "Reports.h"
#include "ui/SkinnedForm.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

class Clock;
class Cover;
class QComboBox;
class QPlainTextEdit;
struct RollCallData;

// Opens the database file read-only and the record sets the reports read (Anggota, Daerah, Lokal,
// Kegiatan, Konfigurasi on its first record). Throws db::DbError naming what failed.
void openReportData(RollCallData& data, const std::filesystem::path& databaseFile);

// The report program's main form: the viewer, the report list and the print and quit
// buttons. It is where the reports show their messages and their pages.
class Utama : public SkinnedForm, public ReportOutput {
    Q_OBJECT
public:
    // The report file is resolved against the current directory, where printing looks too.
    Utama(RollCallData& data, const Clock& clock, std::filesystem::path reportFile = "TEMP.PRN");
    ~Utama() override;

    // The start-up after the database is open: the first report (its message box, if any,
    // is the first thing on the screen), then the backdrop, then this window centred.
    void start();

    // What ending the program does; std::exit(0) unless a test puts something else here.
    void setEndProgram(std::function<void()> end) { m_end = std::move(end); }

    void showMessage(const std::string& message) override;
    void showReport(const std::string& fileBytes) override;

    QPlainTextEdit* Display;
    QComboBox* Daftar;

protected:
    void keyUp(int keyCode, int shift) override;
    void hotSpotClick(int index) override;
    void closeRequested() override;

private:
    void chooseReport(int index);

    RollCallData& m_data;
    std::filesystem::path m_reportFile;
    Reports m_reports;
    std::unique_ptr<Cover> m_cover;
    std::function<void()> m_end;
};
