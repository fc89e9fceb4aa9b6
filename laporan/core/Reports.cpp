/*
 * Builds the four roll-call reports as fixed-width text lines. Each public builder opens a read
 * transaction and checks that its source has rows. It then reads the organisation name from
 * Konfigurasi and writes its headings through a ReportWriter. Its data columns are a list of
 * ColumnContent entries, and a RowLayout walks the records, turning each one into a laid-out line.
 * finish adds the closing lines, commits the writer, reads the file back and hands its bytes to
 * ReportOutput.
 */
#include "Reports.h"

#include "DateTime.h"
#include "ReportFile.h"
#include "ReportPage.h"
#include "ReportRows.h"
#include "RollCallData.h"
#include "RollCallDatabase.h"
#include "Text.h"
#include "db/Criterion.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

using report::numberText;
using report::reportDate;
using report::SetCenter;
using report::SetLine;
using report::SetRight;

namespace {

// The drawing characters; the file holds them as the bytes 0xC4 and 0xFE.
constexpr char32_t kRule = U'\u00C4';
constexpr char32_t kSquare = U'\u00FE';

// A heading over a group of columns: its title between rules that end in squares.
std::u32string groupHeading(std::size_t ruleBefore, std::u32string_view title, std::size_t ruleAfter)
{
    // Example: groupHeading(2, U"Operator", 2) gives a square, two rules, a blank, the eight
    // letters, a blank, two rules and a square, sixteen characters in all.
    return kSquare + std::u32string(ruleBefore, kRule) + U" " + std::u32string(title) + U" " +
           std::u32string(ruleAfter, kRule) + kSquare;
}

// A stored text as the page's characters; a missing value prints as an empty text, never as
// 0 or 30-Dec-1899.
std::u32string decodedText(const db::Recordset& rs, std::string_view field) { return text::toU32(rs.text(field)); }

// The null test comes before the read, so a missing date becomes nullopt instead of whatever
// date() converts it to.
std::optional<DateTime> dateOf(const db::Recordset& rs, std::string_view field)
{
    if (rs.isNull(field))
        return std::nullopt;
    return rs.date(field);
}

// An absent date prints as nothing, so a period without an end reads "Periode <from> s/d " with
// nothing after it.
std::u32string dateText(const std::optional<DateTime>& t) { return t ? reportDate(*t) : std::u32string(); }

// The time a report covers: one field of the set's first record to another of its last.
struct Period {
    std::optional<DateTime> from, to;

    // Leaves the set on its first record.
    static Period of(db::Recordset& rs, std::string_view fromField, std::string_view toField)
    {
        Period p;
        // The last record is read first so that the set ends on its first record.
        // RowLayout::writeRows starts from the current record and would otherwise write nothing.
        rs.moveLast();
        p.to = dateOf(rs, toField);
        rs.moveFirst();
        p.from = dateOf(rs, fromField);
        return p;
    }

    // The from and to dates are taken in the set's own order, not as a minimum and maximum.
    std::u32string line() const { return SetCenter(U"Periode " + dateText(from) + U" s/d " + dateText(to)); }
};

// The reports put the title and a blank straight before Nama as stored, trimming nothing.
void appendTitle(std::u32string& out, std::string_view kelamin)
{
    // An empty title adds neither text nor the blank, so a name without a title starts at the
    // column's edge.
    const std::string_view title = memberTitle(kelamin);
    if (title.empty())
        return;
    text::appendU32(out, title);
    out += U' ';
}

// The title and name of the member the set stands on.
std::u32string memberName(const db::Recordset& anggota)
{
    std::u32string out;
    // The title goes first because appendTitle adds its own trailing blank before the name.
    appendTitle(out, anggota.text("Kelamin"));
    text::appendU32(out, anggota.text("Nama"));
    return out;
}

// Appends the text of a value, decoded where it lies.
void appendValueText(std::u32string& out, const db::Value& v)
{
    // String values are decoded as they stand; any other variant is first made into text by
    // db::textOf.
    if (const auto* s = std::get_if<std::string>(&v))
        text::appendU32(out, *s);
    else
        text::appendU32(out, db::textOf(v));
}

// What a column reads of the current record: the fields it names, found once per walk, and
// the row's number. A missing value shows as an empty text.
class RowFields {
public:
    // Holds a reference to the set and a view of the caller's field list, so it must not outlive
    // the reads vector of the walk; writeRows builds a fresh one for each column of each row.
    RowFields(const db::Recordset& rs, std::span<const db::FieldRef> fields, std::int64_t row)
        : m_rs(rs), m_fields(fields), m_row(row)
    {
    }

