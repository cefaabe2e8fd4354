// Every balance reply redraws what shows the balance on the hall: an open
// recharge centre (however often it was closed and opened again) and the
// quick-start name, which names the room quick start would enter with the
// gold held, whatever changed about that room since the last balance.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "client.pb.h"
#include "engine/ui/Text.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "shop/mjhall_shop.h"
#include "tests/hall/HallScreenFixture.h"
#include "tests/support/Touch.h"

namespace hall {
namespace {

using testkit::findInRunningScene;

constexpr const char* kQuickName = "redBagHall/hall_bottom/btn_quickStart/Text_gameName";

class HallBalanceRefreshTest : public HallScreenFixture {
  protected:
    void SetUp() override {
        HallScreenFixture::SetUp();
        bootRealHall();
        ASSERT_NE(hallScreen(), nullptr);
    }

    // The recharge centre as the player opens it: the top bar's shop button.
    std::shared_ptr<shop::mjhall_shop> openShop() {
        if (!tap("redBagHall/btn_mall")) return nullptr;
        advance(0.5);
        return hallScreen()->getChildByName<shop::mjhall_shop>("myself_shop");
    }

    static std::string shopCoins(const std::shared_ptr<shop::mjhall_shop>& shop) {
        auto label =
            std::dynamic_pointer_cast<engine::ui::Text>(shop->Image_bg->findChildByName("Text_nb"));
        return label ? label->getString() : "<no Text_nb>";
    }

    static std::string quickName() {
        auto label = std::dynamic_pointer_cast<engine::ui::Text>(findInRunningScene(kQuickName));
        return label ? label->getString() : "<no quick-start name>";
    }
};

TEST_F(HallBalanceRefreshTest, ARechargeCentreClosedAndOpenedAgainShowsEveryBalance) {
    auto first = openShop();
    ASSERT_NE(first, nullptr);
    deliverCoins(123456);
    EXPECT_EQ(shopCoins(first), "12.34万");

    ASSERT_TRUE(tap("redBagHall/myself_shop/btn_close"));
    advance(1.0);
    ASSERT_EQ(hallScreen()->getChildByName("myself_shop"), nullptr);
    // With no centre open a balance redraws the bar alone.
    deliverCoins(223456);
    EXPECT_EQ(shopCoins(first), "12.34万");

    auto second = openShop();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(shopCoins(second), "22.34万");
    deliverCoins(323456);
    EXPECT_EQ(shopCoins(second), "32.34万");
}

// The last game's page with two rooms; each step changes one thing and a
// balance reply follows, and the name shows the room it should then.
TEST_F(HallBalanceRefreshTest, TheQuickStartNameFollowsEveryChangeOfTheRoomItNames) {
    deliverPages({cardGamePage()});
    user().setLastGame(kCardGamePage);
    deliverRooms(kCardGamePage,
                 {{kGoldRoom, "新手场", 1000, 50000, 0, 10, "{roomlevel=\"Level3_cbg.png\"}"},
                  {9002, "高手场", 3000, 50000, 0, 10, "{roomlevel=\"Level3_gbg.png\"}"}});
    auto endsWith = [](const std::string& text, const std::string& end) {
        return text.size() >= end.size() &&
               text.compare(text.size() - end.size(), end.size(), end) == 0;
    };
    const struct {
        const char* step;
        std::function<void()> change;
        int64_t coins;
        const char* level;
    } steps[] = {
        {"the gold enters the cheaper room only", {}, 2000, "初级场"},
        {"the gold enters both: the dearer one", {}, 5000, "高级场"},
        {"the same gold, the dearer room's entry raised by its detail",
         [this] {
             bs::hallclient::GetMatchDetailRsp detail;
             detail.set_plan_id(9002);
             detail.set_app_id(30);
             detail.set_detail_titlematch(roomTitle(9002, 8000, 50000).SerializeAsString());
             deliver(kHall, 14, detail);
         },
         5000, "初级场"},
        {"the page's list again, the entry as it was",
         [this] {
             deliverRooms(
                 kCardGamePage,
                 {{kGoldRoom, "新手场", 1000, 50000, 0, 10, "{roomlevel=\"Level3_cbg.png\"}"},
                  {9002, "高手场", 3000, 50000, 0, 10, "{roomlevel=\"Level3_gbg.png\"}"}});
         },
         5000, "高级场"},
        {"a room new to the page, as dear as the dearer one, listed after it",
         [this] {
             deliverRooms(kCardGamePage,
                          {{9003, "大师场", 3000, 50000, 0, 10, "{roomlevel=\"Level3_dbg.png\"}"}});
         },
         5000, "高级场"},
        {"a room new to the page, dearer still",
         [this] {
             deliverRooms(kCardGamePage,
                          {{9004, "大师场", 4000, 50000, 0, 10, "{roomlevel=\"Level3_dbg.png\"}"}});
         },
         5000, "大师场"},
        {"the gold falls back below all but the first", {}, 1500, "初级场"},
    };
    for (const auto& s : steps) {
        if (s.change) s.change();
        deliverCoins(s.coins);
        EXPECT_TRUE(endsWith(quickName(), s.level)) << s.step << ": " << quickName();
        EXPECT_EQ(hallScreen()->getQuickStartGameName(kCardGamePage), s.level) << s.step;
    }
}

}  // namespace
}  // namespace hall
