// The gate list: the user-centre request, the reply deciphered under the
// gate-list key, the gates handed to the host's logon view, and the stored
// flag that keeps the hall from asking again.
#include "core/GateList.h"

#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "core/Clock.h"
#include "core/ManualClock.h"
#include "core/NoticeTargets.h"
#include "core/RequiredSetting.h"
#include "core/UserInfo.h"
#include "engine/UserDefault.h"
#include "tests/support/app/AppFixture.h"

namespace gatetest {
namespace {

using nlohmann::json;

constexpr const char* kKey = "Gk7Q2mZ9xR4tW1bN";

// Replaces the user centre, the host's decipher call and the logon view with recorders. A test
// asks for the list, then plays the reply itself and looks at what was handed on and stored.
class GateList : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        script().settings[core::kGateListKeySetting] = kKey;
        // The clock counts in milliseconds, and the request carries seconds: 1700000000000 becomes
        // the timestamp "1700000000".
        app().add<core::Clock>(std::make_unique<core::ManualClock>(1700000000000.0));
        globals().platform = "windows";
        globals().Global_ENABLE_TARNDDZ = "0";
        core::UserInfo::getInstance().setUserID(8812);

        core::NoticeTargets& t = core::NoticeTargets::get();
        // The request is noted and its callback kept, not called. A test can therefore look at the
        // state between asking and answering, or answer more than once.
        t.UCE.sendUserCenterRequest = [this](const json& params, const std::string& method,
                                             core::NoticeTargets::UserCenterCalls::Reply callback,
                                             const std::string& format, const std::string& path) {
            requests.push_back(
                {{"params", params}, {"method", method}, {"format", format}, {"path", path}});
            reply = std::move(callback);
        };
        t.help.getVersionName = [] { return std::string("2.3.1"); };
        t.help.getModelID = [] { return std::string(); };
        // The host's AES as a table: only the gate-list key opens the texts.
        t.help.DecryptByAES = [this](const std::string& text, const std::string& key) {
            // Noted before the lookup, so an empty list proves that nothing was deciphered, not
            // merely that deciphering failed.
            keys.push_back(key);
            auto it = plain.find(text);
            // A wrong key and an unknown text both give an empty string, which the gate list has
            // to take as no list.
            return key == kKey && it != plain.end() ? it->second : std::string();
        };
        // Gates and the save call go into one list, so a single comparison also checks that saving
        // comes last.
        t.DataTrans.postIpAndPort = [this](const std::string& ip, int port) {
            handed.push_back(ip + ":" + std::to_string(port));
        };
        t.DataTrans.postSaveIpAndPort = [this] { handed.push_back("save"); };
    }

    // Asks for the list and answers with a gate list enciphered as "cipher".
    void answerWith(const std::string& deciphered, json code = "10000") {
        // Asking comes first, because that is what fills in the callback used below.
        core::getIpAndPort();
        // A failed ASSERT leaves just this helper, not the test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE.
        ASSERT_TRUE(reply);
        // The reply carries the word "cipher" as its data, and this table entry decides what it
        // deciphers to.
        plain["cipher"] = deciphered;
        reply({{"code", code}, {"msg", ""}, {"data", "cipher"}});
    }
    bool received() {
        return engine::UserDefault::getInstance().getBoolForKey(core::kRecvSuccessIpKey, false);
    }

    std::vector<json> requests;
    core::NoticeTargets::UserCenterCalls::Reply reply;
    std::map<std::string, std::string> plain;
    std::vector<std::string> keys;
    std::vector<std::string> handed;
};

TEST_F(GateList, AsksTheUserCentreWithTheGateFields) {
    core::getIpAndPort();
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0], (json{{"params",
                                  {{"charset", "utf-8"},
                                   {"signType", "MD5"},
                                   {"appId", "100005"},
                                   {"userId", 8812},
                                   {"gameId", 0},
                                   {"unionId", "213"},
                                   {"siteId", "2"},
                                   {"os", "windows"},
                                   {"version", "2.3.1"},
                                   {"deviceId", ""},
                                   {"timestamp", "1700000000"}}},
                                 {"method", "POST"},
                                 {"format", "json"},
                                 {"path", "v1/game-gate/getGameGate"}}));

    // The switch is read on each request, so the second one carries gameId 2 where the first had
    // 0.
    globals().Global_ENABLE_TARNDDZ = "1";
    core::getIpAndPort();
    EXPECT_EQ(requests[1]["params"]["gameId"], 2);
}