    std::int64_t row() const { return m_row; }
    // i indexes the column's own reads list, not the record's fields.
    const db::Value& value(std::size_t i = 0) const { return m_rs.value(m_fields[i]); }
    void appendText(std::u32string& out, std::size_t i = 0) const { appendValueText(out, value(i)); }
    void appendNumber(std::u32string& out, std::size_t i = 0) const
    {
        // A null number appends nothing, so the column stays blank instead of showing 0.
        if (!m_rs.isNull(m_fields[i]))
            report::appendNumber(out, m_rs.number(m_fields[i]));
    }
    std::optional<DateTime> date(std::size_t i = 0) const
    {
        if (m_rs.isNull(m_fields[i]))
            return std::nullopt;
        return m_rs.date(m_fields[i]);
    }
    void appendTitleAndName(std::u32string& out, std::size_t kelamin, std::size_t nama) const
    {
        // A Kelamin that is not held as a string is treated as empty, giving no title.
        const auto* k = std::get_if<std::string>(&value(kelamin));
        appendTitle(out, k ? std::string_view(*k) : std::string_view());
        appendText(out, nama);
    }

private:
    const db::Recordset& m_rs;
    std::span<const db::FieldRef> m_fields;
    std::int64_t m_row;
};

// What fills one column of the rows: where the column stands on the page, the stored fields
// it reads, and what it shows of them, appended to its text.
struct ColumnContent {
    // Its position on the page; RowLayout copies these out in list order for layoutRowInto.
    report::Column column;
    // Field names, looked up once per walk; show reaches them by index in this order.
    std::vector<std::string> reads;
    // Appends to out, which writeRows clears before each call.
    std::function<void(const RowFields&, std::u32string& out)> show;
};

ColumnContent fixed(const report::Column& column, std::u32string literal)
{
    // The literal is moved into the lambda and appended unchanged on every row; no field is read.
    return {column, {}, [literal = std::move(literal)](const RowFields&, std::u32string& out) {
                out += literal;
            }};
}

ColumnContent rowNumber(const report::Column& column)
{
    // The number is the walk's row counter, starting at 1, not a stored key.
    return {column, {}, [](const RowFields& r, std::u32string& out) {
                report::appendNumber(out, r.row());
            }};
}

ColumnContent storedText(const report::Column& column, std::string field)
{
    return {column, {std::move(field)}, [](const RowFields& r, std::u32string& out) {
                r.appendText(out);
            }};
}

ColumnContent storedNumber(const report::Column& column, std::string field)
{
    return {column, {std::move(field)}, [](const RowFields& r, std::u32string& out) {
                r.appendNumber(out);
            }};
}

ColumnContent storedDate(const report::Column& column, std::string field)
{
    return {column, {std::move(field)}, [](const RowFields& r, std::u32string& out) {
                if (const auto t = r.date())
                    report::appendReportDate(out, *t);
            }};
}

ColumnContent titleAndName(const report::Column& column)
{
    // Kelamin sits at index 0 and Nama at index 1, matching the indexes passed to
    // appendTitleAndName.
    return {column, {"Kelamin", "Nama"}, [](const RowFields& r, std::u32string& out) {
                r.appendTitleAndName(out, 0, 1);
            }};
}

class RowLayout {
public:
    // The columns are kept apart from the contents because layoutRowInto takes positions and texts
    // as parallel sequences. m_texts gets one buffer per column, and the line reserves a little
    // beyond kLineWidth.
    explicit RowLayout(std::vector<ColumnContent> contents) : m_contents(std::move(contents))
    {
        for (const auto& c : m_contents)
            m_columns.push_back(c.column);
        m_texts.resize(m_contents.size());
        m_line.reserve(report::kLineWidth + 8);
    }

