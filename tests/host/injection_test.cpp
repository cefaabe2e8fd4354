// Server messages and named host calls reach the client only on the main
// thread, when the main loop drains its queue: in order, once each, and
// never after the client has detached its entry.
#include <gtest/gtest.h>

#include <stdexcept>
#include <thread>

#include "engine/ErrorBoundary.h"
#include "engine/Log.h"
#include "engine/MainThreadQueue.h"
#include "host/FakeHost.h"
#include "host/ScriptEntry.h"

namespace {

using host::BridgeArgs;
using host::FakeHost;

// The client side as the host sees it: records what it was handed, and on
// which thread.
class RecordingEntry : public host::ScriptEntry {
  public:
    // One delivery. Which fields are filled depends on the route: reveDataFromC and onresult fill
    // bytes and leave args empty, while callGlobal fills args and leaves bytes empty.
    struct Got {
        std::string what;  // "reveDataFromC" or the global's name
        std::string bytes;
        BridgeArgs args;
        std::thread::id thread;
    };
    std::vector<Got> got;
    std::string throwOn;  // a message whose delivery raises a script error

    void reveDataFromC(const std::string& bytes) override {
        // Recorded before the throw below, so a message that fails still counts as handed over:
        // the error test expects two entries for "bad" and "good".
        got.push_back({"reveDataFromC", bytes, {}, std::this_thread::get_id()});
        if (!throwOn.empty() && bytes == throwOn) throw std::runtime_error("bad message");
    }
    void onresult(const std::string& json) override {
        got.push_back({"onresult", json, {}, std::this_thread::get_id()});
    }
    void callGlobal(const std::string& name, const BridgeArgs& args) override {
        got.push_back({name, "", args, std::this_thread::get_id()});
    }
};

// The queue, the log sink and the error handler are shared by the whole process, so the fixture
// sets them up for each test and puts them back afterwards.
class Injection : public ::testing::Test {
  protected:
    void SetUp() override {
        // Calls left over from an earlier test would otherwise be counted by drain() and could
        // reach this test's entry.
        engine::MainThreadQueue::instance().clear();
        engine::setLogToStderr(false);
        // The sink captures this fixture, so it has to be replaced again before the fixture is
        // destroyed.
        previousSink_ = engine::setLogSink([this](const std::string& l) { logs_.push_back(l); });
        fake_.setScriptEntry(&entry_);
    }
    void TearDown() override {
        engine::MainThreadQueue::instance().clear();
        engine::setLogSink(previousSink_);
        engine::setLogToStderr(true);
        // The error test's handler holds a reference to a local vector that is gone by now, so it
        // must not stay installed.
        engine::setErrorHandler(nullptr);
    }
    size_t drain() { return engine::MainThreadQueue::instance().drain(); }

    // Declared before fake_, which is given its address: members are destroyed in reverse order,
    // so the entry outlives the host that points to it.
    RecordingEntry entry_;
    FakeHost fake_;
    std::vector<std::string> logs_;
    engine::LogSink previousSink_;
};

TEST_F(Injection, DeliveredOnlyWhenTheQueueDrainsInOrderOnceEach) {
    fake_.injectServerMessage("m1");
    fake_.injectGlobalCall("onSocketStateToKel", {"KelLogonView_OnConnected"});
    // The explicit length 3 keeps the NUL inside the message. The literal is split because "\02"
    // would be read as one octal escape, giving two characters in place of 'm', NUL, '2'.
    fake_.injectServerMessage(
        std::string("m\0"
                    "2",
                    3));
    fake_.injectGlobalCall("UpdateWxFace");
    EXPECT_TRUE(entry_.got.empty());

    EXPECT_EQ(drain(), 4u);
    ASSERT_EQ(entry_.got.size(), 4u);
    EXPECT_EQ(entry_.got[0].what, "reveDataFromC");
    EXPECT_EQ(entry_.got[0].bytes, "m1");
    EXPECT_EQ(entry_.got[1].what, "onSocketStateToKel");
    EXPECT_EQ(entry_.got[1].args, (BridgeArgs{"KelLogonView_OnConnected"}));
    EXPECT_EQ(entry_.got[2].bytes, std::string("m\0"
                                               "2",
                                               3));
    EXPECT_EQ(entry_.got[3].what, "UpdateWxFace");
    EXPECT_TRUE(entry_.got[3].args.empty());

    // A second drain finds nothing, which shows that a delivered call leaves the queue.
    EXPECT_EQ(drain(), 0u);
    EXPECT_EQ(entry_.got.size(), 4u);
    // Injections are the host talking, not the client: nothing is recorded.
    EXPECT_TRUE(fake_.calls().empty());
}

TEST_F(Injection, PostedFromAWorkerThreadRunOnTheMainThread) {
    std::thread worker([this] {
        for (int i = 0; i < 50; ++i) fake_.injectServerMessage("w" + std::to_string(i));
    });
    // Joining first means all fifty messages are queued before the drain and no other thread is
    // running when got is read.
    worker.join();
    EXPECT_TRUE(entry_.got.empty());
    drain();
    ASSERT_EQ(entry_.got.size(), 50u);
    for (int i = 0; i < 50; ++i) {
        EXPECT_EQ(entry_.got[static_cast<size_t>(i)].bytes, "w" + std::to_string(i));
        // The test's own thread calls drain(), so its id is the one expected, not the worker's.
        EXPECT_EQ(entry_.got[static_cast<size_t>(i)].thread, std::this_thread::get_id());
    }
}

TEST_F(Injection, AScriptErrorGoesToTheErrorHandlerAndTheNextMessageStillArrives) {
    std::vector<std::string> errors;
    engine::setErrorHandler([&](const std::string& msg, const std::string& trace) {
        errors.push_back(msg + "|" + trace);
    });
    entry_.throwOn = "bad";
    fake_.injectServerMessage("bad");
    fake_.injectServerMessage("good");
    drain();
    ASSERT_EQ(entry_.got.size(), 2u);
    EXPECT_EQ(entry_.got[1].bytes, "good");
    ASSERT_EQ(errors.size(), 1u);
    // Message and trace were joined into one string, so these checks hold whichever half carries
    // the text.
    EXPECT_NE(errors[0].find("bad message"), std::string::npos);
    EXPECT_NE(errors[0].find("reveDataFromC"), std::string::npos);
}

TEST_F(Injection, QueuedCallsAreDroppedOnceTheEntryIsDetachedOrTheHostIsGone) {
    // The entry is still attached when the message is queued and is removed before the drain, so
    // this passes only if the entry is looked up at delivery, not at injection.
    fake_.injectServerMessage("late");
    fake_.setScriptEntry(nullptr);
    drain();
    EXPECT_TRUE(entry_.got.empty());
    ASSERT_EQ(logs_.size(), 1u);
    EXPECT_EQ(logs_[0], "host: no script entry, server message dropped");

    {
        // This host is destroyed with its call still queued. The entry stays alive, so a call that
        // ran anyway would show up in got.
        FakeHost shortLived;
        shortLived.setScriptEntry(&entry_);
        shortLived.injectGlobalCall("win32OnFocusUpdateFund");
    }
    drain();
    EXPECT_TRUE(entry_.got.empty());
}

}  // namespace
