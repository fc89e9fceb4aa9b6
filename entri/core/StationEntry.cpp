#include "StationEntry.h"

#include "CallsignCheck.h"
#include "RollCallData.h"
#include "Text.h"
#include "db/DbError.h"

namespace {

bool onRecord(const db::TableRecordset& rs) { return !rs.bof() && !rs.eof(); }

// A unit's long name from the record its set stands on; a set that stands on none (an empty
// table) shows nothing rather than failing the look-up.
std::string currentText(const db::TableRecordset& rs, const char* field)
{
    return onRecord(rs) ? rs.text(field) : std::string();
}

// Moves a unit record set to the unit with the member's code unless it already stands on a
// record with that code. A missing code on either side counts as no difference.
void followUnit(db::TableRecordset& units, const char* field, const db::Value& code)
{
    if (db::isNull(code))
        return;
    if (onRecord(units)) {
        const db::Value current = units.value(field);
        if (db::isNull(current) || units.text(field) == std::get<std::string>(code))
            return;
    }
    // What the search finds is not checked: a code that names no unit leaves the set where it was.
    units.findFirst(db::Criterion::equals(field, code));
}

db::Value codeOf(const db::TableRecordset& member, const char* field)
{
    if (member.isNull(field))
        return std::monostate{};
    return member.text(field);
}

} // namespace

StationEntry::StationEntry(RollCallData& data, const Clock& clock) : m_data(data), m_clock(clock), m_opened(clock.now())
{
    m_data.NewStations.clear();
}

StationEntry::LookUp StationEntry::lookUp(const std::string& typed)
{
    LookUp r;
    if (text::trim(typed).empty())
        return r;
    r.searched = true;

    db::TableRecordset& anggota = *m_data.Anggota;
    bool found = false;
    try {
        found = anggota.findFirst(db::Criterion::endsWith("Callsign", typed));
    } catch (const db::DbError&) {
        // The one search whose failure is not an error: it reads as no member found.
        found = false;
    }

    // A member whose callsign would be taken as another station is told, not shown.
    if (found)
        r.message = callsignFault(*m_data.database, anggota);
    if (!found || !r.message.empty()) {
        r.callsign = text::upper(text::trim(typed));
        return r;
    }

    r.found = true;
    r.callsign = anggota.text("Callsign");
    followUnit(*m_data.Lokal, "Lokal", codeOf(anggota, "Lokal"));
    followUnit(*m_data.Daerah, "Daerah", codeOf(anggota, "Daerah"));
    r.nama = displayName(anggota.text("Kelamin"), anggota.text("Nama"));
    r.veltu = currentText(*m_data.Daerah, "Kepanjangan") + ", " + currentText(*m_data.Lokal, "Kepanjangan");
    return r;
}

StationEntry::Take StationEntry::take(const std::string& callsign, bool hasSelection, const std::string& nama,
                                      const std::string& veltu)
{
    if (text::trim(callsign).empty() || !hasSelection)
        return Take::Ignored;

    StationList& taken = m_data.NewStations;
    for (int i = 1; i <= taken.count(); ++i)
        if (taken[i].Callsign == callsign)
            return Take::Duplicate;

    // Total comes from whatever member the Anggota set stands on: the one just looked up in
    // ordinary use; a hand-made selection after a failed look-up takes the last one found.
    // It is only shown: a member without one is still taken on the air, counted from 0, and
    // the closing, which adds to it, is where a missing Total is refused.
    const db::TableRecordset& anggota = *m_data.Anggota;
    const std::int64_t total = onRecord(anggota) && !anggota.isNull("Total") ? anggota.number("Total") : 0;

    StationRecord r;
    r.Callsign = callsign;
    r.Nama = nama;
    r.Veltu = veltu;
    r.Total = static_cast<std::int16_t>(total + 1);
    taken.append(std::move(r));
    return Take::Taken;
}

int StationEntry::count() const { return m_data.NewStations.count(); }

std::string StationEntry::elapsedText() const { return (m_clock.now() - m_opened).format(dateformat::kHoursMinutesSeconds); }
