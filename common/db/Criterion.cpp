/*
 * Builds a WHERE condition from two parallel lists: each term holds a field and whether it is a
 * suffix match, and the value at the same index is its parameter, so sql() placeholders and
 * values() stay in step.
 */
#include "db/Criterion.h"

namespace db {

Criterion Criterion::equals(std::string field, Value value)
{
    Criterion c;
    c.m_terms.push_back({std::move(field), false});
    c.m_values.push_back(std::move(value));
    return c;
}

Criterion Criterion::endsWith(std::string field, std::string text)
{
    // A text of 50%_A gives the pattern %50\%\_A, which LIKE with ESCAPE '\' reads as a literal
    // ending.
    std::string pattern = "%";
    for (char ch : text) {
        if (ch == '%' || ch == '_' || ch == '\\')
            pattern += '\\';
        pattern += ch;
    }
    Criterion c;
    c.m_terms.push_back({std::move(field), true});
    c.m_values.emplace_back(std::move(pattern));
    return c;
}

Criterion& Criterion::andEquals(std::string field, Value value) &
{
    m_terms.push_back({std::move(field), false});
    m_values.push_back(std::move(value));
    return *this;
}

// Lets a chain start from a temporary, such as equals(...).andEquals(...), and still yield an
// rvalue.
Criterion&& Criterion::andEquals(std::string field, Value value) &&
{
    andEquals(std::move(field), std::move(value));
    return std::move(*this);
}

bool Criterion::sameForm(const Criterion& other) const { return m_terms == other.m_terms; }

std::string Criterion::sql() const
{
    std::string out;
    for (const auto& t : m_terms) {
        if (!out.empty())
            out += " AND ";
        // Field names come from the program's own code, never from input.
        out += '"' + t.field + '"';
        out += t.suffix ? " LIKE ? ESCAPE '\\'" : " = ?";
    }
    return out;
}

} // namespace db
