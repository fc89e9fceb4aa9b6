#include "Reports.h"

#include "DateTime.h"
#include "ReportFile.h"
#include "ReportPage.h"
#include "RollCallData.h"
#include "Text.h"
#include "db/Criterion.h"
#include "db/Database.h"
#include "db/Recordset.h"

#include <functional>
#include <optional>
#include <utility>
#include <vector>

using report::Align;
using report::numberText;
using report::reportDate;
using report::SetCenter;
using report::SetLine;
using report::SetRight;

namespace {

constexpr const char* kNoData =
    "Data yang Anda inginkan belum tersedia karena belum ada pemrosesan data sama sekali.";
constexpr const char* kNoLogSheet = "Data Log Sheet yang Anda tampilkan tidak tersedia, karena callsign "
                                    "tersebut tidak mengikuti kegiatan Roll Call.";

std::u32string u(std::string_view utf8) { return text::toU32(utf8); }

// A missing value prints as an empty field, never as 0 or 30-Dec-1899.
std::u32string textOf(const db::Recordset& rs, std::string_view field) { return u(rs.text(field)); }

std::u32string numberOf(const db::Recordset& rs, std::string_view field)
{
    return rs.isNull(field) ? std::u32string() : numberText(rs.number(field));
}

std::optional<DateTime> dateOf(const db::Recordset& rs, std::string_view field)
{
    if (rs.isNull(field))
        return std::nullopt;
    return rs.date(field);
}

std::u32string dateText(const std::optional<DateTime>& t) { return t ? reportDate(*t) : std::u32string(); }

std::u32string titleAndName(const db::Recordset& rs)
{
    return report::title(rs.text("Kelamin")) + textOf(rs, "Nama");
}

// A row column: its field and what it shows for the current record and the row number.
struct Column {
    report::Field field;
    std::function<std::u32string(const db::Recordset&, std::int64_t row)> text;
};

Column column(std::size_t start, std::size_t width, Align align,
              std::function<std::u32string(const db::Recordset&, std::int64_t)> text)
{
    return {{start, width, align}, std::move(text)};
}

Column fixed(std::size_t start, std::u32string literal)
{
    const std::size_t width = literal.size();
    return {{start, width, Align::Left}, [literal = std::move(literal)](const db::Recordset&, std::int64_t) { return literal; }};
}

Column rowNumber(std::size_t start)
{
    return column(start, 3, Align::Right, [](const db::Recordset&, std::int64_t row) { return numberText(row); });
}

Column textField(std::size_t start, std::size_t width, std::string field)
{
    return column(start, width, Align::Left,
                  [field = std::move(field)](const db::Recordset& rs, std::int64_t) { return textOf(rs, field); });
}

Column numberField(std::size_t start, std::size_t width, std::string field)
{
    return column(start, width, Align::Right,
                  [field = std::move(field)](const db::Recordset& rs, std::int64_t) { return numberOf(rs, field); });
}

Column dateField(std::size_t start, std::string field)
{
    return column(start, 20, Align::Left, [field = std::move(field)](const db::Recordset& rs, std::int64_t) {
        return dateText(dateOf(rs, field));
    });
}

class RowLayout {
public:
    explicit RowLayout(std::vector<Column> columns) : m_columns(std::move(columns))
    {
        for (const auto& c : m_columns)
            m_fields.push_back(c.field);
        m_texts.resize(m_columns.size());
    }