    // Writes a row for each record from the current one to the end, numbered from 1, and
    // returns the sum of sumField over them (0 when none is named).
    std::int64_t writeRows(report::ReportWriter& lines, db::Recordset& rs, std::string_view sumField = {})
    {
        // An empty set writes nothing and returns 0 before any field is looked up.
        if (rs.eof())
            return 0;
        // Every field is found once for the walk; each row reuses the texts and the line.
        std::vector<std::vector<db::FieldRef>> reads;
        // reads[i] lines up with m_contents[i], so each column's RowFields sees exactly its own
        // field list.
        for (const auto& c : m_contents) {
            reads.emplace_back();
            for (const auto& name : c.reads)
                reads.back().push_back(rs.field(name));
        }
        // An empty sumField gives no reference, and the loop then leaves the sum at 0.
        const std::optional<db::FieldRef> sumRef =
            sumField.empty() ? std::nullopt : std::optional<db::FieldRef>(rs.field(sumField));
        std::int64_t sum = 0;
        // Example: three records left in the set give rows numbered 1, 2 and 3, whatever their
        // stored keys.
        for (std::int64_t row = 1; !rs.eof(); ++row) {
            for (std::size_t i = 0; i < m_contents.size(); ++i) {
                m_texts[i].clear();
                // Each column gets a temporary RowFields over its own reads and the current row
                // number.
                m_contents[i].show(RowFields(rs, reads[i], row), m_texts[i]);
            }
            report::layoutRowInto(m_line, m_columns, m_texts);
            lines.line(m_line);
            // numberPlus takes the sum so far and returns the new total, after the row's line is
            // already written.
            if (sumRef)
                sum = rs.numberPlus(*sumRef, sum);
            // The move comes last so the loop test sees eof straight after the final record.
            rs.moveNext();
        }
        return sum;
    }

private:
    // The order of the entries is the left-to-right order of the row.
    std::vector<ColumnContent> m_contents;
    std::vector<report::Column> m_columns;
    // Reused across rows, so each record costs no new text buffers.
    std::vector<std::u32string> m_texts;
    // Reused for every row; layoutRowInto rewrites it each time.
    std::u32string m_line;
};

// Konfigurasi's first record; a table without one reads as an empty name and no offset.
struct Settings {
    // Decoded from Organisasi; empty when the table has no record.
    std::u32string organisasi;
    // Left empty unless Offset::Read is passed and a record exists.
    std::optional<DateTime> selisihWaktu;
};

// Only the log sheet shows UTC times, so only it reads the offset: a malformed offset stops
// that report and no other.
enum class Offset { Skip, Read };

Settings readSettings(db::TableRecordset& konfigurasi, Offset offset = Offset::Skip)
{
    // moveFirst runs before the eof test, so any earlier position of the set does not matter.
    konfigurasi.moveFirst();
    if (konfigurasi.eof())
        return {};
    // The offset starts empty and is filled only on request.
    Settings s{decodedText(konfigurasi, "Organisasi"), std::nullopt};
    if (offset == Offset::Read)
        s.selisihWaktu = konfigurasi.duration("SelisihWaktu");
    return s;
}

// The long names of a region and a local unit, joined by ", "; a unit that has no row is
// left out, and with neither the text is empty.
std::u32string unitText(const std::optional<std::u32string>& daerah, const std::optional<std::u32string>& lokal)
{
    // Example: names "A" and "B" give "A, B"; only "B" gives "B" with no comma.
    if (daerah && lokal)
        return *daerah + U", " + *lokal;
    return daerah ? *daerah : lokal ? *lokal : std::u32string();
}

} // namespace

// Keeps references to data, clock and output, so all three must outlive this object.
Reports::Reports(RollCallDatabase& data, const Clock& clock, ReportOutput& output, std::filesystem::path reportFile)
    : m_data(data), m_clock(clock), m_output(output), m_file(std::move(reportFile))
{
}

void Reports::finish(report::ReportWriter& lines, std::u32string_view summary)
{
    // These three lines go in before commit, so they are part of the bytes read back.
    lines.line(SetLine());
    lines.line(summary);
    lines.line(report::closingLine());
    std::string bytes;
    // commit and readFile both raise ReportFileError; on either one the message is shown and the
    // viewer is not called.
    try {
        lines.commit();
        bytes = report::readFile(m_file);
    } catch (const report::ReportFileError& e) {
        m_output.showMessage(e.what());
        return;
    }
    // Called outside the try, so an exception from showReport is not turned into a message.
    m_output.showReport(bytes);
}

