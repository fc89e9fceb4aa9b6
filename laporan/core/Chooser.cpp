/*
 * Builds the roll-call list from the Kegiatan record set, reads back the code at the front of a
 * chosen item, and turns a list index into one of the Reports runs. For index 1 the choices are
 * read inside a read transaction, the answer comes from ReportDialogs, and its leading number is
 * handed to LapKegiatanSpesifik.
 */
#include "Chooser.h"

#include "DateTime.h"
#include "ReportDialogs.h"
#include "RollCallDatabase.h"
#include "Text.h"
#include "db/Recordset.h"

#include <limits>
#include <utility>

RollCallChoices rollCallChoices(db::Recordset& kegiatan)
{
    RollCallChoices c;
    // An empty record set returns no items and selected -1 without moving the record set.
    if (kegiatan.recordCount() <= 0)
        return c;
    kegiatan.moveFirst();
    const std::int64_t count = kegiatan.recordCount();
    for (std::int64_t i = 0; i < count; ++i) {
        c.items.push_back(text::decimal(kegiatan.number("KodeKegiatan")) + " (Tgl: " +
                          kegiatan.date("Awal").format(dateformat::kRollCallChoice) + ", Op: " +
                          kegiatan.text("OperatorRollCall") + ")");
        // selected ends on the last item: three records leave it at 2.
        c.selected = static_cast<int>(c.items.size()) - 1;
        kegiatan.moveNext();
    }
    return c;
}

std::int32_t leadingNumber(std::string_view item)
{
    std::int64_t n = 0;
    for (char ch : item) {
        // Stops at the first non-digit, so "12 (Tgl: ...)" gives 12 and an item starting with a
        // blank gives 0.
        if (ch < '0' || ch > '9')
            break;
        n = n * 10 + (ch - '0');
        // Checked after every digit, and n is 64-bit, so "2147483648 ..." returns 0 before
        // anything wraps.
        if (n > std::numeric_limits<std::int32_t>::max())
            return 0;
    }
    return static_cast<std::int32_t>(n);
}

// m_reportFile is declared before m_reports, so m_reports gets the path already moved in, not the
// emptied parameter.
Chooser::Chooser(RollCallDatabase& data, const Clock& clock, ReportDialogs& dialogs, std::filesystem::path reportFile)
    : m_data(data),
      m_dialogs(dialogs),
      m_reportFile(std::move(reportFile)),
      m_reports(data, clock, dialogs, m_reportFile)
{
}

void Chooser::choose(int index)
{
    switch (index) {
    case 0:
        m_reports.LapKegiatanKeseluruhan();
        break;
    case 1: {
        // Without a closed roll call the question still comes, with an empty list, after
        // the message; its empty answer names no roll call, and the report says so.
        const RollCallChoices choices = [&] {
            // The transaction lives only inside the lambda, so it has ended before any message or
            // question opens.
            const db::ReadTransaction snapshot(*m_data.database);
            return rollCallChoices(*m_data.Kegiatan);
        }();
        if (choices.items.empty())
            m_dialogs.showMessage(std::string(kBelumAdaKegiatan));
        m_reports.LapKegiatanSpesifik(leadingNumber(m_dialogs.askRollCall(kTanyaKegiatan, choices)));
        break;
    }
    case 2:
        m_reports.LapSeluruhCallsign();
        break;
    case 3:
        m_reports.LapLogSheet(m_dialogs.askCallsign(kTanyaCallsign));
        break;
    default:
        break;
    }
}