    std::u32string render(const db::Recordset& rs, std::int64_t row)
    {
        for (std::size_t i = 0; i < m_columns.size(); ++i)
            m_texts[i] = m_columns[i].text(rs, row);
        return report::layoutRow(m_fields, m_texts);
    }

private:
    std::vector<Column> m_columns;
    std::vector<report::Field> m_fields;
    std::vector<std::u32string> m_texts;
};

// Konfigurasi's first record; a table without one reads as an empty name and no offset.
struct Settings {
    std::u32string organisasi;
    std::optional<DateTime> selisihWaktu;
};

// Only the log sheet shows UTC times, so only it reads the offset: a malformed offset stops
// that report and no other.
enum class Offset { Skip, Read };

Settings readSettings(db::TableRecordset& konfigurasi, Offset offset = Offset::Skip)
{
    konfigurasi.moveFirst();
    if (konfigurasi.eof())
        return {};
    Settings s{textOf(konfigurasi, "Organisasi"), std::nullopt};
    if (offset == Offset::Read && !konfigurasi.isNull("SelisihWaktu"))
        s.selisihWaktu = konfigurasi.duration("SelisihWaktu");
    return s;
}

// The long names of a region and a local unit, joined by ", "; a unit that has no row is
// left out, and with neither the text is empty.
std::u32string unitText(const std::optional<std::u32string>& daerah, const std::optional<std::u32string>& lokal)
{
    if (daerah && lokal)
        return *daerah + U", " + *lokal;
    return daerah ? *daerah : lokal ? *lokal : std::u32string();
}

} // namespace

Reports::Reports(RollCallData& data, const Clock& clock, ReportOutput& output, std::filesystem::path reportFile)
    : m_data(data), m_clock(clock), m_output(output), m_file(std::move(reportFile))
{
}

void Reports::publish(report::ReportWriter& lines)
{
    std::string bytes;
    try {
        lines.commit();
        bytes = report::readFile(m_file);
    } catch (const report::ReportFileError& e) {
        m_output.showMessage(e.what());
        return;
    }
    m_output.showReport(bytes);
}

void Reports::LapKegiatanKeseluruhan()
{
    const db::ReadTransaction snapshot(*m_data.database);
    db::TableRecordset& kegiatan = *m_data.Kegiatan;
    if (kegiatan.recordCount() <= 0) {
        m_output.showMessage(kNoData);
        return;
    }
    const Settings settings = readSettings(*m_data.Konfigurasi);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Laporan Kegiatan Roll Call Keseluruhan"));
    kegiatan.moveLast();
    const auto akhir = dateOf(kegiatan, "Akhir");
    kegiatan.moveFirst();
    lines.line(SetCenter(U"Periode " + dateText(dateOf(kegiatan, "Awal")) + U" s/d " + dateText(akhir)));
    lines.line(SetCenter(settings.organisasi));
    lines.line(U"");
    lines.line(SetRight(U"Tgl. Cetak: " + reportDate(m_clock.now())));
    lines.line(SetLine());
    lines.line(U" No.   \u00FE\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4 Waktu Pelaksanaan Roll Call "
                U"\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00FE   \u00FE\u00C4\u00C4 Operator "
                U"\u00C4\u00C4\u00FE    Jumlah");
    lines.line(U"       Awal Kegiatan                Akhir Kegiatan   Acara   Komputer   Peserta");
    lines.line(SetLine());

    RowLayout row({
        numberField(1, 3, "KodeKegiatan"),
        dateField(7, "Awal"),
        fixed(27, U" - "),
        dateField(30, "Akhir"),
        textField(53, 6, "OperatorRollCall"),
        textField(63, 6, "OperatorKomputer"),
        numberField(76, 3, "Total"),
    });
    const std::int64_t count = kegiatan.recordCount();
    std::int64_t sum = 0;
    for (std::int64_t i = 1; i <= count && !kegiatan.eof(); ++i) {
        lines.line(row.render(kegiatan, i));
        sum += kegiatan.number("Total");
        kegiatan.moveNext();
    }

    lines.line(SetLine());
    lines.line(SetRight(U"Jumlah QSO:" + numberText(sum) + U" "));
    lines.line(report::closingLine());
    publish(lines);
}

