#include "Closing.h"

#include "CallsignCheck.h"
#include "DateTime.h"
#include "RollCallData.h"
#include "Saving.h"
#include "Text.h"
#include "db/DbError.h"

Closing::Closing(RollCallData& data, std::function<void()> endProgram)
    : m_data(data), m_endProgram(std::move(endProgram))
{
}

OperatorCheck Closing::confirmOperator(const std::string& typed)
{
    OperatorCheck r;
    if (typed.empty()) {
        r.message = kOperatorEmpty;
        return r;
    }
    db::TableRecordset& anggota = *m_data.Anggota;
    if (!anggota.findFirst(db::Criterion::equals("Callsign", typed))) {
        r.message = kOperatorUnknown;
        return r;
    }
    r.accepted = true;
    r.callsign = text::upper(typed);
    r.result = r.callsign + ", " + anggota.text("Nama");
    return r;
}

void Closing::leave() { m_endProgram(); }

void Closing::close(const std::string& operatorRollCall, const std::string& operatorKomputer, const Progress& progress)
{
    try {
        archive(operatorRollCall, operatorKomputer, progress);
    } catch (const db::DbError& e) {
        throw CloseError("Roll call tidak dapat ditutup di \"" + m_data.database->name() +
                         "\"; basis data tidak diubah dan kontak tetap tersimpan untuk ditutup lagi.\n" + e.what());
    }
    m_endProgram();
}

void Closing::archive(const std::string& operatorRollCall, const std::string& operatorKomputer, const Progress& progress)
{
    // One transaction: a failure or a crash anywhere leaves the roll call wholly in Proses,
    // so a later closing archives every contact exactly once.
    db::Transaction tx(*m_data.database);
    db::TableRecordset& kegiatan = *m_data.Kegiatan;
    db::TableRecordset& proses = *m_data.Proses;
    db::TableRecordset& log = *m_data.Log;
    db::TableRecordset& anggota = *m_data.Anggota;

    kegiatan.addNew();
    proses.moveLast();
    kegiatan.set("Akhir", proses.date("Waktu").toStorage());
    proses.moveFirst();
    const std::int64_t n = proses.recordCount();
    kegiatan.set("Awal", proses.date("Waktu").toStorage());
    kegiatan.set("OperatorRollCall", text::upper(operatorRollCall));
    kegiatan.set("OperatorKomputer", text::upper(operatorKomputer));
    kegiatan.set("Total", n);
    kegiatan.update();
    kegiatan.moveLast();
    const std::int64_t kode = kegiatan.number("KodeKegiatan");

    for (std::int64_t i = 1; i <= n; ++i) {
        const std::int64_t score = n - i + 1;
        // A callsign changed by hand since the start is checked as the start checks it, so
        // that no placeholder member is added that the next start would refuse. The records
        // before it are deleted by now, so its place in the file is told as counted here.
        const std::string callsign = checkedCallsign(*m_data.database, proses, i);

        log.addNew();
        log.set("Kegiatan", kode);
        log.set("Callsign", callsign);
        log.set("RST", proses.text("RST"));
        log.set("Waktu", proses.date("Waktu").toStorage());
        log.set("Urutan", i);
        log.set("Nilai", score);
        log.update();

        if (!anggota.findFirst(db::Criterion::equals("Callsign", callsign))) {
            // Only a roster edited from outside lacks the member; credit a placeholder, as a
            // save would have added, rather than whichever member the set stood on.
            addPlaceholderMember(anggota, callsign);
            anggota.findFirst(db::Criterion::equals("Callsign", callsign));
        }
        try {
            const std::int64_t total = anggota.numberPlus("Total", 1);
            const std::int64_t nilai = anggota.numberPlus("Nilai", score);
            anggota.edit();
            anggota.set("Total", total);
            anggota.set("Nilai", nilai);
            anggota.update();
        } catch (const db::DbError& e) {
            throw db::DbError(e.code(), "Anggota " + callsign + ": " + e.what());
        }

        if (progress)
            progress(static_cast<int>(i), static_cast<int>(n));

        proses.deleteCurrent();
        proses.moveNext();
    }
    tx.commit();
}
