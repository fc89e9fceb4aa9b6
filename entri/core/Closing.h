#pragma once

#include <functional>
#include <stdexcept>
#include <string>

struct RollCallData;

// The two messages with which an operator's callsign is refused.
inline constexpr const char* kOperatorEmpty = "Pada kotak data operator, ketikkan callsign yang dikenal oleh sistem!";
inline constexpr const char* kOperatorUnknown =
    "Callsign yang Anda ketik tidak terdaftar. Yakinkan pengetikan Anda sudah benar...";

struct OperatorCheck {
    bool accepted = false;
    std::string message;  // when refused: what Salah shows
    std::string callsign; // when accepted: the typed text in upper case, blanks kept
    std::string result;   // when accepted: callsign, ", " and the member's Nama as stored
};

// A closing that could not be written. Nothing of it is in the file; the contacts are still
// in Proses for the next closing.
struct CloseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The end of a roll call: either leaving with the contacts kept, or closing it: confirming
// the two operators against Anggota, then archiving the contacts of Proses under a new
// Kegiatan record, scoring them and adding to the members' totals, all in one transaction,
// and ending the program.
class Closing {
public:
    // progress(i, n): contact i of n is archived.
    using Progress = std::function<void(int i, int n)>;

    Closing(RollCallData& data, std::function<void()> endProgram);

    // Looks the text up exactly as typed (letter case ignored by the database).
    OperatorCheck confirmOperator(const std::string& typed);

    // Archives the roll call and then ends the program. Either all of it is in the file or,
    // on CloseError, none of it; the program is not ended then.
    void close(const std::string& operatorRollCall, const std::string& operatorKomputer,
               const Progress& progress = {});

    // Ends the program without closing: the contacts stay in Proses for the next run.
    void leave();

private:
    void archive(const std::string& operatorRollCall, const std::string& operatorKomputer, const Progress& progress);

    RollCallData& m_data;
    std::function<void()> m_endProgram;
};