void Reports::LapKegiatanKeseluruhan()
{
    // The snapshot lasts to the end of the function, so the count, the period and the rows all
    // read the same state.
    const db::ReadTransaction snapshot(*m_data.database);
    db::TableRecordset& kegiatan = *m_data.Kegiatan;
    // A count of zero or below counts as empty, and the message is shown before any file is
    // opened.
    if (kegiatan.recordCount() <= 0) {
        m_output.showMessage(std::string(kBelumAdaKegiatan));
        return;
    }
    // Settings are read only after the empty check, so an empty source touches nothing more.
    const Settings settings = readSettings(*m_data.Konfigurasi);

    // The writer is made only once the data is known to exist, so the empty path leaves the report
    // file alone.
    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Laporan Kegiatan Roll Call Keseluruhan"));
    // From is the first roll call's Awal and to is the last one's Akhir. This also leaves kegiatan
    // on its first record, where writeRows begins.
    lines.line(Period::of(kegiatan, "Awal", "Akhir").line());
    lines.line(SetCenter(settings.organisasi));
    lines.line(U"");
    lines.line(SetRight(U"Tgl. Cetak: " + reportDate(m_clock.now())));
    lines.line(SetLine());
    lines.line(U" No.   " + groupHeading(6, U"Waktu Pelaksanaan Roll Call", 6) + U"   " +
               groupHeading(2, U"Operator", 2) + U"    Jumlah");
    lines.line(U"       Awal Kegiatan                Akhir Kegiatan   Acara   Komputer   Peserta");
    lines.line(SetLine());

    const auto& c = report::rows::kKegiatanKeseluruhan;
    // Each entry takes the matching index of kKegiatanKeseluruhan, so entries and array must stay
    // in the same order.
    RowLayout row({
        storedNumber(c[0], "KodeKegiatan"),
        storedDate(c[1], "Awal"),
        fixed(c[2], U" - "),
        storedDate(c[3], "Akhir"),
        storedText(c[4], "OperatorRollCall"),
        storedText(c[5], "OperatorKomputer"),
        storedNumber(c[6], "Total"),
    });
    // Total is both a shown column and the summed field.
    const std::int64_t sum = row.writeRows(lines, kegiatan, "Total");

    // Example: totals of 12, 0 and 5 give "Jumlah QSO:17 " set to the right.
    finish(lines, SetRight(U"Jumlah QSO:" + numberText(sum) + U" "));
}

std::u32string Reports::operatorLine(std::u32string_view label, const std::string& callsign)
{
    // Closing accepts only members as operators; should a record still be missing, the line
    // shows what is known: the callsign without a name, or the label alone.
    std::u32string line = std::u32string(label) + text::toU32(callsign);
    // findFirst leaves Anggota on the match, which memberName then reads.
    if (!callsign.empty() && m_data.Anggota->findFirst(db::Criterion::equals("Callsign", callsign)))
        line += U", " + memberName(*m_data.Anggota);
    return line;
}

void Reports::LapKegiatanSpesifik(std::int32_t Kode)
{
    const db::ReadTransaction snapshot(*m_data.database);
    // The inner join leaves out logged callsigns without an Anggota row. The quoted aliases keep
    // Log.Callsign and Log.Nilai apart from Anggota's own columns and are the names the row
    // columns read. Rows go by score, highest first, then by log order.
    db::QueryRecordset contacts(
        *m_data.database,
        "SELECT Log.Callsign AS \"Log.Callsign\", Log.Nilai AS \"Log.Nilai\", Anggota.Kelamin AS Kelamin,"
        " Anggota.Nama AS Nama, Anggota.Daerah AS Daerah, Anggota.Lokal AS Lokal, Log.Waktu AS Waktu,"
        " Log.RST AS RST"
        " FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign"
        " WHERE Log.Kegiatan = ?"
        " ORDER BY Log.Nilai DESC, Log.rowid, Anggota.rowid",
        {db::Value(std::int64_t{Kode})});
    // Unlike the other queries, this set is counted, since Period::of must move to its last
    // record.
    if (contacts.recordCount() <= 0) {
        m_output.showMessage(std::string(kBelumAdaKegiatan));
        return;
    }
    const Settings settings = readSettings(*m_data.Konfigurasi);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Laporan Kegiatan Per-Roll Call"));
    // Both ends read Waktu, in the query's order; this also leaves contacts on its first record
    // for writeRows.
    const Period period = Period::of(contacts, "Waktu", "Waktu");
    lines.line(period.line());
    lines.line(SetCenter(settings.organisasi));
    lines.line(U"");
    lines.line(U"Putaran       :" + numberText(Kode));
    db::TableRecordset& kegiatan = *m_data.Kegiatan;
    // When the roll call has no Kegiatan row, both operator lines get an empty callsign and show
    // only their label.
    const bool found = kegiatan.findFirst(db::Criterion::equals("KodeKegiatan", std::int64_t{Kode}));
    lines.line(operatorLine(U"Op. Roll Call : ", found ? kegiatan.text("OperatorRollCall") : std::string()));
    lines.line(operatorLine(U"Op. Komputer  : ", found ? kegiatan.text("OperatorKomputer") : std::string()));
    lines.line(U"Tgl. Cetak    : " + reportDate(m_clock.now()));
    lines.line(SetLine());
    lines.line(U" No. Call   Nama Peserta                  WIDU/    " + groupHeading(3, U"Catatan QSO", 2) +
               U" RST Nil");
    lines.line(U"                                          LENKU    Jam            Waktu        ");
    lines.line(SetLine());

    const auto& c = report::rows::kKegiatanSpesifik;
    RowLayout row({
        rowNumber(c[0]),
        storedText(c[1], "Log.Callsign"),
        titleAndName(c[2]),
        storedText(c[3], "Daerah"),
        fixed(c[4], U"/"),
        storedText(c[5], "Lokal"),
        storedDate(c[6], "Waktu"),
        storedText(c[7], "RST"),
        storedNumber(c[8], "Log.Nilai"),
    });
    // No sum field is passed here; the summary shows a duration, not a score.
    row.writeRows(lines, contacts);

    // The difference is to minus from, formatted as hours and minutes; with either end missing,
    // the summary shows only its label.
    const std::u32string duration = period.from && period.to
                                        ? text::toU32((*period.to - *period.from).format(dateformat::kHoursMinutes))
                                        : std::u32string();
    finish(lines, SetRight(U"Lama QSO: " + duration));
}