void Reports::LapKegiatanSpesifik(std::int32_t Kode)
{
    const db::ReadTransaction snapshot(*m_data.database);
    db::QueryRecordset contacts(
        *m_data.database,
        "SELECT Log.Callsign AS \"Log.Callsign\", Log.Nilai AS \"Log.Nilai\", Anggota.Kelamin AS Kelamin,"
        " Anggota.Nama AS Nama, Anggota.Daerah AS Daerah, Anggota.Lokal AS Lokal, Log.Waktu AS Waktu,"
        " Log.RST AS RST"
        " FROM Log JOIN Anggota ON Log.Callsign = Anggota.Callsign"
        " WHERE Log.Kegiatan = ?"
        " ORDER BY Log.Nilai DESC, Log.rowid, Anggota.rowid",
        {db::Value(std::int64_t{Kode})});
    if (contacts.recordCount() <= 0) {
        m_output.showMessage(kNoData);
        return;
    }
    const Settings settings = readSettings(*m_data.Konfigurasi);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Laporan Kegiatan Per-Roll Call"));
    contacts.moveLast();
    const auto last = dateOf(contacts, "Waktu");
    contacts.moveFirst();
    const auto first = dateOf(contacts, "Waktu");
    lines.line(SetCenter(U"Periode " + dateText(first) + U" s/d " + dateText(last)));
    lines.line(SetCenter(settings.organisasi));
    lines.line(U"");
    lines.line(U"Putaran       :" + numberText(Kode));

    // Closing accepts only members as operators; should a record still be missing, the line
    // shows what is known: the callsign without a name, or the label alone.
    db::TableRecordset& kegiatan = *m_data.Kegiatan;
    db::TableRecordset& anggota = *m_data.Anggota;
    std::string operators[2];
    if (kegiatan.findFirst(db::Criterion::equals("KodeKegiatan", std::int64_t{Kode}))) {
        operators[0] = kegiatan.text("OperatorRollCall");
        operators[1] = kegiatan.text("OperatorKomputer");
    }
    const char32_t* labels[2] = {U"Op. Roll Call : ", U"Op. Komputer  : "};
    for (int i = 0; i < 2; ++i) {
        std::u32string line = labels[i] + u(operators[i]);
        if (!operators[i].empty() && anggota.findFirst(db::Criterion::equals("Callsign", operators[i])))
            line += U", " + titleAndName(anggota);
        lines.line(std::move(line));
    }
    lines.line(U"Tgl. Cetak    : " + reportDate(m_clock.now()));
    lines.line(SetLine());
    lines.line(U" No. Call   Nama Peserta                  WIDU/    \u00FE\u00C4\u00C4\u00C4 Catatan QSO "
                U"\u00C4\u00C4\u00FE RST Nil");
    lines.line(U"                                          LENKU    Jam            Waktu        ");
    lines.line(SetLine());

    RowLayout row({
        rowNumber(1),
        textField(5, 6, "Log.Callsign"),
        column(12, 29, Align::Left, [](const db::Recordset& rs, std::int64_t) { return titleAndName(rs); }),
        textField(42, 4, "Daerah"),
        fixed(46, U"/"),
        textField(47, 3, "Lokal"),
        dateField(51, "Waktu"),
        textField(72, 3, "RST"),
        numberField(76, 3, "Log.Nilai"),
    });
    const std::int64_t count = contacts.recordCount();
    for (std::int64_t i = 1; i <= count; ++i) {
        lines.line(row.render(contacts, i));
        contacts.moveNext();
    }

    lines.line(SetLine());
    std::u32string duration = first && last ? u((*last - *first).format("hh:mm")) : std::u32string();
    lines.line(SetRight(U"Lama QSO: " + duration));
    lines.line(report::closingLine());
    publish(lines);
}

