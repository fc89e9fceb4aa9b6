/*
 * Records a contact with the pile-up station that RollCallData marks as selected. The accessors
 * give the save dialog what it shows before saving: the station, its contact number, the last RST
 * and the time. save writes the member, when needed, and the Proses record to the file in one
 * transaction. Only after that commit does it change the lists in memory.
 */
#include "Saving.h"

#include "DateTime.h"
#include "RollCallData.h"
#include "Text.h"
#include "db/DbError.h"

void addPlaceholderMember(db::TableRecordset& anggota, const std::string& callsign)
{
    anggota.addNew();
    anggota.set("Callsign", callsign);
    anggota.set("Nama", "<" + callsign + ">");
    anggota.set("Kelamin", std::string());
    anggota.set("Daerah", std::string("-"));
    anggota.set("Lokal", std::string("-"));
    anggota.set("Alamat", std::string());
    anggota.set("Total", std::int64_t{0});
    anggota.set("Nilai", std::int64_t{0});
    anggota.update();
}

Saving::Saving(RollCallData& data, const Clock& clock) : m_data(data), m_clock(clock) {}

const StationRecord& Saving::station() const { return m_data.PileUp[m_data.Selected]; }

int Saving::urutan() const { return m_data.QSOList.count() + 1; }

const std::string& Saving::lastRst() const { return m_data.LastRST; }

std::string Saving::waktuText() const { return m_clock.now().format(dateformat::kContactSaved); }

void Saving::save(const std::string& rst)
{
    // Whole seconds, so that QSOList holds exactly what the file stores.
    const DateTime t = DateTime::fromSeconds(m_clock.now().totalSeconds());
    const StationRecord& s = station();
    // What the console writes it must read again at its next start, which refuses a callsign
    // that is not UTF-8.
    if (!text::isUtf8(s.Callsign))
        throw SaveError("Kontak dengan \"" + text::escapeInvalidUtf8(s.Callsign) + "\" tidak tersimpan di \"" +
                        m_data.database->name() + "\"; basis data tidak diubah.\nCallsign itu bukan teks UTF-8.");

    try {
        db::Transaction tx(*m_data.database);
        db::TableRecordset& anggota = *m_data.Anggota;
        // A callsign with no member gets a placeholder first, inside the same transaction as the
        // Proses record.
        if (!anggota.findFirst(db::Criterion::equals("Callsign", s.Callsign)))
            addPlaceholderMember(anggota, s.Callsign);
        db::TableRecordset& proses = *m_data.Proses;
        proses.addNew();
        proses.set("Callsign", s.Callsign);
        proses.set("Waktu", t.toStorage());
        proses.set("RST", rst);
        proses.update();
        tx.commit();
    } catch (const db::DbError& e) {
        // The callsign was proven UTF-8 above, so it goes into this message unescaped.
        throw SaveError("Kontak dengan " + s.Callsign + " tidak tersimpan di \"" + m_data.database->name() +
                        "\"; basis data tidak diubah.\n" + e.what());
    }

    // Memory changes only after the try block, so a thrown SaveError leaves QSOList, LastRST and
    // the pile-up untouched.
    StationRecord contact;
    contact.Callsign = s.Callsign;
    contact.Nama = s.Nama;
    contact.Waktu = t;
    contact.RST = rst;
    m_data.QSOList.append(std::move(contact));
    m_data.LastRST = rst;
    // This comes last because s refers into PileUp, and removing the selected entry ends what s
    // refers to.
    m_data.RemoveSelected();
}
