#pragma once

#include "db/Value.h"

#include <string>
#include <vector>

namespace db {

// A search criterion built from typed values. Values are bound as parameters, never pasted
// into SQL, so quotes and pattern characters are only ever compared.
class Criterion {
public:
    // field = value; text compares without regard to letter case (the columns are NOCASE).
    static Criterion equals(std::string field, Value value);
    // The field ends with text; every character of text, % _ \ ' included, matches itself.
    static Criterion endsWith(std::string field, std::string text);

    // Adds a further equality that must hold as well.
    Criterion&& andEquals(std::string field, Value value) &&;
    Criterion& andEquals(std::string field, Value value) &;

    // The SQL condition with ? placeholders, and the values in placeholder order.
    std::string sql() const;
    const std::vector<Value>& values() const { return m_values; }
    // True when other has the same fields and kinds of comparison, so the same SQL serves it.
    bool sameForm(const Criterion& other) const;

private:
    struct Term {
        std::string field;
        bool suffix;
        bool operator==(const Term&) const = default;
    };
    std::vector<Term> m_terms;
    std::vector<Value> m_values;
};

} // namespace db
