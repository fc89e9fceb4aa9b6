#pragma once

// Watches the start of the graphical platform (the QApplication's construction). Without a
// display Qt would abort the process; under this guard the program writes one line on
// standard error saying that a graphical display is needed and ends with exit status 1,
// before it touches any file. What Qt says while starting is held and passed on once it has
// started, so a start without a display prints that one line alone.
class DisplayGuard {
public:
    explicit DisplayGuard(const char* program);
    ~DisplayGuard();
    DisplayGuard(const DisplayGuard&) = delete;
    DisplayGuard& operator=(const DisplayGuard&) = delete;
};
