#pragma once

#include "DateTime.h"
#include "RollCallDatabase.h"

#include <string>
#include <vector>

// A small roll-call history of our own, in memory: six closed roll calls, ten members and
// the units they belong to, with the cases the reports must get right.
struct Contact {
    std::string Callsign;
    std::string Waktu;
    std::string RST;
};

void addMember(RollCallDatabase& data, const std::string& callsign, const std::string& nama,
               const std::string& kelamin, const std::string& daerah, const std::string& lokal);
void addKonfigurasi(RollCallDatabase& data, const std::string& selisihWaktu, const std::string& organisasi);

// As closing does: the roll call, its scored contacts, the members' totals.
void closeRollCall(RollCallDatabase& data, const std::string& opRollCall, const std::string& opKomputer,
                   const std::vector<Contact>& contacts);

// An empty database with its Konfigurasi record.
void buildEmpty(RollCallDatabase& data);
void buildFixture(RollCallDatabase& data);
// Members whose ranking order is decided by each of its keys in turn.
void buildRankingFixture(RollCallDatabase& data);

// The printing time of every report built from the fixture.
DateTime fixtureNow();

