#include "Announcements.h"

#include "Text.h"

#include <algorithm>
#include <tuple>

namespace fs = std::filesystem;

namespace {

std::string stem(const std::string& name) { return name.substr(0, name.rfind('.')); }

// The name of the entry of dir that is name without regard to letter case; name itself where
// it exists or nothing matches. Where several match, one that differs only in its extension's
// case comes first, then name order, so that every caller asking for a name reaches one file.
std::string nameIgnoringCase(const fs::path& dir, const std::string& name)
{
    std::error_code ec;
    if (fs::exists(dir / name, ec))
        return name;
    std::vector<std::string> matches;
    for (const auto& e : fs::directory_iterator(dir, ec)) {
        std::string entry = e.path().filename().string();
        if (text::sameIgnoringCase(entry, name))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return name;
    const auto key = [&](const std::string& m) { return std::make_tuple(stem(m) != stem(name), m); };
    return *std::min_element(matches.begin(), matches.end(),
                             [&](const std::string& a, const std::string& b) { return key(a) < key(b); });
}

// The one announcement folder, for the listing ("AUDIO") and the playback ("Audio") alike.
fs::path audioFolder(const fs::path& programDir)
{
    std::error_code ec;
    std::vector<std::string> matches;
    for (const auto& e : fs::directory_iterator(programDir, ec)) {
        std::string entry = e.path().filename().string();
        if (text::sameIgnoringCase(entry, "audio") && e.is_directory(ec))
            matches.push_back(std::move(entry));
    }
    if (matches.empty())
        return programDir / "Audio";
    return programDir / *std::min_element(matches.begin(), matches.end());
}

bool hasWavExtension(const fs::path& p) { return text::sameIgnoringCase(p.extension().string(), ".wav"); }

} // namespace

fs::path resolveIgnoringCase(const fs::path& path)
{
    std::error_code ec;
    if (path.empty() || fs::exists(path, ec))
        return path;
    fs::path result = path.root_path();
    for (const auto& part : path.relative_path())
        result /= nameIgnoringCase(result.empty() ? fs::path(".") : result, part.string());
    return result;
}

std::vector<std::string> announcementNames(const fs::path& programDir)
{
    std::vector<std::string> files;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(audioFolder(programDir), ec))
        if (e.is_regular_file(ec) && hasWavExtension(e.path()))
            files.push_back(e.path().filename().string());
    // Name order as a listing that ignores letter case gives it; the byte order settles ties.
    std::sort(files.begin(), files.end(), [](const std::string& a, const std::string& b) {
        return text::lessIgnoringCase(a, b) || (!text::lessIgnoringCase(b, a) && a < b);
    });
    if (files.size() > 4)
        files.resize(4);
    for (auto& f : files)
        f = f.substr(0, f.find('.'));
    return files;
}

fs::path announcementPath(const fs::path& programDir, const std::string& caption)
{
    const fs::path folder = audioFolder(programDir);
    return folder / nameIgnoringCase(folder, caption + ".WAV");
}
