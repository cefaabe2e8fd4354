// The maintenance notice: the request it makes on entering and how each
// kind of reply leaves the dialog.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "app/ResourceLookup.h"
#include "engine/Director.h"
#include "engine/ResourceReader.h"
#include "engine/Scene.h"
#include "hall/HallCommon/common_weihugonggao.h"
#include "tests/support/HttpWait.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/app/AppFixture.h"

namespace hall {
namespace {

// Runs the maintenance notice against a local HTTP server and checks both the request it sends and
// what each reply does to the dialog. open() carries the sequence: set the reply, point the dialog
// at the server, add it to the scene, then run frames until the request is out and the reply
// handled. After that a test reads the server's requests, the dialog's texts and whether the node
// is still on the scene. Each test calls open() itself, because the reply has to be in place
// before the dialog enters.
class BulletinsTest : public testkit::AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        app::installResourceLookup();
        ASSERT_TRUE(boot());
        advance(0.1);
        scene = engine::Director::getInstance().getRunningScene();
        ASSERT_TRUE(scene);
        // The desktop host enciphers web bodies; this one hands them on as
        // they are, so the server sees the fields.
        globals().platform = "windows";
        script().desStr = [](const std::string& text) -> std::optional<std::string> {
            return text;
        };
    }
    void TearDown() override {
        notice.reset();
        scene.reset();
        AppFixture::TearDown();
        engine::ResourceReader::setResolver(nullptr);
    }
    // Opens the notice against the reply and runs frames until its request
    // went out, then until the reply was handled.
    void open(const std::string& json) {
        server.setReply("/do.aspx", testkit::HttpReply(200, json, "application/json"));
        notice = ServiceBulletins::create();
        notice->setName("notice");
        // Has to come before addChild: the request is made on entering the scene and would
        // otherwise not go to the test's server.
        notice->apiRoot = server.url("/do.aspx?");
        scene->addChild(notice);
        ASSERT_TRUE(testkit::runUntil([&] { return !server.requests().empty(); },
                                      "the notice's request", [this] { advance(1.0 / 60); }));
        // A delivered reply still has to be handled on the main thread, hence the one further
        // frame after the wait.
        ASSERT_TRUE(testkit::awaitDelivered(server, server.requests().size()));
        advance(1.0 / 60);
    }
    // Looks the node up by name, since the notice pointer held by the test keeps the object alive
    // even after it has left the scene.
    bool present() const { return scene->getChildByName("notice") != nullptr; }

    // As a member it outlives TearDown, so the server is still there while the dialog and the app
    // are taken down.
    testkit::LoopbackHttpServer server;
    engine::ScenePtr scene;
    std::shared_ptr<ServiceBulletins> notice;
};

TEST_F(BulletinsTest, AsksForTheNoticeAndShowsTheLastEntry) {
    // A failed ASSERT inside open() returns from open() only; this wrapper makes it end the test
    // as well.
    ASSERT_NO_FATAL_FAILURE(open(R"({"Result": 10000, "NoticeArray": [
        {"body": "first", "time": "1.1", "endTime": "1.2"},
        {"body": "second", "time": "2020-01-01", "endTime": "2020-01-02"}]})"));
    const auto requests = server.requests();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0].method, "POST");
    EXPECT_EQ(requests[0].param("action"), "getnoticenew");
    // The fields are searched for by name; type is the one whose value is checked here too.
    for (const char* field : {"gameid=", "siteid=", "unionid=", "version=", "type=1", "sign="})
        EXPECT_NE(requests[0].body.find(field), std::string::npos) << field;
    EXPECT_FALSE(notice->loading->isVisible());
    EXPECT_TRUE(present());
    EXPECT_TRUE(notice->isShown());
    // Of the two entries the later one wins, and its times are joined by a dash: 2020-01-01 and
    // 2020-01-02 give 2020-01-01-2020-01-02.
    EXPECT_EQ(notice->Text_2->getString(), "second");
    EXPECT_EQ(notice->Text_1->getString(), "2020-01-01-2020-01-02");
}

TEST_F(BulletinsTest, RepliesWithoutANoticeHideOrRemoveTheDialog) {
    struct Case {
        const char* reply;
        bool kept;
    };
    // A NoticeArray that is a text or absent leaves the dialog on the scene, though not shown. An
    // empty list removes it, and so does a Result other than 10000, even when an entry comes with
    // it.
    const Case cases[] = {
        {R"({"Result": 10000, "NoticeArray": ""})", true},
        {R"({"Result": 10000})", true},
        {R"({"Result": 10000, "NoticeArray": []})", false},
        {R"({"Result": 500, "NoticeArray": [{"body": "x"}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reply);
        // open() waits for the request list to be non-empty, so a request left from the previous
        // case would end that wait too early.
        server.clearRequests();
        ASSERT_NO_FATAL_FAILURE(open(c.reply));
        if (!notice) return;
        EXPECT_EQ(present(), c.kept);
        EXPECT_FALSE(notice->isShown());
        // A dialog that was kept would still answer to the name "notice" in the next round and
        // make present() true for one that was removed.
        notice->removeFromParent();
    }
}

}  // namespace
}  // namespace hall
