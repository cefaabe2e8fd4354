/*
 * Turns printf-style arguments into one line and passes it to stderr and the sink, working from
 * copies of both settings taken under the mutex, so a sink may call back into these functions
 * without deadlocking.
 */
#include "engine/Log.h"

#include <cstdarg>
#include <cstdio>
#include <mutex>
#include <vector>

namespace engine {
namespace {
std::mutex g_logMutex;
LogSink g_sink;
bool g_toStderr = true;
}  // namespace

void logText(const std::string& line) {
    LogSink sink;
    bool toStderr;
    {
        std::lock_guard<std::mutex> lock(g_logMutex);
        sink = g_sink;
        toStderr = g_toStderr;
    }
    if (toStderr) std::fprintf(stderr, "%s\n", line.c_str());
    if (sink) sink(line);
}

void logLine(const char* fmt, ...) {
    va_list args;
    va_start(args, fmt);
    va_list copy;
    // The measuring pass uses up its va_list, so it gets a copy and args stays fresh for the
    // second pass. An n of 0 or below logs an empty line.
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, fmt, copy);
    va_end(copy);
    std::string out;
    if (n > 0) {
        std::vector<char> buf(static_cast<size_t>(n) + 1);
        std::vsnprintf(buf.data(), buf.size(), fmt, args);
        out.assign(buf.data(), static_cast<size_t>(n));
    }
    va_end(args);
    logText(out);
}

LogSink setLogSink(LogSink sink) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    std::swap(g_sink, sink);
    return sink;
}

void setLogToStderr(bool on) {
    std::lock_guard<std::mutex> lock(g_logMutex);
    g_toStderr = on;
}

}  // namespace engine
