#pragma once

#include "DateTime.h"
#include "RollCallData.h"

#include <string>
#include <vector>

// A small roll-call history of our own, in memory: six closed roll calls, ten members and
// the units they belong to, with the cases the reports must get right. Only the record sets
// the report program opens stay open.
struct Contact {
    std::string Callsign;
    std::string Waktu;
    std::string RST;
};

void addMember(RollCallData& data, const std::string& callsign, const std::string& nama,
               const std::string& kelamin, const std::string& daerah, const std::string& lokal);
void addKonfigurasi(RollCallData& data, const std::string& selisihWaktu, const std::string& organisasi);

// Closes a roll call of these contacts, in this order, as the console does: through Proses
// and the console's own closing.
void closeRollCall(RollCallData& data, const std::string& opRollCall, const std::string& opKomputer,
                   const std::vector<Contact>& contacts);

// An empty database with its Konfigurasi record.
void buildEmpty(RollCallData& data);
void buildFixture(RollCallData& data);
// Members whose ranking order is decided by each of its keys in turn.
void buildRankingFixture(RollCallData& data);

// The printing time of every report built from the fixture.
DateTime fixtureNow();

