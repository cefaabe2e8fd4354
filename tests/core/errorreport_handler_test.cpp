// The global error handler: its log lines, its JSON report through the
// bridge and the crash report; and a bad message that reaches it through
// the host entry without stopping the next one.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <stdexcept>

#include "core/ErrorReport.h"
#include "engine/ErrorBoundary.h"
#include "hub/DataTrans.h"
#include "tests/core/boot_fixture.h"

namespace boottest {
namespace {

const std::string kRule(40, '-');

// Boots the client, then puts a recorder in place of the bridge report, so that a test can read
// the event id and the JSON text of each report.
class ErrorHandler : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        ASSERT_TRUE(boot());
        core::ErrorReport::get().reportErrorEventWithId = [this](const std::string& id,
                                                                 const std::string& json) {
            reports.emplace_back(id, json);
        };
    }
    // A script error raised in a callback the engine runs.
    void raise(const std::string& message) {
        // The exception does not leave guarded(), which passes it to the error handler. The name
        // given here comes back in the trace as "stack traceback:" followed by a tab and "timer".
        engine::guarded("timer", [&] { throw std::runtime_error(message); });
    }
    // The log lines from the first rule on.
    std::vector<std::string> handlerLines() const {
        auto lines = logLines();
        auto first = std::find(lines.begin(), lines.end(), kRule);
        // With no rule in the log both iterators are the end, so the result is empty and a
        // comparison fails instead of reading past the log.
        return {first, lines.end()};
    }

    std::vector<std::pair<std::string, std::string>> reports;
};

TEST_F(ErrorHandler, WritesFourLinesReportsAndCallsTheCrashReporter) {
    raise("attempt to index a nil value");
    const std::string trace = "stack traceback:\n\ttimer";
    // The message line ends in its own line break, and the two-line trace counts as one log entry,
    // which is why there are four entries in all.
    const std::vector<std::string> expected{kRule, "KEL ERROR: attempt to index a nil value\n",
                                            trace, kRule};
    EXPECT_EQ(handlerLines(), expected);

    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].first, "OlvaneHall2019");
    const auto crash = host().callsNamed("buglyReportKelException");
    ASSERT_EQ(crash.size(), 1u);
    // The crash reporter gets the bare message, without the "KEL ERROR: " prefix that the log line
    // carries.
    EXPECT_EQ(crash[0].args, (host::BridgeArgs{"attempt to index a nil value", trace}));
}

TEST_F(ErrorHandler, ReportIsValidJsonWithItsMembersInOrder) {
    // Quotes, a backslash, a line break and a tab must be escaped in JSON. If one were written
    // raw, the parse below would fail or the message would differ.
    const std::string message = "bad \"quote\" and \\ back\nnext line\ttab";
    raise(message);
    ASSERT_EQ(reports.size(), 1u);
    // The ordered variant keeps members as they stand in the text; the plain json type sorts its
    // keys and would hide a wrong order.
    const auto report = nlohmann::ordered_json::parse(reports[0].second);
    ASSERT_TRUE(report.is_object());
    std::vector<std::string> names;
    for (const auto& item : report.items()) names.push_back(item.key());
    EXPECT_EQ(names, (std::vector<std::string>{"【大厅错误类型】:", "KEL ERROR:", "traceback:"}));
    EXPECT_EQ(report["【大厅错误类型】:"], "kel错误");
    EXPECT_EQ(report["KEL ERROR:"], message);
    EXPECT_EQ(report["traceback:"], "stack traceback:\n\ttimer");
}

TEST_F(ErrorHandler, BytesThatAreNotUtf8StillGiveAReport) {
    // The byte 0xFF never occurs in valid UTF-8, and nlohmann's dump() throws on such text by
    // default, so an unprepared report would fail inside the error handler.
    raise(std::string("bad byte \xFF here"));
    ASSERT_EQ(reports.size(), 1u);
    // Just the validity of the JSON is fixed here, not what the bad byte turns into.
    EXPECT_TRUE(nlohmann::json::accept(reports[0].second));
    EXPECT_EQ(host().callsNamed("buglyReportKelException").size(), 1u);
}

TEST_F(ErrorHandler, WithoutTheBridgeReportItStillLogsAndReportsTheCrash) {
    // With an empty function the handler has to skip the report and still write its four lines.
    core::ErrorReport::get().reportErrorEventWithId = nullptr;
    raise("no bridge");
    EXPECT_EQ(handlerLines().size(), 4u);
    EXPECT_EQ(errorMessages(), std::vector<std::string>{"no bridge"});
}

TEST_F(ErrorHandler, ABadEnvelopeReachesTheHandlerAndTheNextMessageIsHandled) {
    bs::gate::TransferDataReq good;
    good.set_data_cmd_kind(18);
    good.set_data_cmd_subid(4);
    deliverEnvelope("\xFF\xFF\xFF not an envelope");
    deliverEnvelope(good.SerializeAsString());

    const auto errors = errorMessages();
    ASSERT_EQ(errors.size(), 1u);
    // The type name in the text shows that the envelope failed to parse, not something later in
    // the handling.
    EXPECT_NE(errors[0].find("bs.gate.TransferDataReq"), std::string::npos);
    // One message arrives, with the good envelope's numbers, so the bad one was dropped before the
    // hub.
    ASSERT_EQ(hub->messages.size(), 1u);
    EXPECT_EQ(hub->messages[0].kind, 18);
    EXPECT_EQ(hub->messages[0].sub, 4);
}

// The client as assembled: the bridge's report reaches the host.
class AssembledErrorHandler : public testkit::AppFixture {};

TEST_F(AssembledErrorHandler, OnAndroidTheReportGoesThroughTheBridge) {
    if (!factories.help) GTEST_SKIP() << "no bridge in this assembly";
    // Set ahead of boot(), which starts the client from this configuration.
    bootConfig.os = "android";
    ASSERT_TRUE(boot());
    engine::guarded("timer", [] { throw std::runtime_error("boom"); });

    std::vector<host::BridgeCall> reports;
    for (const auto& call : host().bridgeCalls())
        if (call.method == "eventErrorReport_hall") reports.push_back(call);
    ASSERT_EQ(reports.size(), 1u);
    ASSERT_EQ(reports[0].args.size(), 2u);
    EXPECT_EQ(reports[0].args[0], host::BridgeValue("OlvaneHall2019"));
    // The expected text comes from reportJson itself, so this test covers the way through the
    // bridge, while the tests above cover the format.
    EXPECT_EQ(reports[0].args[1], host::BridgeValue(core::ErrorReport::reportJson(
                                      "boom", "stack traceback:\n\ttimer")));
    EXPECT_EQ(errorMessages(), std::vector<std::string>{"boom"});
}

TEST_F(AssembledErrorHandler, BadServerBytesReachTheHandlerAndTheHubGoesOn) {
    ASSERT_TRUE(boot());
    deliverEnvelope("\x0A\xFF\xFF truncated");
    deliverBytes(14, 11, "\xFF\xFF\xFF", 0);  // an EnterMatchRsp that does not parse
    deliverBytes(18, 4, "", 77);
    // One error for the broken envelope and one for the body that does not parse; the third
    // delivery adds none.
    EXPECT_EQ(errorMessages().size(), 2u);
    // The value 77 came with the last delivery, so the hub was still handling messages after both
    // failures.
    EXPECT_EQ(hub::DataTrans::getInstance().currentSessionId(), 77);
}

}  // namespace
}  // namespace boottest
