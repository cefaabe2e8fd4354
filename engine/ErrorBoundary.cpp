#include "engine/ErrorBoundary.h"

#include <algorithm>
#include <cstddef>
#include <exception>

#include "engine/Log.h"

namespace engine {
namespace {
ErrorHandler g_handler;
// Names, not copies: every message and event handler runs in a scope, so
// entering one is a store and a count in a fixed table. Scopes nested deeper
// than the table are counted and not named.
constexpr std::size_t kNamedFrames = 64;
thread_local const char* t_frames[kNamedFrames];
thread_local std::size_t t_depth = 0;
// The trace taken where an error left the innermost scope it passed
// through; the boundary that catches it reports this one.
thread_local std::string t_thrownTrace;
thread_local bool t_hasThrownTrace = false;
}  // namespace

void setErrorHandler(ErrorHandler handler) { g_handler = std::move(handler); }
const ErrorHandler& errorHandler() { return g_handler; }

TraceScope::TraceScope(const char* frame) : unwinding_(std::uncaught_exceptions()) {
    // A scope entered while no error is on its way out: any trace left
    // behind belongs to an error that was caught before a boundary.
    if (unwinding_ == 0) t_hasThrownTrace = false;
    if (t_depth < kNamedFrames) t_frames[t_depth] = frame;
    ++t_depth;
}
TraceScope::~TraceScope() {
    if (!t_hasThrownTrace && std::uncaught_exceptions() > unwinding_) {
        t_thrownTrace = currentTrace();
        t_hasThrownTrace = true;
    }
    --t_depth;
}

void forgetThrownTrace() { t_hasThrownTrace = false; }

std::string currentTrace() {
    std::string out = "stack traceback:";
    for (std::size_t i = std::min(t_depth, kNamedFrames); i-- > 0;) {
        out += "\n\t";
        out += t_frames[i];
    }
    return out;
}

void reportScriptError(const char* where, std::exception_ptr error) {
    std::string message;
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        message = e.what();
    } catch (...) {
        message = "unknown error";
    }
    std::string trace = t_hasThrownTrace ? std::move(t_thrownTrace) : currentTrace();
    t_hasThrownTrace = false;
    if (g_handler) {
        try {
            g_handler(message, trace);
        } catch (...) {
            logText("error handler failed: " + message);
        }
    } else {
        logText("unhandled error in " + std::string(where ? where : "?") + ": " + message);
    }
}

}  // namespace engine
