#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace db {

// A field value. std::monostate is a missing value (SQL NULL), distinct from the empty text.
using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

inline bool isNull(const Value& v) { return std::holds_alternative<std::monostate>(v); }

} // namespace db