void Reports::writeStationLines(report::ReportWriter& lines, const std::string& Callsign)
{
    // A station without a member record shows its callsign with an empty name; a unit without
    // a row is left out of the unit text.
    db::TableRecordset& anggota = *m_data.Anggota;
    std::u32string nama;
    std::optional<std::u32string> daerahName, lokalName;
    // The unit lookups are tried only for a known member; otherwise both names stay empty and the
    // VELTU line is blank.
    if (anggota.findFirst(db::Criterion::equals("Callsign", Callsign))) {
        nama = memberName(anggota);
        const std::string daerah = anggota.text("Daerah");
        const std::string lokal = anggota.text("Lokal");
        if (m_data.Daerah->findFirst(db::Criterion::equals("Daerah", daerah)))
            daerahName = decodedText(*m_data.Daerah, "Kepanjangan");
        // Lokal is keyed by region and unit together, so the same unit code under another region
        // does not match.
        if (m_data.Lokal->findFirst(db::Criterion::equals("Daerah", daerah).andEquals("Lokal", lokal)))
            lokalName = decodedText(*m_data.Lokal, "Kepanjangan");
    }
    // The callsign is printed in upper case as passed, even when no member matched.
    lines.line(U"Callsign   : " + text::toU32(text::upper(Callsign)));
    lines.line(U"Nama       : " + nama);
    lines.line(U"VELTU      : " + unitText(daerahName, lokalName));
}

