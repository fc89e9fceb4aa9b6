/*
 * Tests how announcement names are listed from an audio folder under a base directory and how a
 * listed name is turned back into a file path. Each test builds files in a TempDir, then calls
 * announcementNames, announcementPath or resolveIgnoringCase on it. The table shows that the
 * listing takes at most four .wav files from a folder spelled AUDIO, Audio or audio, sorts them
 * without regard to case, and cuts each name at its first dot. The path tests show that a name
 * maps back to name plus ".WAV", resolved ignoring the case of folder and extension.
 */
#include "TempDir.h"
#include "Announcements.h"

#include <gtest/gtest.h>

#include <vector>

namespace fs = std::filesystem;

namespace {

using Names = std::vector<std::string>;

TEST(AnnouncementNames, FirstFourWavFilesInNameOrderUpToTheFirstDot)
{
    // A trailing slash in files makes a directory instead of a file, so "empty folder" yields a
    // folder with nothing in it.
    struct Case {
        const char* name;
        std::vector<const char*> files;
        Names expected;
    };
    const Case cases[] = {
        {"no folder", {}, {}},
        {"empty folder", {"AUDIO/"}, {}},
        {"two files", {"AUDIO/Pembukaan.WAV", "AUDIO/Penutupan.WAV"}, {"Pembukaan", "Penutupan"}},
        {"six files, made out of order",
         {"AUDIO/F.WAV", "AUDIO/c.WAV", "AUDIO/A.WAV", "AUDIO/e.WAV", "AUDIO/B.WAV", "AUDIO/d.WAV"},
         {"A", "B", "c", "d"}},
        {"folder Audio, extensions of either case", {"Audio/Salam.wav", "Audio/Acara.WAV", "Audio/Berita.Wav"},
         {"Acara", "Berita", "Salam"}},
        {"folder audio", {"audio/Salam.wav"}, {"Salam"}},
        {"other files left out", {"AUDIO/Catatan.txt", "AUDIO/Salam.WAV", "AUDIO/WAV", "AUDIO/Lagu.mp3"}, {"Salam"}},
        {"several dots", {"AUDIO/Salam.pagi.semua.WAV", "AUDIO/Zulu.WAV"}, {"Salam", "Zulu"}},
        {"a folder named like a file", {"AUDIO/Folder.WAV/x", "AUDIO/Salam.WAV"}, {"Salam"}},
    };
    // A fresh TempDir per case keeps the files of one case out of the next.
    for (const auto& c : cases) {
        TempDir dir;
        for (const char* f : c.files) {
            if (std::string(f).back() == '/')
                fs::create_directories(dir.path() / f);
            else
                dir.write(f);
        }
        // The case name goes into the failure message, since the loop shares one test name.
        EXPECT_EQ(announcementNames(dir.path()), c.expected) << c.name;
    }
}

TEST(AnnouncementPath, FindsTheListedFileWhateverTheCaseOfFolderAndExtension)
{
    TempDir dir;
    const auto file = dir.write("AUDIO/Pembukaan.wav");
    EXPECT_EQ(announcementPath(dir.path(), "Pembukaan"), file);
    // Beyond the string match, this checks that the returned path reaches the very file written.
    EXPECT_TRUE(fs::equivalent(announcementPath(dir.path(), "Pembukaan"), file));
}

TEST(AnnouncementPath, NameWithSeveralDotsAsksForAnotherFile)
{
    TempDir dir;
    dir.write("AUDIO/Salam.pagi.WAV");
    const Names names = announcementNames(dir.path());
    ASSERT_EQ(names, Names{"Salam"});
    const fs::path asked = announcementPath(dir.path(), names[0]);
    EXPECT_EQ(asked.filename(), "Salam.WAV");
    EXPECT_FALSE(fs::exists(asked));

    const auto other = dir.write("AUDIO/Salam.WAV");
    EXPECT_EQ(announcementPath(dir.path(), "Salam"), other);
}

TEST(AnnouncementPath, ListingAndPlaybackUseOneFolderWhereTwoDifferOnlyInCase)
{
    TempDir dir;
    dir.write("Audio/Satu.WAV");
    dir.write("AUDIO/Dua.WAV");
    const Names names = announcementNames(dir.path());
    // With both spellings of the folder present, only one folder is listed, so one name comes
    // back, and its path must exist; listing and lookup pick the same folder.
    ASSERT_EQ(names.size(), 1u);
    EXPECT_TRUE(fs::exists(announcementPath(dir.path(), names[0]))) << names[0];
}

TEST(AnnouncementPath, PrefersTheFileWhoseNameDiffersOnlyInItsExtension)
{
    TempDir dir;
    dir.write("Audio/SALAM.WAV");
    const auto salam = dir.write("Audio/Salam.wav");
    // Both files match "Salam.WAV" ignoring case; the one whose stem matches exactly is returned.
    EXPECT_EQ(announcementPath(dir.path(), "Salam"), salam);
}

TEST(ResolveIgnoringCase, ReplacesOnlyTheMissingParts)
{
    TempDir dir;
    const auto beep = dir.write("Beep.wav");
    const auto inAudio = dir.write("audio/Salam.Wav");
    // Only the parts that are missing are swapped for their existing spelling. A missing folder
    // ("Hilang") leaves the whole path unchanged, and a path that exists comes back as is.
    EXPECT_EQ(resolveIgnoringCase(dir.path() / "Beep.WAV"), beep);
    EXPECT_EQ(resolveIgnoringCase(dir.path() / "AUDIO" / "Salam.WAV"), inAudio);
    EXPECT_EQ(resolveIgnoringCase(dir.path() / "Hilang" / "Salam.WAV"), dir.path() / "Hilang" / "Salam.WAV");
    EXPECT_EQ(resolveIgnoringCase(beep), beep);
}

} // namespace
