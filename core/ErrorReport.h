#pragma once
// The global error handler of the client. Every script error (an exception
// that escaped a callback, a host call, a message delivery or the start
// script) ends here: it is written to the log, reported as the analytics
// error event when the bridge offers that report, and handed to the host's
// crash reporter. Installed by the boot chain with engine::setErrorHandler;
// its analytics report is filled in app/ClientAssembly.cpp as the bridge is
// created.
#include <functional>
#include <string>

namespace core {

class ErrorReport {
  public:
    // The bridge's reportErrorEventWithId (event id, JSON text). The bridge
    // sets it when it is created; left empty, the bridge does not offer the
    // report and that step is skipped.
    using ReportHook = std::function<void(const std::string& id, const std::string& json)>;
    ReportHook reportErrorEventWithId;

    static constexpr const char* kEventId = "OlvaneHall2019";

    // The running App's reporter, created on first use.
    static ErrorReport& get();

    // Makes handle() the engine's error handler.
    static void install();
    // The handler itself: the four log lines, the analytics report, the
    // crash report. Works without an App or a host (then it only logs).
    static void handle(const std::string& message, const std::string& traceback);
    // The report's JSON object: the error kind, the message and the trace,
    // in this order, each a JSON string.
    static std::string reportJson(const std::string& message, const std::string& traceback);
};

}  // namespace core
