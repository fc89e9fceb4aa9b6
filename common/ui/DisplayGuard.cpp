/*
 * Installs duringStart as Qt's message handler for the guard's lifetime. A fatal message prints
 * one line and ends the process with status 1. Every other message is formatted and held, and the
 * destructor restores the previous handler and writes the held lines to standard error in the
 * order they came.
 */
#include "ui/DisplayGuard.h"

#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A message handler is a plain function, so what it needs lives here; one guard at a time.
const char* g_program = "";
QtMessageHandler g_previous = nullptr;
std::vector<std::string> g_held;

void duringStart(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    if (type == QtFatalMsg) {
        std::fprintf(stderr, "%s: tidak ada tampilan grafis yang dapat dipakai; program ini memerlukan "
                             "tampilan grafis (periksa DISPLAY).\n", g_program);
        std::fflush(stderr);
        // _Exit ends the process at once, skipping atexit handlers and static destructors, so
        // nothing further runs after the line.
        std::_Exit(1);
    }
    g_held.push_back(qFormatLogMessage(type, context, message).toStdString());
}

} // namespace

DisplayGuard::DisplayGuard(const char* program)
{
    g_program = program;
    g_held.clear();
    g_previous = qInstallMessageHandler(duringStart);
}

DisplayGuard::~DisplayGuard()
{
    // The handler is restored first, so the lines printed below do not pass through duringStart
    // again.
    qInstallMessageHandler(g_previous);
    for (const auto& line : g_held)
        std::fprintf(stderr, "%s\n", line.c_str());
    g_held.clear();
}
