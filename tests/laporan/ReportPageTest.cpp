/*
 * Checks the 80-column page helpers (centering, right alignment, the rule, numbers and dates), the
 * conversion of each line to one byte per character ending in CR LF, the placement of report rows
 * in columns, and the writer that replaces the report file only on commit. bytesOf and layoutRow
 * pass lines through the same calls the report code makes. The EarlierReport fixture puts an older
 * file in a temporary directory, so a test can check what the writer left there after a commit and
 * after being dropped.
 */
#include "ReportFile.h"
#include "ReportPage.h"
#include "ReportRows.h"

#include "DateTime.h"
#include "Text.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string_view>
#include <vector>

#include <unistd.h>

using namespace report;

namespace {

// Index of the first non-blank character, which is also the number of leading blanks; npos for an
// empty or all-blank string.
std::size_t leadingBlanks(const std::u32string& s) { return s.find_first_not_of(U' '); }

// The file's bytes for these lines, as the report writer writes them.
std::string bytesOf(std::span<const std::u32string> lines)
{
    std::string bytes;
    for (const auto& line : lines)
        appendLine(bytes, line);
    return bytes;
}

std::u32string layoutRow(std::span<const Column> columns, std::span<const std::u32string> texts)
{
    // The line starts out holding text, so the exact expected rows also show that layoutRowInto
    // replaces what was there rather than adding to it.
    std::u32string line = U"what the line held before";
    layoutRowInto(line, columns, texts);
    return line;
}

namespace fs = std::filesystem;

// A directory with an earlier report in it.
struct EarlierReport : ::testing::Test {
    // The process id in the name keeps test processes that run at the same time out of each
    // other's directory.
    fs::path dir = fs::temp_directory_path() / ("writer-" + std::to_string(::getpid()));
    fs::path file = dir / "TEMP.PRN";
    std::vector<std::u32string> lines;

    void SetUp() override
    {
        fs::create_directories(dir);
        // The earlier report's bytes, which the writer must leave alone until it commits.
        std::ofstream(file, std::ios::binary) << "earlier";
        // Enough lines to pass through the buffer more than once.
        for (int i = 0; i < 600; ++i)
            lines.push_back(U"D\u00E9sir\u00E9e " + std::u32string(70, U'\u00C4') + numberText(i));
    }
    // Removes the whole directory, along with any file the writer left behind.
    void TearDown() override { fs::remove_all(dir); }

    std::string bytes() const
    {
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), {}};
    }
    // Counts the directory's entries, so a temporary file left behind by the writer shows up as a
    // second entry.
    std::size_t files() const { return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {})); }
};

} // namespace

TEST(SetCenter, StartsShortTextsAtTheRoundedHalfway)
{
    // 1-based start position for texts of 1 to 8 characters.
    const std::array<std::size_t, 8> start = {40, 40, 40, 39, 38, 38, 38, 37};
    for (std::size_t n = 1; n <= start.size(); ++n) {
        const std::u32string text(n, U'x');
        const std::u32string line = SetCenter(text);
        // The number of leading blanks plus one is the 1-based start column; for four characters
        // the table expects 38 blanks, so the text starts at column 39.
        EXPECT_EQ(leadingBlanks(line) + 1, start[n - 1]) << n << " characters";
        EXPECT_EQ(line.substr(leadingBlanks(line)), text) << n << " characters";
    }
}

TEST(SetCenter, EdgesOfItsRange)
{
    const std::u32string full(80, U'a');
    EXPECT_EQ(SetCenter(full), full);
    // An empty text gives an empty line, not a line of blanks.
    EXPECT_EQ(SetCenter(U""), U"");
    // The blanks count toward the length that sets the position: both texts are placed as four
    // characters starting at column 39. Trailing blanks are then dropped from the result and
    // leading ones kept, which gives 38 and 40 blanks.
    EXPECT_EQ(SetCenter(U"ab  "), std::u32string(38, U' ') + U"ab") << "the text's own trailing blanks go";
    EXPECT_EQ(SetCenter(U"  ab"), std::u32string(40, U' ') + U"ab") << "its leading blanks stay";
    const std::u32string longer(95, U'b');
    EXPECT_EQ(SetCenter(longer + U"  "), longer) << "a text longer than the line is kept whole";
}

TEST(SetCenter, ClosingLineIs31BlanksAndTheText)
{
    const std::u32string closing = U"\u00AE\u00AE Akhir Laporan \u00AF\u00AF";
    ASSERT_EQ(closing.size(), 19u);
    // 31 blanks plus the 19 characters make a 50-character line.
    EXPECT_EQ(closingLine(), std::u32string(31, U' ') + closing);
    EXPECT_EQ(closingLine().size(), 50u);
}

