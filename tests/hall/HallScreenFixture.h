#pragma once
// Tests of the hall's own screens: the booted client enters the hall with
// the real hall controller and its real main screen, mjhall_landScape.
// Server replies go through reveDataFromC (deliver); taps go through the
// Director's touch dispatch.
#include <functional>
#include <string>

#include "client.pb.h"
#include "engine/Director.h"
#include "hall/MJHall/mjhall_landScape.h"
#include "hallclient.pb.h"
#include "matchclient.pb.h"
#include "tests/hall/PlazaFixture.h"

namespace hall {

class HallScreenFixture : public PlazaFixture {
  protected:
    static constexpr int kHall = 18;
    static constexpr int kClient = 13;
    static constexpr int kMatch = 14;
    static constexpr int kCardGamePage = 100;
    static constexpr int64_t kGoldRoom = 9001;

    // The player's login reply as the host hands it over.
    void setPlayer(const std::string& nick, int noble = 0) {
        bs::client::LoginRsp login;
        login.mutable_base_info()->set_nick_name(nick);
        login.mutable_base_info()->set_noble_level(noble);
        login.mutable_base_info()->set_face_id(27);
        login.mutable_base_info()->set_gender(1);
        script().loginReply = login.SerializeAsString();
    }

    // Boots and enters the hall with the hall's own screen, slid in.
    void bootRealHall(const std::function<void()>& beforeEntering = {}) {
        bootClient();
        if (beforeEntering) beforeEntering();
        hub().setHallControllerFactory([] { return PlazaView::create(); });
        enterHall();
        advance(1.0);
    }

    std::shared_ptr<mjhall_landScape> hallScreen() {
        auto view = plaza();
        return view ? std::dynamic_pointer_cast<mjhall_landScape>(view->screenNode()) : nullptr;
    }

    static bs::hallclient::PageItem cardGamePage(int page = kCardGamePage, int gameid = 519,
                                                 const std::string& extra = "") {
        bs::hallclient::PageItem item;
        item.set_page_id(page);
        item.set_sort_id(1);
        item.set_game_kind(519);
        item.set_show_name("二人斗地主");
        item.set_show_icon("");
        item.set_client_self_def("{gameid=" + std::to_string(gameid) +
                                 ",uiMode=1,gametypeNew=7,visible=1" + extra + "}");
        return item;
    }

    void deliverPages(const std::vector<bs::hallclient::PageItem>& pages) {
        bs::hallclient::GetPageDataRsp reply;
        for (const auto& p : pages) *reply.add_page_id_list() = p;
        deliver(kHall, 20, reply);
    }

    // A gold room (or a bean room) of the card game with its entry limits.
    static bs::hallclient::TitleMatchItem roomTitle(int64_t plan, std::optional<int> minimum,
                                                    std::optional<int> maximum = std::nullopt,
                                                    int currency = 0) {
        bs::hallclient::TitleMatchItem title;
        title.set_plan_id(plan);
        title.set_app_id(30);
        title.set_plan_type(10);
        title.set_blood_base(100);
        auto add = [&](int id, int value) {
            auto* item = title.add_match_config();
            item->set_item_id(id);
            item->set_item_value(std::to_string(value));
        };
        if (minimum) add(10001, *minimum);
        if (maximum) add(10011, *maximum);
        if (currency) add(10008, currency);
        return title;
    }

    struct Room {
        int64_t plan;
        std::string name;
        std::optional<int> minimum;
        std::optional<int> maximum = std::nullopt;
        int currency = 0;
        int type = 10;
        // The plan's display settings, a table text.
        std::string custom = "";
    };

    void deliverRooms(int page, const std::vector<Room>& rooms) {
        deliver(kHall, 22, roomsReply(page, rooms));
    }

    // The player's balance reply with `coins` gold coins.
    void deliverCoins(int64_t coins) {
        bs::client::QueryFundRsp reply;
        reply.set_user_id(kUserId);
        auto* item = reply.add_fund_items();
        item->set_id(10);
        item->set_count(coins);
        deliver(kClient, 11, reply);
    }

    // The plans of a page as the hall server lists them.
    static bs::hallclient::GetAllPageToPlanRsp roomsReply(int page,
                                                          const std::vector<Room>& rooms) {
        bs::hallclient::GetAllPageToPlanRsp reply;
        reply.set_page_id(page);
        int order = 100;
        for (const auto& room : rooms) {
            bs::hallclient::PlanSimpleInfo info;
            info.set_plan_id(room.plan);
            info.set_app_id(30);
            info.set_game_kind(519);
            info.set_plan_type(room.type);
            info.set_show_name(room.name);
            info.set_show_join("入场1000");
            info.set_show_custom(room.custom);
            reply.add_simple_infos(info.SerializeAsString());
            reply.add_plan_show_nums(12);
            reply.add_plan_orders(order--);
            auto title = roomTitle(room.plan, room.minimum, room.maximum, room.currency);
            title.set_plan_type(room.type);
            reply.add_detail_titlematch(title.SerializeAsString());
        }
        return reply;
    }

    std::vector<bs::matchclient::JoinReq> joinRequests() const {
        return sentMessages<bs::matchclient::JoinReq>(kMatch, 3);
    }

    engine::ScenePtr running() { return engine::Director::getInstance().getRunningScene(); }
};

}  // namespace hall
