#include "TxControl.h"

#include <algorithm>
#include <cctype>

namespace fs = std::filesystem;

namespace {

bool sameIgnoringCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The entry of dir whose name equals name without regard to letter case; name itself if none.
fs::path findIgnoringCase(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return dir / name;
    for (const auto& e : fs::directory_iterator(dir, ec))
        if (sameIgnoringCase(e.path().filename().string(), name))
            return e.path();
    return dir / name;
}

bool hasWavExtension(const fs::path& p) { return sameIgnoringCase(p.extension().string(), ".wav"); }

} // namespace

std::vector<std::string> announcementNames(const fs::path& programDir)
{
    const fs::path folder = findIgnoringCase(programDir, "AUDIO");
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder, ec))
        if (e.is_regular_file(ec) && hasWavExtension(e.path()))
            files.push_back(e.path().filename().string());
    std::sort(files.begin(), files.end());
    if (files.size() > 4)
        files.resize(4);
    for (auto& f : files)
        f = f.substr(0, f.find('.'));
    return files;
}

fs::path announcementPath(const fs::path& programDir, const std::string& caption)
{
    return findIgnoringCase(findIgnoringCase(programDir, "Audio"), caption + ".WAV");
}
