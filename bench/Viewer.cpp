// The report viewer: laporan's showReport on a ranking file of 50,000 and of 624,000 lines,
// beside the step of a bare Qt program that shows the same bytes in the same viewer, read as
// Latin-1 (the cheapest decoding Qt has; Qt itself takes CR LF as one line end). Each step
// ends when the window has painted. ratio = viewer / bare.
// PeakMemory runs each step once in a fresh process of this program and counts the peak
// resident memory that the step added to the window it replaced the text of.
#include "DateTime.h"
#include "Fixtures.h"
#include "RollCallDatabase.h"
#include "Utama.h"
#include "db/Database.h"

#include <QApplication>
#include <QPlainTextEdit>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

namespace {

// Lines as the ranking lays them out: its rules, accented names, 80 characters, CR LF.
std::string rankingFile(int lines)
{
    std::string rule = "\xFE" + std::string(78, '\xC4') + "\xFE";
    std::string out;
    out.reserve(static_cast<std::size_t>(lines) * 82);
    char row[96];
    for (int i = 1; i <= lines; ++i) {
        if (i % 40 == 1) {
            out += rule;
        } else {
            std::snprintf(row, sizeof row, "%6d  YB%d%c%c%c  %-24.24s %-24.24s %4d %5d", i, i % 10, 'A' + i % 26,
                          'A' + i / 26 % 26, 'A' + i / 676 % 26, i % 3 ? "OM Budi Santoso" : "YL D\xE9sir\xE9" "e Ren\xE9" "e",
                          i % 2 ? "Jawa Barat, Kota Bandung" : "Jakarta, Jakarta Selatan", i % 500, i % 9000);
            out += row;
        }
        out += "\r\n";
    }
    return out;
}

// The report program's main window over an empty database, shown. Its viewer shows a report
// as the program does, or as a bare Qt program would, on the same widget.
struct Viewer {
    Viewer()
    {
        data.database = db::Database::createInMemory();
        data.openHistoryRecordsets();
        utama = std::make_unique<laporan::Utama>(data, clock);
        utama->show();
        QApplication::processEvents();
    }
    void show(const std::string& bytes)
    {
        utama->showReport(bytes);
        QApplication::processEvents();
    }
    void showBare(const std::string& bytes)
    {
        utama->Display->setPlainText(QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size())));
        QApplication::processEvents();
    }
    RollCallDatabase data;
    FixedClock clock;
    std::unique_ptr<laporan::Utama> utama;
};

void ShowReport(benchmark::State& state)
{
    const std::string bytes = rankingFile(static_cast<int>(state.range(0)));
    Viewer viewer;
    const QPlainTextEdit& shown = *viewer.utama->Display;
    viewer.show(bytes);
    const auto lines = shown.blockCount();
    const auto characters = shown.toPlainText().size();
    viewer.showBare(bytes);
    if (shown.blockCount() != lines || shown.toPlainText().size() != characters) {
        state.SkipWithError("the bare program shows another text");
        return;
    }
    bench::sideBySide(state, [&] { viewer.show(bytes); }, [&] { viewer.showBare(bytes); });
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes.size()));
}
BENCHMARK(ShowReport)->Arg(50000)->Arg(624000)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

long statusKb(const char* field)
{
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(in, line))
        if (line.compare(0, key.size(), key) == 0)
            return std::atol(line.c_str() + key.size());
    throw std::runtime_error(std::string("no ") + field + " in /proc/self/status");
}

// In a process of its own: one window shows one report, then another (the first report
// shown stands for the one the window showed before); prints the peak resident kilobytes
// that the second step added.
int peakChild(std::string_view which, int lines)
{
    const std::string first = rankingFile(lines / 10);
    const std::string bytes = rankingFile(lines);
    Viewer viewer;
    const auto step = [&](const std::string& b) { which == "bare" ? viewer.showBare(b) : viewer.show(b); };
    step(first);
    const long before = statusKb("VmRSS");
    std::ofstream("/proc/self/clear_refs") << "5"; // the peak starts again from here
    step(bytes);
    std::printf("%ld\n", statusKb("VmHWM") - before);
    return 0;
}

std::string g_self;

double peakMb(const char* which, int lines)
{
    const std::string command = "'" + g_self + "' --peak-of " + which + " " + std::to_string(lines);
    FILE* child = ::popen(command.c_str(), "r");
    long kb = -1;
    if (!child || std::fscanf(child, "%ld", &kb) != 1)
        kb = -1;
    if (child)
        ::pclose(child);
    if (kb < 0)
        throw std::runtime_error("no figure from " + command);
    return static_cast<double>(kb) / 1024.0;
}

void PeakMemory(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    double viewer = 0, bare = 0;
    for (auto _ : state) {
        viewer = peakMb("viewer", lines);
        bare = peakMb("bare", lines);
    }
    state.counters["viewer_MB"] = viewer;
    state.counters["bare_MB"] = bare;
    state.counters["ratio"] = bare > 0 ? viewer / bare : 0;
}
BENCHMARK(PeakMemory)->Arg(624000)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    const bool child = argc == 4 && std::string_view(argv[1]) == "--peak-of";
    int qtArgc = 1;
    QApplication app(qtArgc, argv);
    if (child)
        return peakChild(argv[2], std::atoi(argv[3]));
    g_self = std::filesystem::read_symlink("/proc/self/exe").string();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