TEST(SetRight, EndsAtPosition80)
{
    const std::u32string text = U"Tgl. Cetak: 05-Nov-2001 19:30:00";
    ASSERT_EQ(text.size(), 32u);
    // 48 blanks plus 32 characters is 80, so the text's last character sits at column 80.
    EXPECT_EQ(SetRight(text), std::u32string(48, U' ') + text);
    EXPECT_EQ(SetRight(U"Jumlah QSO: 49 "), std::u32string(65, U' ') + U"Jumlah QSO: 49 ");
    // 65 blanks plus 15 characters is 80, and the trailing blank takes column 80, which leaves the
    // last digit at index 78.
    EXPECT_EQ(SetRight(U"Jumlah QSO: 49 ").size(), 80u) << "a trailing blank is kept";
    EXPECT_EQ(SetRight(U"Jumlah QSO: 49 ")[78], U'9');
    // A text longer than the line comes back unchanged, with no blanks added and nothing cut.
    EXPECT_EQ(SetRight(std::u32string(90, U'c')), std::u32string(90, U'c'));
}

TEST(SetLine, IsTheRuleInItsBytes)
{
    const std::u32string line = SetLine();
    ASSERT_EQ(line.size(), 80u);
    const std::vector<std::u32string> lines = {line};
    // The 80 characters become 80 bytes: one end byte at each side with 78 of the same byte
    // between them, then CR LF.
    EXPECT_EQ(bytesOf(lines), "\xFE" + std::string(78, '\xC4') + "\xFE\r\n");
}

TEST(AppendLine, WindowsCodePageOneBytePerCharacter)
{
    const std::vector<std::u32string> lines = {U"D\u00E9sir\u00E9e \u0141\u20AC", U"", U"\u00AE\u00AF"};
    EXPECT_EQ(bytesOf(lines), "D\xE9sir\xE9" "e ?\x80\r\n\r\n\xAE\xAF\r\n");
}

TEST(NumberText, LeadingBlankOrMinus)
{
    // A number that is not negative gets a blank where a minus sign would go, so every number's
    // text is one sign position followed by its digits.
    EXPECT_EQ(numberText(7), U" 7");
    EXPECT_EQ(numberText(0), U" 0");
    EXPECT_EQ(numberText(-3), U"-3");
    EXPECT_EQ(numberText(1234567), U" 1234567");
}

TEST(ReportDate, TwentyCharactersInTheCLocale)
{
    EXPECT_EQ(reportDate(DateTime::fromParts(2001, 11, 5, 19, 30, 0)), U"05-Nov-2001 19:30:00");
    // Taking seven hours from 12-Nov 05:00 crosses midnight and gives 11-Nov 22:00, as a
    // seven-hour time offset does.
    EXPECT_EQ(reportDate(DateTime::fromParts(2001, 11, 12, 5, 0, 0) - DateTime::fromSeconds(7 * 3600)),
              U"11-Nov-2001 22:00:00");
}

// One column at the line's start: the row is the column's text, padded or cut.
TEST(LayoutRow, ColumnPadsAndCuts)
{
    struct Case {
        const char* name;
        std::u32string text;
        std::size_t width;
        Align align;
        std::u32string row;
    };
    // Left texts are cut to the width or padded with blanks, and the width counts characters
    // rather than bytes. Right-aligned numbers keep their sign blank only while it fits: " 100"
    // drops it to fill width 3, and " 1000" gives all four digits, one more than the column's
    // width.
    const Case cases[] = {
        {"left, cut", U"YB0ABCDE", 6, Align::Left, U"YB0ABC"},
        {"left, padded", U"YB", 6, Align::Left, U"YB    "},
        {"left, empty", U"", 3, Align::Left, U"   "},
        {"left, counts characters", U"D\u00E9sir\u00E9e", 8, Align::Left, U"D\u00E9sir\u00E9e "},
        {"right, number", U" 7", 3, Align::Right, U"  7"},
        {"right, two digits", U" 42", 3, Align::Right, U" 42"},
        {"right, negative", U"-3", 3, Align::Right, U" -3"},
        {"right, 100 drops its blank", U" 100", 3, Align::Right, U"100"},
        {"right, never cut", U" 1000", 3, Align::Right, U"1000"},
        {"right, empty", U"", 3, Align::Right, U"   "},
    };
    for (const auto& c : cases) {
        // A column is {start, width, align}; start 0 puts it at the line's first position.
        const std::array<Column, 1> column = {{{0, c.width, c.align}}};
        const std::array<std::u32string, 1> text = {c.text};
        EXPECT_EQ(layoutRow(column, text), c.row) << c.name;
    }
}

