#include "Fixture.h"

#include "Closing.h"

#include <memory>

namespace {

void add(db::TableRecordset& rs, std::initializer_list<std::pair<const char*, db::Value>> fields)
{
    rs.addNew();
    for (const auto& [name, value] : fields)
        rs.set(name, value);
    rs.update();
}

} // namespace

void addMember(RollCallData& data, const std::string& callsign, const std::string& nama, const std::string& kelamin,
               const std::string& daerah, const std::string& lokal)
{
    add(*data.Anggota, {{"Callsign", callsign},
                        {"Nama", nama},
                        {"Kelamin", kelamin},
                        {"Daerah", daerah},
                        {"Lokal", lokal},
                        {"Alamat", std::string()},
                        {"Total", std::int64_t{0}},
                        {"Nilai", std::int64_t{0}}});
}

void addKonfigurasi(RollCallData& data, const std::string& selisihWaktu, const std::string& organisasi)
{
    add(*data.Konfigurasi, {{"PTT", std::int64_t{888}}, {"SelisihWaktu", selisihWaktu}, {"Organisasi", organisasi}});
    data.Konfigurasi->moveFirst();
}

void closeRollCall(RollCallData& data, const std::string& opRollCall, const std::string& opKomputer,
                   const std::vector<Contact>& contacts)
{
    // The report program leaves Proses and Log closed; the closing needs them for its run.
    data.Proses = std::make_unique<db::TableRecordset>(*data.database, "Proses");
    data.Log = std::make_unique<db::TableRecordset>(*data.database, "Log");
    for (const Contact& c : contacts)
        add(*data.Proses, {{"Callsign", c.Callsign}, {"Waktu", c.Waktu}, {"RST", c.RST}});
    Closing(data, [] {}).close(opRollCall, opKomputer);
    data.Proses.reset();
    data.Log.reset();
}

void buildEmpty(RollCallData& data)
{
    data.close();
    data.database = db::Database::createInMemory();
    data.openHistoryRecordsets();
    addKonfigurasi(data, "07:00:00", "Organisasi Radio Amatir Contoh, Lokal Jakarta");
}

void buildFixture(RollCallData& data)
{
    buildEmpty(data);

    add(*data.Daerah, {{"Daerah", std::string("10")}, {"Kepanjangan", std::string("Jakarta")}});
    add(*data.Daerah, {{"Daerah", std::string("12")}, {"Kepanjangan", std::string("Jawa Barat")}});
    add(*data.Daerah, {{"Daerah", std::string("13")}, {"Kepanjangan", std::string("Jawa Tengah dan Daerah Istimewa")}});
    auto lokal = [&](const char* daerah, const char* kode, const char* nama) {
        add(*data.Lokal, {{"Daerah", std::string(daerah)}, {"Lokal", std::string(kode)}, {"Kepanjangan", std::string(nama)}});
    };
    lokal("10", "01", "Jakarta Pusat");
    lokal("10", "02", "Jakarta Selatan");
    lokal("12", "05", "Bandung");
    lokal("12", "01", "Bogor");
    lokal("13", "07", "Semarang");

    // Added in an order that differs from the ranking's callsign order.
    addMember(data, "YD1CCC", "Bambang Hartono Wicaksono Prawiro", "L", "12", "05");
    addMember(data, "YC0BBB", "D\u00E9sir\u00E9e Kartika", "P", "10", "02");
    addMember(data, "YB0AAA", "Ahmad Sudirman", "L", "10", "01");
    addMember(data, "YB1DDD", "Siti O'Neil", "P", "13", "07");
    addMember(data, "YH0ABCDE", "Hendra", "L", "10", "02");  // an operator who never checked in
    addMember(data, "YB2FFFF", "Tanpa Unit", "L", "99", "99"); // no rows for its units
    addMember(data, "YC2EEE", "Tanpa Gelar", "", "12", "05");
    addMember(data, "YB5III", "Joko", "L", "12", "01");
    addMember(data, "YB6KKK", "Kurniawan", "L", "10", "05");    // "05" is a unit of region 12 only
    addMember(data, "YB3GGG", "<YB3GGG>", "", "-", "-");        // the console's placeholder

    closeRollCall(data, "YB0AAA", "YC0BBB",
                  {{"YD1CCC", "2001-11-05 19:30:00", "59+"},
                   {"YC0BBB", "2001-11-05 19:42:10", "59"},
                   {"YB1DDD", "2001-11-05 19:55:00", "57"},
                   {"YB3GGG", "2001-11-05 20:05:00", ""}});
    // Early morning: in UTC the contacts fall on the day before.
    closeRollCall(data, "YH0ABCDE", "YB0AAA",
                  {{"YB0AAA", "2001-11-12 04:50:00", "59"},
                   {"YD1CCC", "2001-11-12 05:00:00", "5999"},
                   {"YC0BBB", "2001-11-12 05:10:00", "58"},
                   {"YC2EEE", "2001-11-12 05:20:00", "55"}});
    // Longer than a day, with a contact whose callsign has no member: closing credits a
    // placeholder, which the roster's keeper has since deleted by hand.
    closeRollCall(data, "YC0BBB", "YD1CCC",
                  {{"YC0BBB", "2001-11-19 19:00:00", "59"},
                   {"YB0AAA", "2001-11-19 19:30:00", "59"},
                   {"YX9NOM", "2001-11-19 21:00:00", "44"},
                   {"YB2FFFF", "2001-11-20 08:00:00", "57"},
                   {"YD1CCC", "2001-11-20 20:10:00", "59"}});
    data.database->exec("DELETE FROM Anggota WHERE Callsign = 'YX9NOM'");
    // The computer operator is no member.
    closeRollCall(data, "YB0AAA", "YZ9ZZZ",
                  {{"YB1DDD", "2001-11-26 19:30:00", "59"}, {"YB5III", "2001-11-26 19:45:30", "56"}});
    closeRollCall(data, "YD1CCC", "YB0AAA",
                  {{"YD1CCC", "2001-12-03 19:30:00", "59"}, {"YB6KKK", "2001-12-03 19:50:00", "59"}});
    // One contact, and closed last although it took place first.
    closeRollCall(data, "YB0AAA", "YC0BBB", {{"YB6KKK", "2001-10-29 19:30:00", "59"}});

    data.Anggota->moveFirst();
    data.Kegiatan->moveFirst();
}

