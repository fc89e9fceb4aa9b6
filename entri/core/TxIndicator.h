#pragma once

#include <string>

// What keying shows and does on the console.
class TxIndicator {
public:
    virtual ~TxIndicator() = default;
    virtual void setTxLed(bool visible) = 0;
    // Runs the events already queued (repaints included) and returns.
    virtual void letPendingEventsRun() = 0;
    // Tells the operator that the transmitter port failed; called once per run.
    virtual void reportPortFailure(const std::string& message) = 0;
};
