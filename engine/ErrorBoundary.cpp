#include "engine/ErrorBoundary.h"

#include <exception>
#include <vector>

#include "engine/Log.h"

namespace engine {
namespace {
ErrorHandler g_handler;
thread_local std::vector<std::string> t_frames;
}  // namespace

void setErrorHandler(ErrorHandler handler) { g_handler = std::move(handler); }
const ErrorHandler& errorHandler() { return g_handler; }

TraceScope::TraceScope(std::string frame) { t_frames.push_back(std::move(frame)); }
TraceScope::~TraceScope() { t_frames.pop_back(); }

std::string currentTrace() {
    std::string out = "stack traceback:";
    for (auto it = t_frames.rbegin(); it != t_frames.rend(); ++it) out += "\n\t" + *it;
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