void buildRankingFixture(RollCallData& data)
{
    buildEmpty(data);
    add(*data.Daerah, {{"Daerah", std::string("10")}, {"Kepanjangan", std::string("Jakarta")}});
    add(*data.Lokal, {{"Daerah", std::string("10")}, {"Lokal", std::string("01")}, {"Kepanjangan", std::string("Jakarta Pusat")}});

    // Final standings (Nilai, Total): YD9DDD (5, 2), YC1CCC (5, 1), YB2AAA (4, 1), YB3BBB (3, 2),
    // yb5eee (1, 1), YB8FFF (1, 1).
    // YB2AAA outscores YB3BBB with fewer roll calls, so Total may not come before Nilai.
    // YD9DDD and YC1CCC tie on Nilai, and the callsign would put them the other way round.
    // yb5eee and YB8FFF tie on both: the callsign decides, without regard to letter case,
    // against the order the members were added in.
    addMember(data, "YB8FFF", "Fajar", "L", "10", "01");
    addMember(data, "YD9DDD", "Dewi", "P", "10", "01");
    addMember(data, "YB3BBB", "Budi", "L", "10", "01");
    addMember(data, "yb5eee", "Eko", "L", "10", "01");
    addMember(data, "YC1CCC", "Citra", "P", "10", "01");
    addMember(data, "YB2AAA", "Agus", "L", "10", "01");

    closeRollCall(data, "YD9DDD", "YB2AAA",
                  {{"YC1CCC", "2002-01-07 19:30:00", "59"},
                   {"YB2AAA", "2002-01-07 19:35:00", "59"},
                   {"YD9DDD", "2002-01-07 19:40:00", "58"},
                   {"YB3BBB", "2002-01-07 19:45:00", "57"},
                   {"yb5eee", "2002-01-07 19:50:00", "55"}});
    closeRollCall(data, "YD9DDD", "YB2AAA",
                  {{"YD9DDD", "2002-01-14 19:30:00", "59"}, {"YB3BBB", "2002-01-14 19:40:00", "59"}});
    closeRollCall(data, "YD9DDD", "YB2AAA", {{"YB8FFF", "2002-01-21 19:30:00", "59"}});

    data.Anggota->moveFirst();
    data.Kegiatan->moveFirst();
}

DateTime fixtureNow() { return DateTime::fromParts(2001, 12, 10, 8, 15, 30); }
