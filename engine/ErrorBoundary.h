#pragma once
// Every entry into client code from the engine (timer, touch, HTTP reply,
// host call, message delivery) runs inside guarded(): an exception thrown by
// the callback is a "script error". It goes to the global error handler that
// the boot chain installs, and the engine goes on with the next callback.
#include <exception>
#include <functional>
#include <string>

namespace engine {

// message, trace
using ErrorHandler = std::function<void(const std::string&, const std::string&)>;

void setErrorHandler(ErrorHandler handler);
const ErrorHandler& errorHandler();

// Names the entry point for the trace of an error raised inside it. A scope
// is no boundary: an error passes through it to the boundary around it, and
// the trace that boundary reports is the one of the point the error left,
// with this scope's frame in it.
class TraceScope {
  public:
    // The frame's name is not copied: it must outlive the scope.
    explicit TraceScope(const char* frame);
    ~TraceScope();
    TraceScope(const TraceScope&) = delete;
    TraceScope& operator=(const TraceScope&) = delete;

  private:
    // The exceptions in flight when the scope began: more at its end means
    // an error is leaving through it.
    int unwinding_;
};

// Forgets the trace an earlier error left on its way out (one caught before
// it reached a boundary), so that the next report names its own frames.
void forgetThrownTrace();
// The frames of the entry points now running, innermost first, one per line.
std::string currentTrace();

// Hands the exception now being handled, thrown inside the scope `where`
// names, to the error handler (or logs it when none is set), with the trace
// of the scopes around it.
void reportScriptError(const char* where, std::exception_ptr error);

// Runs fn; a thrown exception is handed to the error handler (or logged when
// none is set). Returns false when fn threw. A template, so that the many
// callers (every message, timer and touch) build no std::function to call.
template <class Fn>
bool guarded(const char* where, Fn&& fn) {
    TraceScope scope(where ? where : "?");
    forgetThrownTrace();
    try {
        fn();
        return true;
    } catch (...) {
        reportScriptError(where, std::current_exception());
    }
    return false;
}

}  // namespace engine
