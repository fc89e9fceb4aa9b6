/*
 * Checks DevPortWriter with a plain file as its device. A write puts the value's byte at the
 * offset equal to the port address, and negative 16-bit ports wrap to addresses above 32767. The
 * writer is move-only and keeps its open descriptor across moves. A device that cannot be opened
 * throws PortError naming the port, the path and the reason, and is tried again on the next write.
 */
#include "DevPortWriter.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <fstream>
#include <type_traits>
#include <utility>
#include <sys/stat.h>

namespace {

// A plain file stands in for /dev/port: offset = port address.
std::string bytesOf(const std::filesystem::path& file)
{
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(DevPortWriter, WritesTheValueByteAtTheOffsetOfThePort)
{
    TempDir dir;
    // 65536 bytes of 0x55, one per 16-bit port address, so any stray byte written nearby shows.
    const auto device = dir.write("port", std::string(0x10000, '\x55'));
    DevPortWriter writer{device};

    writer.write(888, 1);
    std::string bytes = bytesOf(device);
    EXPECT_EQ(bytes[888], '\x01');
    EXPECT_EQ(bytes[887], '\x55');
    EXPECT_EQ(bytes[889], '\x55');

    writer.write(888, 0);
    EXPECT_EQ(bytesOf(device)[888], '\x00');

    // A negative 16-bit port number is the address above 32767.
    writer.write(-8176, 1);
    bytes = bytesOf(device);
    // -8176 + 65536 = 57360, that is 0xE010.
    EXPECT_EQ(bytes[0xE010], '\x01');
    // The write did not grow the file.
    EXPECT_EQ(bytes.size(), 0x10000u);
}

static_assert(!std::is_copy_constructible_v<DevPortWriter> && !std::is_copy_assignable_v<DevPortWriter>,
              "two writers would close one descriptor twice");
static_assert(std::is_nothrow_move_constructible_v<DevPortWriter> && std::is_nothrow_move_assignable_v<DevPortWriter>);

TEST(DevPortWriter, MovedWriterKeepsTheOpenDeviceAndTheSourceClosesNothing)
{
    TempDir dir;
    const auto device = dir.write("port", std::string(1024, '\0'));
    DevPortWriter moved{dir.path() / "none"};
    {
        DevPortWriter first{device};
        first.write(888, 1);
        // The device goes away: only the descriptor already open can still reach it.
        std::filesystem::rename(device, dir.path() / "gone");
        // first goes out of scope after being moved from; its destructor must not close the
        // descriptor that moved now holds.
        moved = std::move(first);
    }
    moved.write(889, 1);
    EXPECT_EQ(bytesOf(dir.path() / "gone")[889], '\x01');
    DevPortWriter again{std::move(moved)};
    again.write(890, 1);
    EXPECT_EQ(bytesOf(dir.path() / "gone")[890], '\x01');
}

TEST(DevPortWriter, DeviceThatCannotBeOpenedThrowsNamingThePortAndTheReason)
{
    TempDir dir;
    // Constructing the writer on a missing path does not throw; the failure comes with the first
    // write.
    DevPortWriter writer{dir.path() / "port"};
    try {
        writer.write(888, 1);
        FAIL() << "no PortError";
    } catch (const PortError& e) {
        const std::string message = e.what();
        // 888 is 0x378 in hexadecimal, and the message gives both forms.
        EXPECT_NE(message.find("888 (0x378)"), std::string::npos) << message;
        EXPECT_NE(message.find((dir.path() / "port").string()), std::string::npos) << message;
        EXPECT_NE(message.find("No such file or directory"), std::string::npos) << message;
    }
    EXPECT_FALSE(std::filesystem::exists(dir.path() / "port")) << "a missing device must not be created";

    // The next write tries again and finds the device that has appeared meanwhile.
    const auto device = dir.write("port", std::string(1024, '\0'));
    writer.write(888, 1);
    EXPECT_EQ(bytesOf(device)[888], '\x01');
}

} // namespace
