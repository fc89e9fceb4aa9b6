/*
 * Writes WAV files with libsndfile, plays them through AlsaWavPlayer into an ALSA file sink and
 * compares the raw samples that come out with those written. Each play call is timed to show that
 * it blocks for the length of the sound. Unplayable files, missing files, folders and unknown
 * devices must return without throwing and produce no output. The last two tests put the real
 * player inside TxControl and check that missing sounds and named pipes leave keying and unkeying
 * intact.
 */
#include "AlsaWavPlayer.h"
#include "ConsoleFakes.h"
#include "TempDir.h"
#include "WatchedFifo.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <chrono>
#include <cmath>
#include <cstring>
#include <functional>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// Interleaved 16-bit samples of a tone, different in each channel, so that a swapped or
// dropped channel shows.
std::vector<short> tone(int rate, int channels, double seconds)
{
    // For example, 8000 Hz for 0.3 s gives 2400 frames, each holding one sample per channel.
    const int frames = static_cast<int>(rate * seconds);
    std::vector<short> samples;
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples.push_back(static_cast<short>(8000 * std::sin(i * (c + 1) * 0.05) + 100 * c));
    return samples;
}

void writeWav(const std::filesystem::path& file, int rate, int channels, const std::vector<short>& samples)
{
    SF_INFO info{};
    info.samplerate = rate;
    info.channels = channels;
    info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
    std::filesystem::create_directories(file.parent_path());
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    ASSERT_NE(f, nullptr) << sf_strerror(nullptr);
    // sf_writef_short counts frames, so the interleaved sample count is divided by the number of
    // channels.
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size() / static_cast<std::size_t>(channels)));
    sf_close(f);
}

std::vector<short> readRaw(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Two bytes per sample, read in the host's byte order. An odd trailing byte is dropped, and a
    // file that cannot be opened gives an empty vector.
    std::vector<short> samples(bytes.size() / 2);
    std::memcpy(samples.data(), bytes.data(), samples.size() * 2);
    return samples;
}

// ALSA's file plugin: takes the samples as raw data into a file, without a clock of its own.
std::string fileSink(const std::filesystem::path& raw) { return "file:'" + raw.string() + "',raw"; }

