#include "core/ErrorReport.h"

#include <nlohmann/json.hpp>

#include "core/App.h"
#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "host/Host.h"

namespace core {
namespace {

const std::string kRule(40, '-');

void logError(const std::string& message, const std::string& traceback) {
    engine::logText(kRule);
    engine::logText("KEL ERROR: " + message + "\n");
    engine::logText(traceback);
    engine::logText(kRule);
}

}  // namespace

ErrorReport& ErrorReport::get() { return App::get().lazy<ErrorReport>(); }

void ErrorReport::install() { engine::setErrorHandler(&ErrorReport::handle); }

std::string ErrorReport::reportJson(const std::string& message, const std::string& traceback) {
    nlohmann::ordered_json report;
    report["【大厅错误类型】:"] = "kel错误";
    report["KEL ERROR:"] = message;
    report["traceback:"] = traceback;
    // An error text need not be valid UTF-8 (it may quote server bytes);
    // bad sequences are replaced so that the report is always written.
    return report.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
}

void ErrorReport::handle(const std::string& message, const std::string& traceback) {
    logError(message, traceback);
    if (App::exists()) {
        ErrorReport& reporter = get();
        // A copy: the report may run client code that replaces the hook.
        ReportHook report = reporter.reportErrorEventWithId;
        if (report) report(kEventId, reportJson(message, traceback));
    }
    if (host::hasCurrent()) host::current().buglyReportKelException(message, traceback);
}

}  // namespace core
