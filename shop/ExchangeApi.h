#pragma once
// The user centre's voucher exchange, as the mall screens use it: the
// commodity pages, the player's orders, the last delivery data of a
// commodity type and the order itself, each a POST under
// "v1/shop/exchange/" sent quiet through the user-centre client.
//
//     shop::ExchangeApi::get().send("queryOrder", shop::ExchangeApi::userFields(), onReply);
//
// Every request carries the app and game of the edition, the channel's
// union and site ids and the time in seconds.
#include <functional>
#include <memory>
#include <string>

#include "bridge/UCE.h"
#include "bridge/UserCenterReply.h"
#include "common/mjhall_loading.h"

namespace shop {

class ExchangeApi {
  public:
    using Params = bridge::UCE::Params;
    using Callback = std::function<void(const bridge::UserCenterReply& reply)>;
    // How a request reaches the user centre; empty: UCE.sendRequest.
    using Transport =
        std::function<void(const std::string& path, const Params& params, Callback callback)>;

    static constexpr const char* kPath = "v1/shop/exchange/";
    static constexpr const char* kSuccess = "10000";
    static constexpr const char* kOrderInDoubtTip = "上次兑换的结果尚未确认，请先查看兑换记录";

    static ExchangeApi& get();
    void setTransport(Transport transport) { transport_ = std::move(transport); }

    // appId, gameId, unionId, siteId and timestamp.
    static Params commonFields();
    // userId (a number) and userIp.
    static Params userFields();
    // Sends the operation with the common fields and the given ones.
    void send(const std::string& operation, const Params& fields, Callback callback);

    // Orders a commodity: priceType 1, its id, the user fields and the
    // delivery fields. An order whose reply has not come keeps every
    // further order closed (nothing is sent, false is returned) until its
    // reply comes or the player's records have been read again, so that a
    // retry never spends the vouchers twice.
    bool createOrder(const nlohmann::json& commodity, const Params& delivery, Callback callback);
    bool orderInDoubt() const { return orderInDoubt_; }
    // The player's orders were read: what became of the last one is known.
    void recordsRead() { orderInDoubt_ = false; }

  private:
    Transport transport_;
    bool orderInDoubt_ = false;
};

// The waits of one screen on its request loading overlay: each request
// shows it, and a reply hides it only when no other request of the screen
// still waits, so that one reply never uncovers another's wait. The
// overlay's own time-out ends every wait.
class LoadingWaits {
  public:
    static constexpr const char* kText = "努力加载中……";

    explicit LoadingWaits(std::shared_ptr<common::mjhall_loading> loading);
    void begin();
    void end();
    const std::shared_ptr<common::mjhall_loading>& loading() const { return loading_; }

  private:
    std::shared_ptr<common::mjhall_loading> loading_;
    std::shared_ptr<int> waiting_ = std::make_shared<int>(0);
};

}  // namespace shop
