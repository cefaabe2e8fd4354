#pragma once
// The hub's calls to the phone web API, made on behalf of the hall, the
// shop, the red-envelope and promoter screens and the host-notice handlers:
// the phone-binding and real-name state, the phone-bill exchange, the
// WeChat share link, the week and month card state, the H5 charge, the
// month-card claim, the voucher charge, the feature flags, the pay-type
// switches and the scene configuration (XML), the partner-edition wealth
// transfer, the returning-player reward, the flash sales and their purchase
// check, the first-pay level, the match package, the channel review check
// and the lookup of the device's public address.
//
// Every call builds its fields, signs them by the web API's rule and sends
// them; no call waits, queues, retries or caches. Replies arrive later on
// the main thread and find their targets (the hub, the hall and its screen,
// a downloaded game's rooms layer) again by name; a reply that fails, or
// whose body is not what the action answers, leaves every state as it was.
// Neither the plain fields nor the sign base are logged: they hold the
// password hash.
//
//     hub::DataTransWeb& web = hub::DataTransWeb::getInstance();
//     web.requestPhone([](const core::WebApiReply& reply) { ... });
//     web.redBagFirstGetReq();
//
// A service of core::App (created on first use), holding the hub state that
// these calls share for the whole run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "core/NoticeTargets.h"
#include "core/Value.h"
#include "core/WebApiReply.h"
#include "engine/HttpResponse.h"
#include "engine/Node.h"

namespace hub {

class DataTransWeb {
  public:
    using HttpCallback = std::function<void(const engine::HttpResponse& response)>;
    using ReplyCallback = std::function<void(const core::WebApiReply& reply)>;

    // Where the requests go. Each root left empty is taken from the build
    // settings at the call: the web-API root of the environment, the phone
    // web site (the "phone_web_host" setting, "phone_web_test_host" while
    // TEST_MODE is "1", over HTTPS) and the public IP-echo service (the
    // "ip_echo_host" setting, over HTTPS).
    struct Roots {
        std::string api;     // ends in "?", e.g. "https://<host>/do.aspx?"
        std::string site;    // ends in "/"
        std::string ipEcho;  // scheme and host, without a path
    };

    // Screens of other subsystems that some replies open; an unset one is
    // not part of this assembly and nothing is opened. Filled in
    // app/SlotTable.cpp (fillHubSlots, fillScreenSlots).
    struct Screens {
        // The returning-player reward pop-up (common_activity).
        std::function<engine::NodePtr()> returningReward;
        // The voucher mall.
        std::function<engine::NodePtr()> market;
        // The maintenance-notice panel (ServiceBulletins).
        std::function<engine::NodePtr()> serviceBulletins;
    };

    static constexpr const char* kNetworkTip = "网络连接异常，请重试";

    // The running App's web calls, created on first use.
    static DataTransWeb& getInstance();
    // Fills the host-notice dispatcher's calls of the web exchanges.
    static void offerNoticeTargets(core::NoticeTargets::DataTransCalls& calls);
    // Fills the bridge's hooks that reach the hub (the share link of the
    // screenshot share, the user-centre token hand-off); nothing without the
    // bridge in the build.
    static void offerBridgeHooks();

    void setRoots(Roots roots) { roots_ = std::move(roots); }
    std::string apiRoot() const;
    std::string siteRoot() const;
    std::string ipEchoRoot() const;
    Screens screens;

    // ---- phone binding, real name, phone-bill exchange ----

    // "issetprotectorpbind": on success `phone` becomes the bound number
    // (empty when none) and the callback gets the whole reply.
    void requestPhone(ReplyCallback callback = {});
    // "iscertification": verified sets `hasIdentified`; otherwise the hall
    // screen (while real-name checks are asked for) and the rooms layer
    // open their real-name dialog.
    void requestIdentify();
    void requestMyInfo(ReplyCallback callback = {});
    // "exchangephonebill": exchanges vouchers for a phone-bill card.
    void onSend_ExchangePhoneBillReq(const std::string& phone, const core::Value& exchangebill,
                                     const core::Value& type = 0);
    void redBagExchangePhoneBillGetRsp(const engine::HttpResponse& response);

    // ---- share link, user info, charges, feature flags ----

    // "wxsharegame": shares the link (or only hands it on); the share type
    // is stored on every platform. With a callback, the callback gets the
    // HTTP outcome instead of callbackWXShare.
    void GetWXShare(std::optional<int> shareType = std::nullopt, bool onlyLink = false,
                    std::optional<int> type = std::nullopt, HttpCallback callback = {});
    void callbackWXShare(const engine::HttpResponse& response);
    // "userInfo.aspx" of the phone web site: the week and month card state.
    void getUserInfo();
    void ReFrshUserInfo(const engine::HttpResponse& response);
    // Posts the signed H5 charge form in a hidden web view ("h5payrequest.aspx").
    void H5ChargeReq(const core::Value& payType, const core::Value& orderNum,
                     const core::Value& amount, const core::Value& gameId = 2);
    // "receivemonthcard": claims the month card of an order.
    void receiveMonthCard(const core::Value& orderNum, const core::Value& payType);
    // "RedBagCharge": pays an item with phone-bill vouchers.
    void redBagChargeReq(const core::Value& actionType, const core::Value& iswapred,
                         const core::Value& gameId = 2);
    void redBagChargeRsp(const engine::HttpResponse& response);
    // "synredpackage": the feature flags; nothing while the host flags review.
    void redBagFirstGetReq();
    void redBagFirstGetRsp(const engine::HttpResponse& response);
    // "Paystatenew" (Android only): the pay-type switches.
    void getPayTypeStatus(const core::Value& gameId);
    void getPayTypeStatusRsp(const engine::HttpResponse& response);
    // "getsceneconfig": the configuration of a scene type (6 is read).
    void getSceneConfig(long long sceneType);
    void getSceneConfigRsp(const engine::HttpResponse& response);
    // The bridge's invite share with a fixed sample invitation.
    void inviteFriendsPlayTogether(double kind);

    // True while the last share-link request asked only for the link.
    bool bOnlyNeedUrl = false;
    // The hidden web view of the H5 charge while it lives.
    engine::NodeWeak h5PayView;

    // ---- transfers, flash sales, checks ----

    // "fundtransfer": the partner edition's balances; the feature flags are
    // synchronised again whatever the outcome.
    void wealthTransferSVToDDZ();
    // "getistakereward": opens the returning-player pop-up while it is open.
    void getistakereward();
    // "getpanicbuyinglist": the flash sales handed to the hall screen.
    void requestPanicBuyingList(std::optional<bool> refreshOnly = std::nullopt,
                                bool autoPop = false, std::function<void()> onClose = {});
    // "panicbuyverity": whether the item may be bought now. `onRefused` runs
    // after the refusal's message when the check does not pass (or fails).
    void requestPanicBuyVerity(const core::Value& sysId, const core::Value& activityId,
                               const core::Value& itemType, const core::Value& itemPrice,
                               const core::Value& presentPrice,
                               std::function<void()> onRefused = {});
    // "syngamehall": the first-pay gift level; "gameid" stays outside the sign.
    void requestFirstPayLevel();
    // "syngamehall": whether the match package was bought.
    void requestMatchPackage();
    // "Gameischecknew" (GET): whether the channel reviews this version.
    void checkChannelIsCheck();
    // The device's public address, from the IP-echo service.
    void getPhoneIP();

  private:
    void wealthTransferRsp(const engine::HttpResponse& response);
    void showH5Page(const std::string& url, const std::string& cipher);

    Roots roots_;
};

}  // namespace hub
