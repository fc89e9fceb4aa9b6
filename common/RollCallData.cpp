#include "RollCallData.h"

#include "Text.h"

void RollCallData::RemoveSelected()
{
    const int n = PileUp.count();
    for (int i = Selected + 1; i <= n; ++i)
        PileUp[i - 1] = PileUp[i];
    PileUp.resize(n - 1);
    if (Selected > n - 1)
        Selected = static_cast<std::int16_t>(n - 1);
    if (Selected == 0)
        Selected = 1;
}

void RollCallData::openAllRecordsets()
{
    auto open = [this](const char* table) { return std::make_unique<db::TableRecordset>(*database, table); };
    Anggota = open("Anggota");
    Daerah = open("Daerah");
    Lokal = open("Lokal");
    Konfigurasi = open("Konfigurasi");
    Proses = open("Proses");
    Log = open("Log");
    Kegiatan = open("Kegiatan");
}

void RollCallData::close()
{
    for (auto* set : {&Anggota, &Daerah, &Lokal, &Konfigurasi, &Proses, &Log, &Kegiatan})
        set->reset();
    database.reset();
}

std::string displayName(const std::string& kelamin, const std::string& nama)
{
    std::string title = kelamin == "L" ? "OM" : kelamin == "P" ? "YL" : "";
    return text::trim(title + " " + nama);
}
