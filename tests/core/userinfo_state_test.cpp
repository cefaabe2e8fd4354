// The user state's fields, sessions, reset, event-raising setters, logon
// reply and custom head image.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/App.h"
#include "core/UserInfo.h"
#include "engine/FileUtils.h"
#include "engine/UserDefault.h"
#include "engine/ui/ImageView.h"
#include "tests/core/userinfo_fixture.h"

namespace {

using userinfotest::UserInfoFixture;

// Adds no set-up of its own; it only gives the tests below a separate suite name.
class UserInfoStateTest : public UserInfoFixture {};

// The static accessor, the App's lookup by type and the fixture must all lead to one object. The
// comparison is by address, so a copy with equal fields would fail.
TEST_F(UserInfoStateTest, OneObjectPerApp) {
    EXPECT_EQ(&core::UserInfo::getInstance(), &ui());
    EXPECT_EQ(core::App::get().find<core::UserInfo>(), &ui());
}

// ---- per-session records ----

TEST_F(UserInfoStateTest, NumberAndTextSessionIdsReachOneRecord) {
    // The table id is written under a number and read under text, the match id the other way
    // round. Both forms have to reduce to one key, otherwise the map would hold two records and
    // the size below would be 2.
    ui().set_table_id(1234, 9);
    EXPECT_EQ(ui().get_table_id("1234"), 9);
    ui().set_match_id("1234", 77);
    EXPECT_EQ(ui().get_match_id(int64_t{1234}), 77);
    EXPECT_EQ(ui().att_sessionid_k_v.size(), 1u);

    ui().set_rank_appid(0, 5);  // session 0 is a key like any other
    EXPECT_EQ(ui().get_rank_appid("0"), 5);
    // Record 1234 exists by now but holds only a table id and a match id, so an unset field reads
    // as no value, not as 0.
    EXPECT_EQ(ui().get_rank_appid(1234), std::nullopt);  // a field not set in that record
}

TEST_F(UserInfoStateTest, SessionWithoutRecordGivesNothingAndCreatesNothing) {
    // A read must look the session up without inserting it. Access that creates missing keys would
    // leave an empty record for 42 and break the last check.
    EXPECT_EQ(ui().get_match_id(42), std::nullopt);
    EXPECT_EQ(ui().getUserMatchInfo(42), nullptr);
    EXPECT_TRUE(ui().att_sessionid_k_v.empty());
}

TEST_F(UserInfoStateTest, EveryRecordFieldHasItsOwnSetterAndGetter) {
    // Each field gets a different number, so a setter or getter wired to a neighbour's field shows
    // up as a wrong value at its position in the vector.
    ui().set_match_id(1, 1);
    ui().set_group_id(1, 2);
    ui().set_mp_appid(1, 3);
    ui().set_table_logic_appid(1, 4);
    ui().set_table_id(1, 5);
    ui().set_game_kind(1, 6);
    ui().set_rank_appid(1, 7);
    ui().set_rank_objectid(1, 8);
    EXPECT_EQ((std::vector<std::optional<int64_t>>{
                  ui().get_match_id(1), ui().get_group_id(1), ui().get_mp_appid(1),
                  ui().get_table_logic_appid(1), ui().get_table_id(1), ui().get_game_kind(1),
                  ui().get_rank_appid(1), ui().get_rank_objectid(1)}),
              (std::vector<std::optional<int64_t>>{1, 2, 3, 4, 5, 6, 7, 8}));
}

TEST_F(UserInfoStateTest, UnknownRecordFieldIsAnErrorAndLeavesNoRecord) {
    // The field name has to be refused before a record for session 7 is made, because the next
    // line expects none. The same call with a known name then creates it.
    EXPECT_THROW(ui().SaveUserMatchInfo(7, "seat", 1), std::invalid_argument);
    EXPECT_EQ(ui().getUserMatchInfo(7), nullptr);
    ui().SaveUserMatchInfo(7, "group_id", 3);
    EXPECT_EQ(ui().get_group_id(7), 3);
}

TEST_F(UserInfoStateTest, ClearZeroesTheTableButKeepsSessionRecords) {
    ui().set_table_id(5, 11);
    ui().is_signed = ui().is_roundstart = true;
    ui().seat_id = 2;
    ui().match_id = ui().group_id = ui().table_logic_appid = ui().table_id = 3;
    ui().mp_appid = ui().rank_appid = ui().rank_objectid = ui().game_kind = 4;
    ui().cur_att_sessionid = 5;

    ui().clear();

    EXPECT_FALSE(ui().is_signed || ui().is_roundstart);
    // One sum covers nine fields. All were set to positive numbers above, so a single field left
    // alone shows: a forgotten seat_id would make the sum 2.
    EXPECT_EQ(ui().seat_id + ui().match_id + ui().group_id + ui().table_logic_appid +
                  ui().table_id + ui().mp_appid + ui().rank_appid + ui().rank_objectid +
                  ui().game_kind,
              0);
    // The current session id and the session map outlive clear(). The 11 read next is the table id
    // inside record 5, not the plain table_id member that was just zeroed.
    EXPECT_EQ(ui().cur_att_sessionid, 5);
    EXPECT_EQ(ui().get_table_id(5), 11);
}

// ---- reset ----

TEST_F(UserInfoStateTest, FreshStateHasTheDefaults) {
    // Many of these defaults are not zero, so an object that is merely zero-initialised fails
    // here.
    EXPECT_EQ(ui().userID, -1);
    EXPECT_EQ(ui().bond2diamond_rate, 50);
    EXPECT_EQ(ui().curMonthCardPrice, -1);
    EXPECT_EQ(ui().monthcard_today_left, 1);
    EXPECT_EQ(ui().isHighSpreader, 1);
    EXPECT_EQ(ui().ddsGuideStep, -1);
    EXPECT_EQ(ui().wgGuideStep, -1);
    EXPECT_EQ(ui().lastGame.pageid, 3);
    EXPECT_TRUE(ui().isShowDeZhou && ui().isShowWeiQi && ui().openbg && ui().openeffect);
    EXPECT_EQ(ui().userWords.size(), 9u);
    // at() throws on an absent key, so these two lines check that the entry exists as well as that
    // it is 0.
    EXPECT_EQ(ui().userWords.at("801"), 0);
    EXPECT_EQ(ui().userWords.at("809"), 0);
    EXPECT_TRUE(ui().marketInfo.is_object() && ui().marketInfo.empty());
    // Before any reply both values are absent, which callers can tell apart from a noble level of
    // 0 or an empty map.
    EXPECT_FALSE(ui().getNobleLevel());
    EXPECT_FALSE(ui().getAllPayTypeStatus());
    ASSERT_EQ(ui().appConfig.size(), 7u);
    // Levels 1 and 2 share one text, although each has its own entry among the seven.
    EXPECT_EQ(ui().appConfig.at("noble_2"), ui().appConfig.at("noble_1"));
    EXPECT_EQ(ui().appConfig.at("noble_7"),
              "<22><#A85710><NEWLINE>1.救济金领取次数增加3次<NEWLINE>2.每日签到奖励4倍"
              "<NEWLINE>3.充值加送10%");
}

TEST_F(UserInfoStateTest, ResetStartsTheNextLoginFromTheDefaults) {
    // Scalars, maps, lists and optional values are all changed first, so that the reset has
    // something to undo in each of them.
    ui().setUserID(88);
    ui().redBag_coin = 5000;
    ui().userWords["805"] = 3;
    // This replaces the whole map with one foreign key. Seven entries after the reset therefore
    // mean the defaults were put back; merging them into this map would give eight.
    ui().appConfig = {{"10000", "x"}};
    ui().set_table_id(1, 2);
    ui().addSignInfo(101);
    ui().setMatchDetail(101, detailWith(101, {}));
    ui().setCurMatchDetail(detailWith(101, {}));
    ui().SetCustomFace("abc");
    ui().setRoundID("r1");
    ui().setNobleLevel(5);
    ui().setExtendInfo({}, {});
    ui().payinfo.push_back({"支付宝", "6", "0", "2019-05-01"});

    ui().reset();

    EXPECT_EQ(ui().userID, -1);
    EXPECT_EQ(ui().redBag_coin, 0);
    EXPECT_EQ(ui().userWords.at("805"), 0);
    EXPECT_EQ(ui().appConfig.size(), 7u);
    EXPECT_TRUE(ui().att_sessionid_k_v.empty());
    EXPECT_TRUE(ui().sign_list.empty());
    EXPECT_TRUE(ui().matchDetaillist.empty());
    EXPECT_FALSE(ui().getCurMatchDetail());
    EXPECT_FALSE(ui().GetCustomFace());
    EXPECT_FALSE(ui().getRoundID());
    EXPECT_FALSE(ui().extendInfo);
    EXPECT_TRUE(ui().getPayInfo().empty());
    // The noble level belongs to the player who logged out: the next account
    // must not be shown it before its own noble reply arrives.
    EXPECT_FALSE(ui().getNobleLevel());
}

TEST_F(UserInfoStateTest, ResetKeepsTheDeviceWideValues) {
    ui().savePaytypeStatus(3, 1);
    ui().sarvo_wxaccount = "wx";
    ui().sarvo_headurl = "http://img";
    ui().setMailList({});
    bool asked = false;
    ui().onSend_getMatchDetail = [&](int64_t) { asked = true; };

    ui().reset();

    EXPECT_EQ(ui().getPaytypeStatus(3), 1);
    EXPECT_EQ(ui().sarvo_wxaccount, "wx");
    EXPECT_EQ(ui().sarvo_headurl, "http://img");
    EXPECT_TRUE(ui().ChangeMails);
    // The hook is checked by use. Building personal data for node 9 has to call it, so a reset
    // that dropped the callback would leave asked false.
    ui().createPersonalData(node(9));
    EXPECT_TRUE(asked);
}

// ---- plain accessors ----

TEST_F(UserInfoStateTest, IntegralFlowKeepsWholeTenThousands) {
    // The count is divided by 10000 and rounded down, not towards zero: 98765432 gives 9876 and
    // 9999 gives 0, but -1 gives -1, where plain integer division in C++ would give 0.
    struct Case {
        int64_t count, stored;
    } cases[] = {{98765432, 9876}, {9999, 0}, {10000, 1}, {0, 0}, {-1, -1}, {-10000, -1}};
    for (const Case& c : cases) {
        ui().setIntegralFlow(c.count);
        EXPECT_EQ(ui().getIntegralFlow(), c.stored) << c.count;
    }
}

TEST_F(UserInfoStateTest, PayTypeStatusTakesOnlyTypesAboveZero) {
    // Nil, zero, a negative number, text that is no numeral and a fraction: none of them is a
    // whole number above zero, so each call must be ignored.
    for (const core::Value& bad :
         {core::Value(), core::Value(0), core::Value(-3), core::Value("abc"), core::Value(2.5)}) {
        ui().savePaytypeStatus(bad, 1);
    }
    EXPECT_FALSE(ui().getAllPayTypeStatus()) << "nothing stored, not even an empty map";

    // Type and status may both come as numerals in text. Stored under "5" the status is found by
    // the number 5, and stored under 7 it is found by "7".
    ui().savePaytypeStatus("5", "1");
    ui().savePaytypeStatus(7, 0);
    EXPECT_EQ(ui().getPaytypeStatus(5), 1);
    // A stored status of 0 stays distinct from type 8, which was never stored and gives no value.
    EXPECT_EQ(ui().getPaytypeStatus("7"), 0);
    EXPECT_EQ(ui().getPaytypeStatus(8), std::nullopt);

    // After this reset the map is present but empty, unlike the state before the first save, where
    // there is no map at all.
    ui().ResetPayTypeStatus();
    ASSERT_TRUE(ui().getAllPayTypeStatus());
    EXPECT_TRUE(ui().getAllPayTypeStatus()->empty());
}

TEST_F(UserInfoStateTest, TaskListIsKeyedByTaskIdAndTheLaterTaskWins) {
    // Items a and c share task id 1, so three items make two entries, and c, coming later,
    // replaces the name "first". The keys are the ids as text.
    bs::clientex::TaskSystemItem a, b, c;
    a.set_task_id(1);
    a.set_task_name("first");
    b.set_task_id(2);
    c.set_task_id(1);
    c.set_task_name("again");
    ui().setTaskList({a, b, c});
    ASSERT_EQ(ui().getTaskList().size(), 2u);
    EXPECT_EQ(ui().getTaskList().at("1").task_name(), "again");

    // A new list replaces the old one instead of being merged into it, so task 1 is gone.
    ui().setTaskList({b});
    EXPECT_EQ(ui().getTaskList().count("1"), 0u);
}

TEST_F(UserInfoStateTest, TableUsersWithoutAMapAreEmpty) {
    ui().UpdateTableUsers({{"5", {}}});
    EXPECT_EQ(ui().GetTableUsers().size(), 1u);
    // Called without an argument, the update drops the users stored before; it does not leave them
    // as they were.
    ui().UpdateTableUsers();
    EXPECT_TRUE(ui().GetTableUsers().empty());
}

TEST_F(UserInfoStateTest, RedPointSettersStoreBeforeTheyRaiseTheEvent) {
    std::vector<std::string> seen;
    // The listener reads the state at the moment of the event. The digits are share, message,
    // online task, VIP task and new mail, with flags printed as 0 or 1. A setter that raised the
    // event before storing would record "00000" first instead of "30000".
    core::registerCustomListener("redBagHall_NewPoint", [&](engine::EventCustom&) {
        seen.push_back(std::to_string(ui().shareState) + std::to_string(ui().messageState) +
                       std::to_string(ui().onlineTaskState) + std::to_string(ui().vipTaskState) +
                       std::to_string(ui().newMailCount));
    });
    ui().setShareState(3);
    ui().setMessageState(true);
    ui().setOnlineTaskState(true);
    ui().setVipTaskState(true);
    ui().setNewMailCount(4);
    // Five entries for five setters also show that each raises the event exactly once.
    EXPECT_EQ(seen, (std::vector<std::string>{"30000", "31000", "31100", "31110", "31114"}));
}

// ---- logon reply ----

TEST_F(UserInfoStateTest, LogonReplyIsReadFromTheHostOnEveryCall) {
    EXPECT_FALSE(ui().getMoreUserInfo().has_base_info()) << "the host holds no reply yet";

    bs::client::LoginRsp reply;
    reply.mutable_base_info()->set_nick_name("小明");
    reply.mutable_extra_info()->set_account("acc");
    // Only the bytes held by the fake host change; the user state is not told about it.
    script().loginReply = reply.SerializeAsString();
    EXPECT_EQ(ui().getMoreUserInfo().base_info().nick_name(), "小明");

    // A parsed reply kept from the call above would still give the first name here. The account
    // stays the same because the message is reused and only the nickname is overwritten.
    reply.mutable_base_info()->set_nick_name("小红");
    script().loginReply = reply.SerializeAsString();
    EXPECT_EQ(ui().getMoreUserInfo().base_info().nick_name(), "小红");
    EXPECT_EQ(ui().getMoreUserInfo().extra_info().account(), "acc");
}

// ---- custom faces ----

// A 4 by 2 pixel PNG.
const unsigned char kPng4x2[] = {
    0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48, 0x44,
    0x52, 0x00, 0x00, 0x00, 0x04, 0x00, 0x00, 0x00, 0x02, 0x08, 0x02, 0x00, 0x00, 0x00, 0xf0,
    0xca, 0xea, 0x34, 0x00, 0x00, 0x00, 0x10, 0x49, 0x44, 0x41, 0x54, 0x78, 0x9c, 0x63, 0xf8,
    0xcf, 0xc0, 0x00, 0x47, 0x0c, 0xc8, 0x1c, 0x00, 0x6f, 0xaa, 0x07, 0xf9, 0x80, 0xdc, 0x00,
    0x28, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};

TEST_F(UserInfoStateTest, CustomFaceIsStoredUnderTheUserIdAndOutlivesTheRun) {
    // The id has to be set before the face, because it becomes part of the key under which the
    // name is stored.
    ui().setUserID(321);
    ui().SetCustomFace("0a1b2c");
    EXPECT_EQ(ui().GetCustomFace(), "0a1b2c");

    // A new run: the store is opened again from its file, the state is fresh.
    engine::UserDefault::destroyInstance();
    ui().reset();
    ui().setUserID(321);
    // Setting the same id again does not load the name by itself. Until something loads it, only
    // the store knows it.
    EXPECT_FALSE(ui().GetCustomFace());
    EXPECT_EQ(engine::UserDefault::getInstance().getStringForKey("cache_FaceImg_filename321"),
              "0a1b2c");
}

TEST_F(UserInfoStateTest, FaceImageOfADownloadedNameComesFromTheWritableFolderScaled) {
    const std::string folder = engine::FileUtils::getInstance().getWritablePath();
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the image is loaded from it.
    std::ofstream(folder + "0a1b2c.png", std::ios::binary)
        .write(reinterpret_cast<const char*>(kPng4x2), sizeof kPng4x2);
    ui().setUserID(321);
    // The name goes straight into the store and not through SetCustomFace, so getGustomFaceImg has
    // to fetch it itself.
    engine::UserDefault::getInstance().setStringForKey("cache_FaceImg_filename321", "0a1b2c");

    auto image = ui().getGustomFaceImg(100, 50);

    EXPECT_EQ(image->getTextureName(), folder + "0a1b2c.png");
    EXPECT_EQ(image->getTextureResType(), engine::ui::TextureResType::LOCAL);
    // The picture is 4 by 2 pixels and has to fill 100 by 50: 100 / 4 = 25 and 50 / 2 = 25.
    // Swapping width and height would give 50 and 12.5.
    EXPECT_FLOAT_EQ(image->getScaleX(), 25);
    EXPECT_FLOAT_EQ(image->getScaleY(), 25);
    EXPECT_EQ(ui().GetCustomFace(), "0a1b2c") << "loaded from the store";
}

TEST_F(UserInfoStateTest, FaceImageOfAFrameNameOrOfNoName) {
    ui().setUserID(5);
    // Nothing is stored for user 5, so the blank picture is shown. The lookup still counts as
    // done: the name is then an empty text, not an absent value.
    auto blank = ui().getGustomFaceImg(80, 80);
    EXPECT_EQ(blank->getTextureName(), "commonModule/blank.png");
    EXPECT_EQ(ui().GetCustomFace(), "") << "an absent key reads as an empty name";

    // This name already ends in .png. It is used as it stands, as a sprite frame, whereas the bare
    // "0a1b2c" above got the folder and the extension added.
    ui().SetCustomFace("head_3.png");
    auto frame = ui().getGustomFaceImg(80, 80);
    EXPECT_EQ(frame->getTextureName(), "head_3.png");
    EXPECT_EQ(frame->getTextureResType(), engine::ui::TextureResType::PLIST);
}

// ---- hall navigation ----

TEST_F(UserInfoStateTest, PlayedGamesRunTogether) {
    EXPECT_FALSE(ui().getLastGame());
    ui().setLastGame(701);
    EXPECT_EQ(ui().getLastGame(), 701);

    // Names are appended without a separator, so a search can match part of a name or run across
    // two of them.
    ui().setPlayedGame("快乐打地鼠");
    ui().setPlayedGame("Molvern");
    EXPECT_EQ(ui().favouriteGame, "快乐打地鼠Molvern");
    // Positions count bytes from 1. The first two characters take three bytes each in UTF-8, so
    // the match starts at byte 7. The whole first name is 15 bytes long, which puts the second at
    // 16.
    EXPECT_EQ(ui().isPlayedGame("打地鼠"), 7u) << "found inside the longer name, by byte";
    EXPECT_EQ(ui().isPlayedGame("Molvern"), 16u);
    EXPECT_EQ(ui().isPlayedGame("斗地主"), std::nullopt);
}

}  // namespace
