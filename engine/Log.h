#pragma once
// The one log function of the client. Lines go to stderr and to an optional
// sink (tests capture it to check that no secret is ever written).
#include <functional>
#include <string>

namespace engine {

using LogSink = std::function<void(const std::string& line)>;

// printf-like: formats and writes one log line.
void logLine(const char* fmt, ...) __attribute__((format(printf, 1, 2)));
// Writes one already formatted line.
void logText(const std::string& line);

// Replaces the sink; returns the previous one. An empty sink writes only to stderr.
LogSink setLogSink(LogSink sink);
// Silences stderr (tests keep their output readable); the sink still receives lines.
void setLogToStderr(bool on);

}  // namespace engine
