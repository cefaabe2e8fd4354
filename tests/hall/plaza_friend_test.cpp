// Replies of command kind Friend: the lists the hall shows, and the requests
// that keep them in step with the server.
#include <gtest/gtest.h>

#include "friend.pb.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "tests/hall/PlazaFixture.h"

namespace hall {
namespace {

// Used both to deliver replies and to pick this kind's requests out of everything sent.
constexpr int kFriend = 36;
using Strings = std::vector<std::string>;
using Ids = std::vector<int64_t>;

// Just the id and online state are set, which is all these tests compare or sort by.
bs::friends::FriendUser player(int64_t id, int online = 0) {
    bs::friends::FriendUser user;
    user.set_recomm_user_id(id);
    user.set_online_type(online);
    return user;
}

class PlazaFriendTest : public PlazaFixture {
  protected:
    void SetUp() override {
        PlazaFixture::SetUp();
        ASSERT_NO_FATAL_FAILURE(bootToHall());
        clearSends();
    }
    // Replaces list n outright. The lists are keyed by their number written as text, so 3 is
    // stored under "3".
    void hold(int n, const Ids& ids) {
        auto& players = user().friendInfo[std::to_string(n)];
        players.clear();
        for (int64_t id : ids) players.push_back(player(id));
    }
    // Keeps the stored order, so comparing the result checks the sequence as well as the members.
    Ids held(int n) {
        Ids ids;
        for (const auto& p : user().friendInfo[std::to_string(n)])
            ids.push_back(p.recomm_user_id());
        return ids;
    }
    // The requests sent, by Friend sub id, in order.
    std::vector<int> requests() {
        // Requests of other kinds are skipped, so the expected order holds among Friend requests
        // alone.
        std::vector<int> subs;
        for (const auto& record : sentRecords())
            if (record.kind_id == kFriend) subs.push_back(record.sub_id);
        return subs;
    }
};

TEST_F(PlazaFriendTest, AnAcceptedPlayerLeavesBothListsAndRecommendationsRefill) {
    // Player 6 is in both lists and player 5 in list 3 alone, so acceptance must leave {5} in one
    // and empty the other.
    hold(3, {5, 6});
    hold(2, {6});
    bs::friends::AddFriendRsp reply;
    reply.set_result(true);
    reply.set_friend_userid(6);
    deliver(kFriend, 8, reply);
    EXPECT_EQ(held(3), Ids{5});
    EXPECT_TRUE(held(2).empty());
    EXPECT_EQ(*log, (Strings{"setRedbagFriendListInfo(3)", "setRedbagFriendListInfo(2)"}));
    // Recommendations once the list is empty, then the friends.
    EXPECT_EQ(requests(), (std::vector<int>{1, 3}));
}

TEST_F(PlazaFriendTest, AFailedDeletionTipsAndAsksForTheWholeList) {
    hold(1, {5, 6});
    // The result is left unset and reads false, which makes this the failed case.
    bs::friends::DeleteFriendRsp reply;
    reply.set_deleteuser_id(6);
    reply.set_error_infor("删除失败");
    deliver(kFriend, 12, reply);
    EXPECT_EQ(tipTexts(), Strings{"删除失败"});
    // A refused deletion must not touch the held list; the fresh list is asked for instead.
    EXPECT_EQ(held(1), (Ids{5, 6}));
    const auto asked = sentMessages<bs::friends::GetFriendListReq>(kFriend, 3);
    ASSERT_EQ(asked.size(), 1u);
    EXPECT_EQ(asked[0].user_id(), kUserId);

    // The same message with just the result flipped now removes player 6 and shows the shortened
    // list.
    reply.set_result(true);
    deliver(kFriend, 12, reply);
    EXPECT_EQ(held(1), Ids{5});
    EXPECT_EQ(screen().friendIds, Ids{5});
}

TEST_F(PlazaFriendTest, RemovalComparesIdsAsNumbersAndTakesOnlyTheFirst) {
    // Id 7 stands at both ends. The front one goes and the last stays, giving {8, 7}.
    hold(1, {7, 8, 7});
    bs::friends::DeleteFriendRsp reply;
    reply.set_result(true);
    reply.set_deleteuser_id(7);
    deliver(kFriend, 12, reply);
    EXPECT_EQ(held(1), (Ids{8, 7}));
}

TEST_F(PlazaFriendTest, ListsAreShownOnlyWhenTheHallShowsThemAndBytesCame) {
    bs::friends::FindFriendRsp found;
    found.set_result(true);
    *found.mutable_recom_user() = player(42);
    deliver(kFriend, 6, found);
    EXPECT_EQ(*log, Strings{"setRedbagFriendListInfo(5)"});
    EXPECT_EQ(screen().friendIds, Ids{42});

    // An empty body and then a reply whose result is unset: neither may show a list, so the log
    // stays at the one entry of the found player.
    deliverBytes(kFriend, 4, "");
    bs::friends::GetFriendListRsp refused;
    refused.add_friend_list()->CopyFrom(player(1));
    deliver(kFriend, 4, refused);
    EXPECT_EQ(log->size(), 1u);

    bs::friends::IgnoreFriendApplyRsp ignored;
    ignored.set_error_infor("操作失败");
    deliver(kFriend, 14, ignored);
    EXPECT_EQ(tipTexts(), Strings{"操作失败"});
}

TEST_F(PlazaFriendTest, TheHallScreenKeepsEachListByOnlineState) {
    auto screen = mjhall_landScape::create();
    // Called on the screen itself, without a server reply. States sort upwards: player 2 (0),
    // player 4 (1), then players 1 and 3 (both 2), who keep the order they came in.
    screen->setRedbagFriendListInfo({player(1, 2), player(2, 0), player(3, 2), player(4, 1)}, 2);
    EXPECT_EQ(held(2), (Ids{2, 4, 1, 3}));
}

}  // namespace
}  // namespace hall
