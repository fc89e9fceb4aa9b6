/*
 * A gtest fixture that runs a Console against fake dialogs, a fake port, a fake player, a fixed
 * clock and a view that counts redraws. The port, the player and the dialogs all write to one
 * EventLog. Members are built in declaration order, so data, port, player and indicator exist
 * before tx, and tx, clock and view exist before console. start and startWithPileUp clear the log
 * when they finish, so each test sees only the events of its own steps.
 */
#pragma once

// The console over an in-memory roll call, with every dialog, port and view recorded.

#include "ConsoleFakes.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

using Area = ConsoleView::Area;

class RecordingView : public ConsoleView {
public:
    // operator[] value-initialises the count, so an area that was never redrawn reads as 0.
    void redraw(Area area) override { ++redraws[area]; }
    std::map<Area, int> redraws;
};

inline const std::filesystem::path kDir = "/nonexistent-program-dir";
inline const DateTime k3amOn5Nov = DateTime::fromParts(2001, 11, 5, 3, 0, 0);

class ConsoleTest : public ::testing::Test {
protected:
    void start()
    {
        console.startUp();
        log.clear();
    }
    // Started, then command 1 with these stations entered.
    void startWithPileUp(const std::vector<std::string>& callsigns)
    {
        start();
        // The catat dialog is scripted only for this one command 1 and then reset, so a later
        // command 1 finds no scripted entry left over.
        dialogs.catat = entering(data, callsigns);
        console.TrapperClick(1);
        dialogs.catat = nullptr;
        log.clear();
    }
    void restoreContacts(const std::vector<std::string>& callsigns)
    {
        // Contact i is stamped at 19:i on 5 Nov with RST "59", so time order matches the order of
        // the vector.
        for (std::size_t i = 0; i < callsigns.size(); ++i)
            addContact(data, callsigns[i], DateTime::fromParts(2001, 11, 5, 19, static_cast<int>(i), 0), "59");
    }
    void keyUp(int key, int shift = 0) { console.KeyUp(key, shift); }
    void press(int key, int times)
    {
        for (int i = 0; i < times; ++i)
            keyUp(key);
    }

    // The callsigns the six pile-up rows show, "-" for an empty row.
    std::string shownPileUp() const
    {
        std::string s;
        for (const auto& row : console.screen().pileUp)
            s += (s.empty() ? "" : " ") + (row.Callsign.empty() ? std::string("-") : row.Callsign);
        return s;
    }
    std::string shownContacts() const
    {
        std::string s;
        for (const auto& row : console.screen().contacts)
            s += (s.empty() ? "" : " ") + (row.QSONomor.empty() ? std::string("-") : row.QSONomor + ":" + row.QSOCallsign);
        return s;
    }

    EventLog log;
    RollCallData data = rollCallData();
    ScriptedDialogs dialogs{log};
    RecordingPort port{log};
    RecordingPlayer player{log, kDir};
    NoIndicator indicator;
    TxControl tx{data, port, player, indicator, kDir};
    FixedClock clock{k3amOn5Nov};
    RecordingView view;
    Console console{data, dialogs, tx, clock, view, kDir};
};
