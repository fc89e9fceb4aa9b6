#pragma once

#include "Reports.h"

#include <string>
#include <string_view>

struct RollCallChoices;

// What the chooser opens: the question dialog, and the message box and viewer of ReportOutput.
// The Qt forms implement it; tests use a scripted fake. A question returns when its dialog has
// closed, with the answer as given.
class ReportDialogs : public ReportOutput {
public:
    // The question with the list of roll calls; the text of the item chosen, empty for an
    // empty list.
    virtual std::string askRollCall(std::string_view question, const RollCallChoices& choices) = 0;
    // The question with an empty text box; the text exactly as typed.
    virtual std::string askCallsign(std::string_view question) = 0;
};