TEST(LayoutRow, PlacesColumnsAndLetsLongNumbersUseTheBlanksBefore)
{
    // The three columns cover positions 1–3, 5–10 and 12–14, with blanks at 0, 4 and 11 keeping
    // them apart.
    const std::array<Column, 3> columns = {{{1, 3, Align::Right}, {5, 6, Align::Left}, {12, 3, Align::Right}}};
    struct Case {
        const char* name;
        std::array<std::u32string, 3> texts;
        std::u32string row;
    };
    // A number wider than its column may use the blank before it only if that still leaves a blank
    // or the line's start in front of its digits. " 1000" in the first column takes position 0. In
    // the third column it would touch YB0AAA's last letter at 10, so it moves one right and the
    // row grows to 16 characters. " 10000" in the first column has no blank left to use, so it and
    // every later column move right by one.
    const Case cases[] = {
        {"fits", {U" 7", U"YB0AAA", U" 12"}, U"   7 YB0AAA  12"},
        {"long text cut", {U" 7", U"YH0ABCDE", U" 1"}, U"   7 YH0ABC   1"},
        {"three digits fill the column", {U" 100", U"YB", U" 999"}, U" 100 YB     999"},
        {"four digits take the line's first blank", {U" 1000", U"YB", U" 1"}, U"1000 YB       1"},
        {"a blank stays after the column before", {U" 1", U"YB0AAA", U" 1000"}, U"   1 YB0AAA 1000"},
        {"five digits move the rest right", {U" 10000", U"YB", U" 1"}, U"10000 YB       1"},
        {"empty number", {U"", U"YB", U""}, U"     YB        "},
    };
    for (const auto& c : cases)
        EXPECT_EQ(layoutRow(columns, c.texts), c.row) << c.name;
}

// Each report's row at the sizes a net can reach: roll call 9999, row 99999, contact 32767.
// moves gives how far each value stands from its column (a text by its first character, a
// number by its last digit); every other column must stay where its heading is.
TEST(LayoutRow, ReportRowsKeepTheirColumnsForWideNumbers)
{
    using namespace report::rows;
    const std::u32string date = U"05-Nov-2001 19:30:00";
    using Texts = std::vector<std::u32string>;
    // Builders for one row of each report, with only the values under test varying. The other
    // texts are fixed, and each fills its column as far as that column allows.
    const auto kegiatan = [&](std::u32string kode, std::u32string total) {
        return Texts{kode, date, U" - ", date, U"YB0AAA", U"YC0BBB", total};
    };
    const auto spesifik = [&](std::u32string row, std::u32string rst, std::u32string nilai) {
        return Texts{row, U"YB0AAA", U"OM Ahmad Sudirman", U"10", U"/", U"01", date, rst, nilai};
    };
    const auto logSheet = [&](std::u32string row, std::u32string kode, std::u32string urutan, std::u32string nilai) {
        return Texts{row, kode, U"YH0ABC", date, date, U"59+", urutan, nilai};
    };
    const auto peringkat = [&](std::u32string row, std::u32string units, std::u32string total, std::u32string nilai) {
        return Texts{row, U"YB0AAA", U"OM Ahmad Sudirman", units, total, nilai};
    };
    const std::u32string units = U"Jakarta, Jakarta Pusat";
    const std::u32string fullUnits = U"Jawa Tengah dan Daerah Istimewa, Kota Semarang";
    struct Case {
        const char* name;
        std::span<const Column> columns;
        Texts texts;
        std::vector<int> moves;
        std::size_t length;
    };
    // length is the row's number of characters. In these cases a row is 79 when no value moves
    // right and 80 when one does; a move of -1 means a number's last digit sits one left of its
    // column's end.
    const Case cases[] = {
        {"all roll calls: 100 and 999 fill their columns", kKegiatanKeseluruhan, kegiatan(U" 100", U" 999"),
         {0, 0, 0, 0, 0, 0, 0}, 79},
        {"all roll calls: roll call 9999 with 32767 contacts", kKegiatanKeseluruhan, kegiatan(U" 9999", U" 32767"),
         {0, 0, 0, 0, 0, 0, 0}, 79},
        {"one roll call: row 9999", kKegiatanSpesifik, spesifik(U" 9999", U"59+", U" 999"),
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 79},
        {"one roll call: score 1000 takes the blank after RST 59", kKegiatanSpesifik, spesifik(U" 1", U"59", U" 1000"),
         {0, 0, 0, 0, 0, 0, 0, 0, 0}, 79},
        {"one roll call: score 1000 never runs into RST 59+", kKegiatanSpesifik, spesifik(U" 1", U"59+", U" 1000"),
         {0, 0, 0, 0, 0, 0, 0, 0, 1}, 80},
        {"one roll call: score 32767 after RST 59", kKegiatanSpesifik, spesifik(U" 1", U"59", U" 32767"),
         {0, 0, 0, 0, 0, 0, 0, 0, 1}, 80},
        {"one roll call: row 32767 moves the row one right", kKegiatanSpesifik, spesifik(U" 32767", U"59+", U" 1"),
         {1, 1, 1, 1, 1, 1, 1, 1, 1}, 80},
        {"log sheet: roll call 9999, contact 32767", kLogSheet, logSheet(U" 1", U" 9999", U" 32767", U" 32767"),
         {-1, 0, 0, 0, 0, 0, 0, 0}, 79},
        {"log sheet: row 999, roll call 1000", kLogSheet, logSheet(U" 999", U" 1000", U" 1", U" 1"),
         {-1, 0, 0, 0, 0, 0, 0, 0}, 79},
        {"log sheet: row 1000 and roll call 1000 fill the blanks", kLogSheet, logSheet(U" 1000", U" 1000", U" 1", U" 1"),
         {0, 1, 1, 1, 1, 1, 1, 1}, 80},
        {"ranking: row 9999, 9999 roll calls, a 7-digit score", kSeluruhCallsign,
         peringkat(U" 9999", units, U" 9999", U" 1234567"), {0, 0, 0, 0, -1, 0}, 79},
        {"ranking: row 99999 moves the row one right", kSeluruhCallsign, peringkat(U" 99999", units, U" 1", U" 5"),
         {1, 1, 1, 1, 1, 1}, 80},
        {"ranking: 1000 roll calls after a unit text that fills its column", kSeluruhCallsign,
         peringkat(U" 1", fullUnits, U" 1000", U" 5"), {0, 0, 0, 0, 1, 1}, 80},
    };
    // Shifts a position by a signed move; the trip through ptrdiff_t lets a move of -1 take
    // effect.
    const auto column = [](std::size_t col, int move) {
        return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(col) + move);
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.texts.size(), c.columns.size());
        ASSERT_EQ(c.moves.size(), c.columns.size());
        const std::u32string row = layoutRow(c.columns, c.texts);
        EXPECT_EQ(row.size(), c.length);
        for (std::size_t i = 0; i < c.columns.size(); ++i) {
            const Column& f = c.columns[i];
            const std::u32string_view text = c.texts[i];
            // A left-aligned text must start at its column's moved start, cut to the column width.
            if (f.align == Align::Left) {
                const std::size_t start = column(f.start, c.moves[i]);
                const std::u32string_view shown = text.substr(0, f.width);
                EXPECT_EQ(std::u32string_view(row).substr(start, shown.size()), shown) << "column " << i;
                continue;
            }
            // A right-aligned number, without its sign blank, must end at its column's moved end,
            // with a blank or the line's start just before its digits. This is how the check shows
            // a wide number never runs into the text in front of it.
            const std::u32string_view digits = text.substr(text.find_first_not_of(U' '));
            const std::size_t end = column(f.start + f.width, c.moves[i]);
            ASSERT_LE(end, row.size()) << "column " << i;
            EXPECT_EQ(std::u32string_view(row).substr(end - digits.size(), digits.size()), digits) << "column " << i;
            const std::size_t before = end - digits.size();
            EXPECT_TRUE(before == 0 || row[before - 1] == U' ') << "column " << i << " runs into the text before it";
        }
    }
}

