// The host entry points after boot: server messages to the hub unchanged,
// game messages through the global sender, host notices and named globals
// to their registered handlers.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

#include "core/HostCallbacks.h"
#include "core/ScriptEntryImpl.h"
#include "engine/MainThreadQueue.h"
#include "tests/core/boot_fixture.h"

namespace boottest {
namespace {

// Each test starts with a client that has finished booting. If the boot fails, the fatal assertion
// in SetUp keeps the test body from running.
class EntryPoints : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        ASSERT_TRUE(boot());
    }
    // Calls injected by the host wait in the main thread queue, so a test has to drain it before
    // it checks what they did.
    void drain() { engine::MainThreadQueue::instance().drain(); }
    // Compares whole lines, so a line that merely contains the text does not count.
    bool logged(const std::string& line) const {
        const auto lines = logLines();
        return std::find(lines.begin(), lines.end(), line) != lines.end();
    }
};

TEST_F(EntryPoints, TheHostReachesTheBootedEntryAndItsNamedGlobals) {
    // Compares addresses: the host must hold the very entry object that the core uses.
    EXPECT_EQ(host().scriptEntry(), &core::ScriptEntryImpl::get());
    auto& callbacks = core::HostCallbacks::get();
    for (const char* name : {"onresult", "onSocketStateToKel", "kelGlobalFunction_QueryFundReq"})
        EXPECT_TRUE(callbacks.has(name)) << name;
}

TEST_F(EntryPoints, ServerMessagesReachTheHubUnchanged) {
    bs::gate::TransferDataReq envelope;
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end. It is 1 + 1 + 7 = 9 bytes.
    envelope.set_data(std::string("\0\x01payload", 9));
    envelope.set_data_cmd_kind(14);
    envelope.set_data_cmd_subid(11);
    deliverEnvelope(envelope.SerializeAsString());
    ASSERT_EQ(hub->messages.size(), 1u);
    EXPECT_EQ(hub->messages[0].data, std::string("\0\x01payload", 9));
}

TEST_F(EntryPoints, GameMessagesGoToTheHub) {
    // Five bytes with a leading zero again, so a sender that treats the data as a C string would
    // lose all of it.
    core::sendGameDataToC(12, std::string("\0game", 5));
    ASSERT_EQ(hub->gameMessages.size(), 1u);
    EXPECT_EQ(hub->gameMessages[0].first, 12);
    EXPECT_EQ(hub->gameMessages[0].second, std::string("\0game", 5));
}

TEST_F(EntryPoints, NoticesAndNamedGlobalsReachTheirHandlers) {
    // Both handlers write to one list, so it also shows the order in which they were called.
    std::vector<std::pair<std::string, host::BridgeArgs>> heard;
    auto& callbacks = core::HostCallbacks::get();
    callbacks.set("onresult",
                  [&](const host::BridgeArgs& a) { heard.emplace_back("onresult", a); });
    callbacks.set("onSocketStateToKel",
                  [&](const host::BridgeArgs& a) { heard.emplace_back("socket", a); });

    host().scriptEntry()->onresult(R"({"type":"EnterBackground"})");
    host().injectGlobalCall("onSocketStateToKel", {1, 3});
    drain();

    ASSERT_EQ(heard.size(), 2u);
    // The notice arrives as a single text argument, still in its JSON form.
    EXPECT_EQ(heard[0], (std::pair<std::string, host::BridgeArgs>{
                            "onresult", {R"({"type":"EnterBackground"})"}}));
    EXPECT_EQ(heard[1], (std::pair<std::string, host::BridgeArgs>{"socket", {1, 3}}));
}

TEST_F(EntryPoints, AnUnknownGlobalIsIgnoredWithALogLine) {
    host().injectGlobalCall("kelGlobalFunction_Unknown", {"secret-token"});
    drain();
    // The log line names the function but not its arguments, which may be private. The loop below
    // looks for the argument in every line.
    EXPECT_TRUE(logged("host call kelGlobalFunction_Unknown: no handler, ignored"));
    EXPECT_TRUE(errorMessages().empty());
    for (const auto& line : logLines())
        EXPECT_EQ(line.find("secret-token"), std::string::npos) << line;
}

TEST_F(EntryPoints, AFailingHandlerReachesTheErrorHandlerAndTheNextCallRuns) {
    int calls = 0;
    core::HostCallbacks::get().set("UpdateWxFace", [&](const host::BridgeArgs&) {
        // Only the first call throws, so a count of 2 shows that the second one still ran.
        if (++calls == 1) throw std::runtime_error("face failed");
    });
    host().injectGlobalCall("UpdateWxFace");
    host().injectGlobalCall("UpdateWxFace");
    // A single drain has to run both calls: the exception from the first must not leave the queue
    // with the second still in it.
    drain();
    EXPECT_EQ(calls, 2);
    const auto crash = host().callsNamed("buglyReportKelException");
    ASSERT_EQ(crash.size(), 1u);
    // The report carries the message of the exception first and the trace second, and the trace
    // has to name the global that failed.
    EXPECT_EQ(crash[0].args.at(0).toText(), "face failed");
    EXPECT_NE(crash[0].args.at(1).toText().find("UpdateWxFace"), std::string::npos);
}

// A message that fails is reported once, with the message of what was thrown
// and a trace that names the entry point once; the next message is handled.
TEST_F(EntryPoints, AFailingServerMessageIsReportedOnceAndTheNextIsHandled) {
    // In these three bytes each one says that another follows, so the number they begin never ends
    // and the envelope cannot be parsed.
    deliverEnvelope(std::string("\xff\xff\xff", 3));
    bs::gate::TransferDataReq envelope;
    envelope.set_data_cmd_kind(14);
    deliverEnvelope(envelope.SerializeAsString());

    // The recording hub stores a message only after parsing it, so the broken one leaves no entry
    // and the valid one comes first.
    ASSERT_EQ(hub->messages.size(), 1u);
    EXPECT_EQ(hub->messages[0].kind, 14);
    const auto crash = host().callsNamed("buglyReportKelException");
    ASSERT_EQ(crash.size(), 1u);
    EXPECT_EQ(crash[0].args.at(0).toText(), "protoMessage parse failed: bs.gate.TransferDataReq");
    const std::string trace = crash[0].args.at(1).toText();
    const auto first = trace.find("Kel_PostData");
    ASSERT_NE(first, std::string::npos) << trace;
    // Searches on from just behind the first hit. A second one would mean that the entry point was
    // added to the trace twice.
    EXPECT_EQ(trace.find("Kel_PostData", first + 1), std::string::npos) << trace;
}

}  // namespace
}  // namespace boottest