void Reports::LapLogSheet(const std::string& Callsign)
{
    const db::ReadTransaction snapshot(*m_data.database);
    db::QueryStream contacts(*m_data.database,
                             "SELECT Kegiatan.KodeKegiatan AS KodeKegiatan,"
                             " Kegiatan.OperatorRollCall AS OperatorRollCall, Log.Waktu AS Waktu,"
                             " Log.RST AS RST, Log.Urutan AS Urutan, Log.Nilai AS Nilai"
                             " FROM Log JOIN Kegiatan ON Kegiatan.KodeKegiatan = Log.Kegiatan"
                             " WHERE Log.Callsign = ?"
                             " ORDER BY Kegiatan.KodeKegiatan ASC, Log.rowid",
                             {db::Value(Callsign)});
    if (contacts.eof()) {
        m_output.showMessage(kNoLogSheet);
        return;
    }
    const Settings settings = readSettings(*m_data.Konfigurasi, Offset::Read);

    report::ReportWriter lines(m_file);
    lines.line(SetCenter(U"Lembar Pemeriksaan Log Sheet"));
    lines.line(SetCenter(settings.organisasi));

    // A station without a member record shows its callsign with an empty name; a unit without
    // a row is left out of the unit text.
    db::TableRecordset& anggota = *m_data.Anggota;
    std::u32string nama;
    std::optional<std::u32string> daerahName, lokalName;
    if (anggota.findFirst(db::Criterion::equals("Callsign", Callsign))) {
        nama = titleAndName(anggota);
        const std::string daerah = anggota.text("Daerah");
        const std::string lokal = anggota.text("Lokal");
        if (m_data.Daerah->findFirst(db::Criterion::equals("Daerah", daerah)))
            daerahName = textOf(*m_data.Daerah, "Kepanjangan");
        if (m_data.Lokal->findFirst(db::Criterion::equals("Daerah", daerah).andEquals("Lokal", lokal)))
            lokalName = textOf(*m_data.Lokal, "Kepanjangan");
    }
    lines.line(U"Callsign   : " + u(text::upper(Callsign)));
    lines.line(U"Nama       : " + nama);
    lines.line(U"VELTU      : " + unitText(daerahName, lokalName));
    lines.line(U"Tgl. Cetak : " + reportDate(m_clock.now()));
    lines.line(SetLine());
    lines.line(U" No. Kgt  Operator  \u00FE\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4"
                U" Catatan Waktu QSO \u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00C4\u00FE"
                U"  RST Urut. Nilai");
    lines.line(U"          Acara     Indonesia (WIB)        Internasional (UTC)");
    lines.line(SetLine());

    // Without an offset the UTC time is unknown, and its column stays empty.
    const std::optional<DateTime> offset = settings.selisihWaktu;
    RowLayout row({
        rowNumber(1),
        numberField(5, 3, "KodeKegiatan"),
        textField(10, 6, "OperatorRollCall"),
        dateField(20, "Waktu"),
        column(42, 20, Align::Left,
               [offset](const db::Recordset& rs, std::int64_t) {
                   const auto waktu = dateOf(rs, "Waktu");
                   return waktu && offset ? reportDate(*waktu - *offset) : std::u32string();
               }),
        textField(64, 3, "RST"),
        numberField(70, 3, "Urutan"),
        numberField(76, 3, "Nilai"),
    });
    std::int64_t sum = 0;
    for (std::int64_t i = 1; !contacts.eof(); ++i) {
        lines.line(row.render(contacts, i));
        sum += contacts.number("Nilai");
        contacts.moveNext();
    }

    lines.line(SetLine());
    lines.line(SetRight(U"Total Nilai:" + numberText(sum) + U" "));
    lines.line(report::closingLine());
    publish(lines);
}

void Reports::LapSeluruhCallsign()
{
    const db::ReadTransaction snapshot(*m_data.database);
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
        m_output.showMessage(kNoData);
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

    RowLayout row({
        rowNumber(1),
        textField(5, 6, "Callsign"),
        column(12, 29, Align::Left, [](const db::Recordset& rs, std::int64_t) { return titleAndName(rs); }),
        column(42, 26, Align::Left,
               [](const db::Recordset& rs, std::int64_t) {
                   return textOf(rs, "Daerah.Kepanjangan") + U", " + textOf(rs, "Lokal.Kepanjangan");
               }),
        numberField(69, 3, "Total"),
        numberField(73, 6, "Nilai"),
    });
    for (std::int64_t i = 1; !members.eof(); ++i) {
        lines.line(row.render(members, i));
        members.moveNext();
    }

    lines.line(SetLine());
    lines.line(U"");
    lines.line(report::closingLine());
    publish(lines);
}