TEST_F(EarlierReport, WriterReplacesTheFileOnlyOnCommit)
{
    // The 600 long lines pass through the writer's buffer more than once, yet the earlier bytes
    // must remain until commit. After commit the directory must hold only the one file.
    ReportWriter out(file);
    for (const auto& line : lines)
        out.line(line);
    EXPECT_EQ(bytes(), "earlier");
    out.commit();
    EXPECT_EQ(bytes(), bytesOf(lines));
    EXPECT_EQ(files(), 1u);
}

TEST_F(EarlierReport, WriterLeftWithoutCommitLeavesTheEarlierFileAndNoTrace)
{
    {
        // The writer goes out of scope without commit: the earlier file must stay, and files()
        // shows no temporary file was left.
        ReportWriter out(file);
        for (const auto& line : lines)
            out.line(line);
    } // as when a database failure ends a report half-way
    EXPECT_EQ(bytes(), "earlier");
    EXPECT_EQ(files(), 1u);
}

TEST(ReportWriter, FileThatCannotBeWrittenIsToldAtCommit)
{
    // The directory does not exist, so the file cannot be created in it.
    const fs::path file = fs::temp_directory_path() / "no-such-directory-here" / "TEMP.PRN";
    ReportWriter out(file);
    // Writing a line does not fail here; the failure is only reported at commit, as a
    // ReportFileError whose text names the path and gives the reason.
    EXPECT_NO_THROW(out.line(U"x"));
    try {
        out.commit();
        FAIL() << "committed into a missing directory";
    } catch (const ReportFileError& e) {
        EXPECT_NE(std::string(e.what()).find(file.string()), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("direktorinya tidak ada"), std::string::npos) << e.what();
    }
}