// A port may come as a number or as a string of digits; 8000 and "8001" are both handed on as
// usable.
TEST_F(GateList, HandsEveryGateToTheHostAndKeepsThem) {
    ASSERT_NO_FATAL_FAILURE(
        answerWith(R"([{"ip":"10.0.0.1","port":8000},{"ip":"10.0.0.2","port":"8001"}])"));
    EXPECT_EQ(keys, (std::vector<std::string>{kKey}));
    EXPECT_EQ(handed, (std::vector<std::string>{"10.0.0.1:8000", "10.0.0.2:8001", "save"}));
    // Written out at once.
    engine::UserDefault::destroyInstance();
    // The instance was destroyed just before, so the flag must come from storage; one kept in
    // memory alone would be lost.
    EXPECT_TRUE(received());
}

TEST_F(GateList, UnusableGatesAreSkipped) {
    ASSERT_NO_FATAL_FAILURE(
        answerWith(R"([{"ip":"","port":1},{"port":9000},{"ip":"10.0.0.3","port":70000},
                   {"ip":"10.0.0.4","port":"80a"},{"ip":"10.0.0.5","port":0},"10.0.0.6",
                   {"ip":"10.0.0.7","port":9001}])"));
    // Dropped in turn are an empty ip, a missing ip, a port above 65535, a port with a letter,
    // port 0 and an entry that is no object. The last gate still gets through, so one bad entry
    // does not end the loop.
    EXPECT_EQ(handed, (std::vector<std::string>{"10.0.0.7:9001", "save"}));
    EXPECT_TRUE(received());
}

// The code is held as json, not as a string, so that a case can send it as a number.
struct DeadReply {
    const char* name;
    const char* deciphered;
    json code;
};

void PrintTo(const DeadReply& c, std::ostream* os) { *os << c.name; }

class GateReplyThatChangesNothing : public GateList,
                                    public ::testing::WithParamInterface<DeadReply> {};

TEST_P(GateReplyThatChangesNothing, HandsNothingAndStaysUnreceived) {
    ASSERT_NO_FATAL_FAILURE(answerWith(GetParam().deciphered, GetParam().code));
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(received());
    // A useless reply is an ordinary outcome here and must not reach the error handler.
    EXPECT_TRUE(errorMessages().empty());
}

// The first two cases carry a usable list, so it is the code that stops them: 10000 as a number
// does not count as "10000". The others have the right code and fail on the deciphered text.
INSTANTIATE_TEST_SUITE_P(
    Replies, GateReplyThatChangesNothing,
    ::testing::Values(DeadReply{"ExpiredToken", R"([{"ip":"10.0.0.1","port":8000}])", "30012"},
                      DeadReply{"CodeAsNumber", R"([{"ip":"10.0.0.1","port":8000}])", 10000},
                      DeadReply{"EmptyList", "[]", "10000"},
                      DeadReply{"NotJson", "[{\"ip\":", "10000"},
                      DeadReply{"NotAList", R"({"ip":"10.0.0.1","port":8000})", "10000"},
                      DeadReply{"NoUsableGate", R"([{"ip":"10.0.0.1"},{"port":8000}])", "10000"},
                      DeadReply{"NothingDeciphered", "", "10000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(GateList, AReplyWithoutDataChangesNothing) {
    core::getIpAndPort();
    reply({{"code", "10000"}});
    // Here data is present but is an array instead of a string, and it must be turned away before
    // the decipher call.
    reply({{"code", "10000"}, {"data", json::array()}});
    EXPECT_TRUE(keys.empty());
    EXPECT_TRUE(handed.empty());
    EXPECT_FALSE(received());
}

TEST_F(GateList, TheKeyIsASettingAndNeverLogged) {
    ASSERT_NO_FATAL_FAILURE(answerWith(R"([{"ip":"10.0.0.1","port":8000}])"));
    // The key is searched for after a complete successful run, when it has been read and used.
    for (const std::string& line : logLines())
        EXPECT_EQ(line.find(kKey), std::string::npos) << line;

    // Without the setting the gate list cannot be opened: a fault of the
    // deployment, named by the setting.
    script().settings.erase(core::kGateListKeySetting);
    core::getIpAndPort();
    // The request on the line above still goes out without the setting; the missing key shows when
    // a reply has to be deciphered.
    EXPECT_THROW(reply({{"code", "10000"}, {"data", "cipher"}}), core::MissingSetting);
}

TEST_F(GateList, NothingIsAskedWithoutTheUserCentre) {
    // An empty function means there is no user centre, and the call must return quietly.
    core::NoticeTargets::get().UCE.sendUserCenterRequest = nullptr;
    core::getIpAndPort();
    EXPECT_TRUE(requests.empty());
}

}  // namespace
}  // namespace gatetest
