#pragma once

#include <stdexcept>

// The database file opened and reads, but its settings cannot run a roll call (Konfigurasi
// without a record). The message names the file and what to fill in, for the operator.
struct ConfigError : std::runtime_error {
    using std::runtime_error::runtime_error;
};
