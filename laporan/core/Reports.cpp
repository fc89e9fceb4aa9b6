#include "Reports.h"

#include <utility>

Reports::Reports(RollCallData& data, const Clock& clock, ReportOutput& output,
                 std::filesystem::path reportFile)
    : m_data(data), m_clock(clock), m_output(output), m_file(std::move(reportFile))
{
}

void Reports::LapKegiatanKeseluruhan()
{
}

void Reports::LapKegiatanSpesifik(std::int32_t Kode)
{
    (void)Kode;
}

void Reports::LapLogSheet(const std::string& Callsign)
{
    (void)Callsign;
}

void Reports::LapSeluruhCallsign()
{
}
