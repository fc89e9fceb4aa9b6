#pragma once

#include "PortWriter.h"

#include <filesystem>

// Writes the byte to the I/O port at that address through /dev/port (or the device given),
// opened at the first write. It owns the open descriptor, so it moves but never copies.
class DevPortWriter : public PortWriter {
public:
    explicit DevPortWriter(std::filesystem::path device = "/dev/port");
    ~DevPortWriter() override;
    DevPortWriter(DevPortWriter&& other) noexcept;
    DevPortWriter& operator=(DevPortWriter&& other) noexcept;
    DevPortWriter(const DevPortWriter&) = delete;
    DevPortWriter& operator=(const DevPortWriter&) = delete;
    void write(std::int16_t port, std::int16_t value) override;

private:
    std::filesystem::path m_device;
    int m_fd = -1;
};