void Reports::LapLogSheet(const std::string& Callsign)
{
    const db::ReadTransaction snapshot(*m_data.database);
    // A stream, so emptiness is tested with eof and not a count. The inner join leaves out log
    // rows whose roll call has no Kegiatan row. Rows go by roll call, then by log order within
    // one.
    db::QueryStream contacts(*m_data.database,
                             "SELECT Kegiatan.KodeKegiatan AS KodeKegiatan,"
                             " Kegiatan.OperatorRollCall AS OperatorRollCall, Log.Waktu AS Waktu,"
                             " Log.RST AS RST, Log.Urutan AS Urutan, Log.Nilai AS Nilai"
                             " FROM Log JOIN Kegiatan ON Kegiatan.KodeKegiatan = Log.Kegiatan"
                             " WHERE Log.Callsign = ?"
                             " ORDER BY Kegiatan.KodeKegiatan ASC, Log.rowid",
                             {db::Value(Callsign)});
    if (contacts.eof()) {
        m_output.showMessage(std::string(kLogSheetTidakTersedia));
        return;
    }
    // Only this report asks for the offset.
    const Settings settings = readSettings(*m_data.Konfigurasi, Offset::Read);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Lembar Pemeriksaan Log Sheet"));
    lines.line(SetCenter(settings.organisasi));
    writeStationLines(lines, Callsign);
    lines.line(U"Tgl. Cetak : " + reportDate(m_clock.now()));
    lines.line(SetLine());
    lines.line(U" No. Kgt  Operator  " + groupHeading(11, U"Catatan Waktu QSO", 10) + U"  RST Urut. Nilai");
    lines.line(U"          Acara     Indonesia (WIB)        Internasional (UTC)");
    lines.line(SetLine());

    // Without a Konfigurasi record the UTC time is unknown, and its column stays empty.
    const std::optional<DateTime> offset = settings.selisihWaktu;
    // The offset is captured by value in the UTC column's lambda, which outlives this scope only
    // inside RowLayout.
    const auto& c = report::rows::kLogSheet;
    RowLayout row({
        rowNumber(c[0]),
        storedNumber(c[1], "KodeKegiatan"),
        storedText(c[2], "OperatorRollCall"),
        storedDate(c[3], "Waktu"),
        ColumnContent{c[4], {"Waktu"},
                      [offset](const RowFields& r, std::u32string& out) {
                          // UTC is the local Waktu minus the offset; example: 19:00 with an offset
                          // of 7:00 gives 12:00.
                          const auto waktu = r.date();
                          if (waktu && offset)
                              report::appendReportDate(out, *waktu - *offset);
                      }},
        storedText(c[5], "RST"),
        storedNumber(c[6], "Urutan"),
        storedNumber(c[7], "Nilai"),
    });
    // The sum of Nilai over every contact of the callsign becomes Total Nilai.
    const std::int64_t sum = row.writeRows(lines, contacts, "Nilai");

    finish(lines, SetRight(U"Total Nilai:" + numberText(sum) + U" "));
}

void Reports::LapSeluruhCallsign()
{
    const db::ReadTransaction snapshot(*m_data.database);
    // Only members with a Total above zero appear. The inner joins drop members whose Daerah or
    // Lokal has no row. Order is by score, then roll-call count, then callsign, all but the
    // callsign descending.
    db::QueryStream members(*m_data.database,
                            "SELECT Anggota.Callsign AS Callsign, Anggota.Kelamin AS Kelamin,"
                            " Anggota.Nama AS Nama, Anggota.Total AS Total, Anggota.Nilai AS Nilai,"
                            " Daerah.Kepanjangan AS \"Daerah.Kepanjangan\","
                            " Lokal.Kepanjangan AS \"Lokal.Kepanjangan\""
                            " FROM Anggota"
                            " JOIN Daerah ON Daerah.Daerah = Anggota.Daerah"
                            " JOIN Lokal ON Lokal.Daerah = Anggota.Daerah AND Lokal.Lokal = Anggota.Lokal"
                            " WHERE Anggota.Total > 0"
                            " ORDER BY Anggota.Nilai DESC, Anggota.Total DESC, Anggota.Callsign ASC,"
                            " Anggota.rowid, Daerah.rowid, Lokal.rowid");
    if (members.eof()) {
        m_output.showMessage(std::string(kBelumAdaKegiatan));
        return;
    }
    const Settings settings = readSettings(*m_data.Konfigurasi);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Laporan Aktivitas Peserta Roll Call"));
    lines.line(SetCenter(settings.organisasi));
    lines.line(U"");
    lines.line(SetRight(U"Tgl. Cetak: " + reportDate(m_clock.now())));
    lines.line(SetLine());
    lines.line(U" No. Call   Nama Peserta                  WIDU & LENKU            Jumlah  Nilai");
    lines.line(SetLine());

    const auto& c = report::rows::kSeluruhCallsign;
    RowLayout row({
        rowNumber(c[0]),
        storedText(c[1], "Callsign"),
        titleAndName(c[2]),
        ColumnContent{c[3], {"Daerah.Kepanjangan", "Lokal.Kepanjangan"},
                      [](const RowFields& r, std::u32string& out) {
                          // The comma is always written here, unlike in unitText, since the joins
                          // make both unit rows present.
                          r.appendText(out, 0);
                          out += U", ";
                          r.appendText(out, 1);
                      }},
        storedNumber(c[4], "Total"),
        storedNumber(c[5], "Nilai"),
    });
    // The sum is not used; this report has no total line.
    row.writeRows(lines, members);

    // An empty summary still gets the rule before it and the closing line after it.
    finish(lines, U"");
}
