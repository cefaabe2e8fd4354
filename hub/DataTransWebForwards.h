#pragma once
// The hub operations through which other modules reach the host's logon
// view, the hall screen and the running game client without holding them:
// each finds its target when it is called and does nothing while the
// target, or the operation on it, is not there.
//
//     hub::DataTransWebForwards::postToken(accessToken);
//     hub::DataTransWebForwards::popShare(1);
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "clientex.pb.h"
#include "engine/Node.h"

namespace hub {

class DataTransWebForwards {
  public:
    // ---- the host's logon view (the logon screen's parent) ----

    // With kind 6 after a Weibo login, 7 after Alipay, 1 otherwise.
    static void postToken(const std::string& token);
    static void postIpAndPort(const std::string& ip, int port);
    static void postSaveIpAndPort();

    // ---- the hall screen ----

    // The shop button "btn_mall" of the bottom bar, handed to the hall's
    // button dispatcher as a tap would.
    static void show_fromSDKtoShop();
    // The hall's share panel with the background kind, opened.
    static void popShare(int background);
    // iOS: the success tip of a flash-sale payment while the activity
    // centre "ActiveView" is open.
    static void showChargeSuccessForPanicBuy();

    // ---- openers ----

    // The voucher mall as the running scene's child "market", once.
    static void onMarketClick();
    // The maintenance-notice panel on the running scene; it stays hidden
    // until its own query finds notices.
    static void onServiceBulletins();

    // ---- the running game client ----

    static engine::NodePtr getCurGameViewFromDataTrans();
    static void addTaskData(const std::vector<bs::clientex::AmuseTaskItem>& tasks);
    // Awards map a fund id to its count.
    static void showGetAwardAni(const engine::NodePtr& scene,
                                const std::map<int64_t, int64_t>& awards, int64_t taskId);
};

}  // namespace hub