double secondsOf(const std::function<void()>& f)
{
    // steady_clock cannot jump with wall-clock changes, so the measured time is the real duration
    // of the call.
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

TEST(AlsaWavPlayer, Decodes16BitPcmAndReturnsOnlyWhenTheSoundHasFinished)
{
    struct Case {
        const char* name;
        int rate, channels;
    };
    const Case cases[] = {{"mono 8 kHz", 8000, 1}, {"stereo 22.05 kHz", 22050, 2}};
    for (const auto& c : cases) {
        TempDir dir;
        const auto samples = tone(c.rate, c.channels, 0.3);
        writeWav(dir.path() / "Beep.WAV", c.rate, c.channels, samples);
        AlsaWavPlayer player{fileSink(dir.path() / "out.raw")};

        const double took = secondsOf([&] { player.play(dir.path() / "Beep.WAV"); });

        // The file sink has no clock, so only the player's own waiting can make the call last as
        // long as the sound.
        EXPECT_GE(took, 0.3) << c.name << ": returned before the sound's length had passed";
        EXPECT_EQ(readRaw(dir.path() / "out.raw"), samples) << c.name;
    }
}

TEST(AlsaWavPlayer, BlocksForTheSoundOnTheNullDevice)
{
    TempDir dir;
    writeWav(dir.path() / "Salam.WAV", 8000, 1, tone(8000, 1, 0.3));
    // The null device discards the sound, yet the call must still block.
    AlsaWavPlayer player{"null"};
    EXPECT_GE(secondsOf([&] { player.play(dir.path() / "Salam.WAV"); }), 0.3);
}

TEST(AlsaWavPlayer, FindsTheFileWhateverTheCaseOfFolderAndExtension)
{
    TempDir dir;
    const auto samples = tone(8000, 1, 0.05);
    writeWav(dir.path() / "audio" / "Salam.wav", 8000, 1, samples);
    AlsaWavPlayer player{fileSink(dir.path() / "out.raw")};
    // The player is asked for Audio/Salam.WAV while the file is audio/Salam.wav, so the match must
    // ignore the case of the folder and of the extension.
    player.play(dir.path() / "Audio" / "Salam.WAV");
    EXPECT_EQ(readRaw(dir.path() / "out.raw"), samples);
}

TEST(AlsaWavPlayer, WhatCannotBePlayedPlaysNothingAndReturns)
{
    TempDir dir;
    dir.write("Teks.WAV", "RIFF? no, only some text that is not a sound");
    dir.write("Kosong.WAV");
    writeWav(dir.path() / "Bunyi.WAV", 8000, 1, tone(8000, 1, 0.05));
    struct Case {
        const char* name;
        std::string device;
        std::filesystem::path file;
    };
    // Every case shares out.raw, which must stay unwritten; the last case plays a good file to a
    // device that does not exist.
    const Case cases[] = {
        {"not a WAV", fileSink(dir.path() / "out.raw"), dir.path() / "Teks.WAV"},
        {"empty file", fileSink(dir.path() / "out.raw"), dir.path() / "Kosong.WAV"},
        {"missing file", fileSink(dir.path() / "out.raw"), dir.path() / "Hilang.WAV"},
        {"a folder", fileSink(dir.path() / "out.raw"), dir.path()},
        {"no such device", "tidak_ada_perangkat", dir.path() / "Bunyi.WAV"},
    };
    for (const auto& c : cases) {
        AlsaWavPlayer player{c.device};
        EXPECT_NO_THROW(player.play(c.file)) << c.name;
        EXPECT_TRUE(readRaw(dir.path() / "out.raw").empty()) << c.name;
    }
}

// The real player, given sound files that are not there, returns quietly and keying goes on.
TEST(TxControlWithRealPlayer, MissingBeepAndAnnouncementKeyAndUnkeyAsUsual)
{
    EventLog log;
    RollCallData data = rollCallData(888);
    RecordingPort port{log};
    AlsaWavPlayer player{"null"};
    RecordingIndicator indicator{log};
    // A directory that is not there, so neither the beep nor the announcement exists.
    const auto dir = std::filesystem::temp_directory_path() / "entri-tx-no-such-dir";
    TxControl tx{data, port, player, indicator, dir};
    tx.PlayWave(dir / "Audio" / "Hilang.WAV");
    // The real player adds nothing to the log, so it holds only the keying and unkeying, with no
    // sounds.
    EXPECT_EQ(log, (EventLog{"led on", "port 888=1", "events", "port 888=0", "led off"}));
}

// A named pipe in the place of the beep or of an announcement would hold the console with the
// transmitter keyed; it is skipped unopened, and the keying goes on to its end.
TEST(TxControlWithRealPlayer, NamedPipesForBeepAndAnnouncementAreSkippedAndTheTransmitterUnkeyed)
{
    TempDir dir;
    // The folder is AUDIO while PlayWave asks for Audio, so the player's case-insensitive lookup
    // reaches the pipe.
    std::filesystem::create_directories(dir.path() / "AUDIO");
    WatchedFifo beep(dir.path() / "Beep.WAV");
    WatchedFifo announcement(dir.path() / "AUDIO" / "Salam.WAV");
    ASSERT_TRUE(beep.made() && announcement.made());
    EventLog log;
    RollCallData data = rollCallData(888);
    RecordingPort port{log};
    AlsaWavPlayer player{"null"};
    RecordingIndicator indicator{log};
    TxControl tx{data, port, player, indicator, dir.path()};

    tx.PTTOn();
    tx.PTTOff();
    tx.PlayWave(dir.path() / "Audio" / "Salam.WAV");

    EXPECT_EQ(log, (EventLog{"led on", "port 888=1", "events", "port 888=0", "led off", "led on", "port 888=1",
                             "events", "port 888=0", "led off"}));
    // Neither pipe was opened for reading, so no play call waited for a writer.
    EXPECT_FALSE(beep.openedForReading());
    EXPECT_FALSE(announcement.openedForReading());
}

} // namespace
