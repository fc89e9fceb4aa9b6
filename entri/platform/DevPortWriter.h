#pragma once

#include "TxControl.h"

#include <filesystem>

// Writes the byte to the I/O port at that address through /dev/port (or the device given),
// opened at the first write.
class DevPortWriter : public PortWriter {
public:
    explicit DevPortWriter(std::filesystem::path device = "/dev/port");
    ~DevPortWriter() override;
    void write(std::int16_t port, std::int16_t value) override;

private:
    std::filesystem::path m_device;
    int m_fd = -1;
};
