#include "engine/ErrorBoundary.h"

#include <exception>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
ErrorHandler g_handler;
// Names, not copies: every message and event handler runs in a scope.
thread_local std::vector<const char*> t_frames;
}  // namespace

void setErrorHandler(ErrorHandler handler) { g_handler = std::move(handler); }
const ErrorHandler& errorHandler() { return g_handler; }

TraceScope::TraceScope(const char* frame) { t_frames.push_back(frame); }
TraceScope::~TraceScope() { t_frames.pop_back(); }

std::string currentTrace() {
    std::string out = "stack traceback:";
    for (auto it = t_frames.rbegin(); it != t_frames.rend(); ++it) {
        out += "\n\t";
        out += *it;
    }
    return out;
}

bool guarded(const char* where, const std::function<void()>& fn) {
    TraceScope scope(where ? where : "?");
    std::string message;
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    std::string trace = currentTrace();
    if (g_handler) {
        try {
            g_handler(message, trace);
        } catch (...) {
            logText("error handler failed: " + message);
        }
    } else {
        logText("unhandled error in " + std::string(where ? where : "?") + ": " + message);
    }
    return false;
}

}  // namespace engine
