/*
 * Stages the fake host, boots the client to the hall and then fills in one match session; the
 * order matters because the boot logs on with the scripted reply, and the requests built later
 * read the user and session records.
 */
#include "tests/hub/builders_fixture.h"

#include "bridge/HelpCallTable.h"
#include "client.pb.h"

namespace hub {

void BuildersFixture::scriptHost(const std::string& os) {
    bootConfig.os = os;
    host::FakeHostScript& s = script();
    s.userId = kHostUser;
    s.channelDefs["channel_ios"] = kIosChannel;
    const std::string helper(bridge::android::GameHelper);
    const std::string activity(bridge::android::AppActivity);
    s.androidAnswers[{helper, "getModelID"}] = kDevice;
    s.androidAnswers[{helper, "getVersionName"}] = kVersion;
    s.androidAnswers[{activity, "getChanel"}] = kChannel;
    bs::client::LoginRsp login;
    login.mutable_base_info()->set_nick_name(kNick);
    s.loginReply = login.SerializeAsString();
}

void BuildersFixture::bootLoggedOn() {
    ASSERT_NO_FATAL_FAILURE(bootToHall());
    // The host goes on reporting 777, so a user field holding 777 came from the host and one
    // holding 555 came from this record.
    user().setUserID(kUser);
}

void BuildersFixture::enterSession(bool withTable) {
    core::UserInfo& ui = user();
    ui.cur_att_sessionid = kSession;
    ui.set_match_id(kSession, 900);
    ui.set_group_id(kSession, 3);
    ui.set_mp_appid(kSession, kMatchPhaseApp);
    ui.set_rank_appid(kSession, 51);
    ui.set_rank_objectid(kSession, 61);
    ui.set_game_kind(kSession, kSessionKind);
    ui.set_table_logic_appid(kSession, kTableApp);
    if (withTable) ui.set_table_id(kSession, kTable);
}

}  // namespace hub
