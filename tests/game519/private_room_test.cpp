// The friend-room lobby over the table of a friend-room plan: create and
// join lead through the form and the keypad to the loading overlay; the
// server's confirmation removes the lobby and opens the carry dialog, its
// refusal hides the overlay and leaves the lobby usable.
#include <gtest/gtest.h>

#include <limits>

#include "core/Loading.h"
#include "core/TipLayer.h"
#include "game519/src/CarryDialog.h"
#include "game519/src/PrivateRoom2DDZ.h"
#include "game519/src/redBag_HaoYouCreateRoom.h"
#include "game519/src/redBag_HaoYouJoinRoom.h"
#include "tests/game519/gameclient_fixture.h"
#include "tests/support/Snapshot.h"

namespace game519test {
namespace {

using game519::PrivateRoom2DDZ;

class PrivateRoomTest : public GameClientFixture {
  protected:
    std::shared_ptr<PrivateRoom2DDZ> enter() {
        bootWithPlan(1, {{10012, "1"}, {10001, "100"}, {38, "局数=3局|5局"}});
        startGame();
        return client()->getChildByName<PrivateRoom2DDZ>("PrivateRoom2DDZ");
    }
};

TEST_F(PrivateRoomTest, ACreatedRoomRemovesTheLobbyAndOpensTheCarryDialog) {
    auto lobby = enter();
    ASSERT_TRUE(lobby);
    EXPECT_EQ(lobby->match_state, 2);
    closeNetworkTip();
    EXPECT_FALSE(testkit::snapshot(*engine::Director::getInstance().getRunningScene(),
                                   "game519_private_room")
                     .empty());
    lobby->onCreate();
    auto form = lobby->getChildByName<game519::redBag_HaoYouCreateRoom>("redBag_HaoYouCreateRoom");
    ASSERT_TRUE(form);
    form->onSubmit();
    EXPECT_TRUE(lobby->isLoadingShown());

    bs::matchclient::DuelActionInd act;
    act.set_act_kind(1);
    act.set_act_ok(true);
    act.set_room_no(135790);
    act.set_my_health(300);
    match(59, act);
    EXPECT_FALSE(client()->getChildByName("PrivateRoom2DDZ"));
    auto dialog = client()->getChildByName<game519::CarryDialog>("CarryDialog");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->_roomID, 135790);
    EXPECT_TRUE(dialog->_isOwner);
    EXPECT_EQ(dialog->lowestCarry(), 101);
}

// Health the server counts at the ends of its range adds up without
// overflowing: the sum stays at the end it passed.
TEST_F(PrivateRoomTest, HealthAtTheEndsOfItsRangeAddsUpWithoutOverflowing) {
    constexpr auto kMax = std::numeric_limits<std::int64_t>::max();
    constexpr auto kMin = std::numeric_limits<std::int64_t>::min();
    struct Case {
        std::int64_t own, saved, total;
    };
    ASSERT_TRUE(enter());
    for (const Case& c : {Case{kMax, kMax, kMax}, Case{kMin, -1, kMin}, Case{kMax, kMin, -1},
                          Case{300, 200, 500}}) {
        SCOPED_TRACE(std::to_string(c.own) + " + " + std::to_string(c.saved));
        bs::matchclient::DuelActionInd act;
        act.set_act_kind(99);
        act.set_my_health(c.own);
        act.set_saved_health(c.saved);
        match(59, act);
        EXPECT_EQ(client()->totalHealth, c.total);
    }
}

TEST_F(PrivateRoomTest, ARefusedJoinHidesTheOverlayAndKeepsTheLobby) {
    auto lobby = enter();
    ASSERT_TRUE(lobby);
    lobby->onJoin();
    auto pad = lobby->getChildByName<game519::redBag_HaoYouJoinRoom>("redBag_HaoYouJoinRoom");
    ASSERT_TRUE(pad);
    for (int d : {1, 2, 3, 4, 5, 6}) pad->onNumberClicked(d);
    pad->onSubmit();
    EXPECT_TRUE(lobby->isLoadingShown());

    bs::matchclient::DuelActionInd refused;
    refused.set_act_kind(13);
    refused.set_act_ok(false);
    refused.set_result_info("房间不存在");
    match(59, refused);
    EXPECT_FALSE(lobby->isLoadingShown());
    EXPECT_EQ(client()->getChildByName("PrivateRoom2DDZ"), lobby);
    auto tip = client()->getChildByName<core::TipDlg>("tipDlg");
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->Text_Info->getString(), "房间不存在");
    // Each press opens a new keypad.
    lobby->onJoin();
    EXPECT_TRUE(lobby->getChildByName("redBag_HaoYouJoinRoom"));
}

}  // namespace
}  // namespace game519test
