#pragma once
// PlatformBusiness, the phone web-API calls about the prizes in the
// player's bag: the goods and claim-record lists, the physical claim with a
// delivery address, the region lists of the address pickers, gift packs,
// claims delivered to a phone or QQ number, and the SMS code with its
// resend countdown on the button that asked for it.
//
//     common::PlatformBusiness::requestGoodstabs([](pugi::xml_node list) { ... });
//     common::PlatformBusiness::receiveqb(0, "", rid, fundid, name, qq, onReply);
//
// Every call carries the user id, the login password hash and the device
// id, signed by the shared rule (values in field-name order, then the key).
// Free text (prize names, receiver names, addresses, region names) is
// URL-encoded once, by the request as it is sent: the encoded text is what
// is signed and sent.
//
// The calls marked "overlay" share the running scene's loading overlay
// "loading". A reply hides it only when no other overlay call is still
// waiting, so one reply never uncovers another request's wait.
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/SignedApiRequest.h"
#include "core/WebApiReply.h"
#include "engine/Node.h"

namespace engine::ui {
class Button;
}

namespace common {

// A field of a JSON reply read as a number (a number or a numeric text).
std::optional<double> jsonNumber(const nlohmann::json& object, const char* name);
// A field of a JSON reply as text (numbers in plain decimal); empty when absent.
std::string jsonText(const nlohmann::json& object, const char* name);

// A prize as the claims take it: a bag goods entry (type 0) or a claim
// record (type 1), with the attributes of its reply element.
struct FundGiftInfo {
    int type = 0;
    std::map<std::string, std::string> attrs;

    // The attribute's text; empty when absent.
    std::string at(const std::string& name) const;
    bool has(const std::string& name) const { return attrs.count(name) != 0; }
    // Copies every attribute of a reply element.
    static FundGiftInfo fromElement(pugi::xml_node element, int type);
};

// One level of an address choice (province, city, county, town).
struct AreaEntry {
    std::string id;
    std::string name;
};
using AreaList = std::vector<std::optional<AreaEntry>>;

class PlatformBusiness {
  public:
    using ListCallback = std::function<void(pugi::xml_node list)>;
    using ReplyCallback = std::function<void(const core::WebApiReply& reply)>;

    static constexpr int kSendType = 14;
    static constexpr const char* kLoadingName = "loading";
    static constexpr const char* kLoadingText = "正在加载...";
    static constexpr const char* kCountdownName = "sms_countdown";
    static constexpr const char* kCountdownSuffix = "s后重新发送";
    static constexpr const char* kIdleTitle = "获取验证码";
    // The longest resend wait the server may ask for; a longer one is cut
    // to this, so that a wild number neither overflows nor locks the button.
    static constexpr long long kMaxCountdownSeconds = 600;

    // Where the calls go: a root ending in "?"; empty: the environment's
    // phone web-API root.
    static void setRoot(std::string root);

    static void requestGoodstabs(ListCallback callback);
    static void requestGetRecordlist(ListCallback callback);
    static void requestReceiveshiwu(const std::string& realname, const AreaList& areas,
                                    const std::string& address, const std::string& phone,
                                    const FundGiftInfo& giftInfo, ReplyCallback callback);
    static void requestGetJDList(int level, const std::optional<std::string>& parentId,
                                 ReplyCallback callback);
    static void receivegiftpack(const std::string& rid, const std::string& fundid,
                                ReplyCallback callback);
    static void receivehforll(int type, const std::string& rewardid, const std::string& rid,
                              const std::string& fundid, const std::string& fundname,
                              const std::string& phone, const std::string& smscode,
                              const std::string& goodstype, ReplyCallback callback);
    static void receiveqb(int type, const std::string& rewardid, const std::string& rid,
                          const std::string& fundid, const std::string& fundname,
                          const std::string& qq, ReplyCallback callback);
    // Asks for a code. The button stays disabled from here until the reply
    // (or the loading time-out when none comes); a positive `Seconds`
    // starts the countdown, which replaces any earlier one on the button.
    static void sendMsgCode(const std::string& phone,
                            const std::shared_ptr<engine::ui::Button>& button);

    static void showLoading();
    static void hideLoading();

    // ---- the requests as they are sent (fields and sign) ----
    static core::SignedApiRequest userRequest();
    static core::SignedApiRequest receiveshiwuRequest(const std::string& realname,
                                                      const AreaList& areas,
                                                      const std::string& address,
                                                      const std::string& phone,
                                                      const FundGiftInfo& giftInfo);

  private:
    static void post(const std::string& action, core::SignedApiRequest request,
                     const std::string& method, const std::string& format,
                     std::function<void(const core::WebApiReply&)> onReply);
    static void sendList(const std::string& action, core::SignedApiRequest request,
                         ListCallback callback);
    // Shows the overlay for one call and returns the call's ticket.
    static int beginOverlay();
    // Ends the call's wait; hides the overlay when no other wait is left.
    static void endOverlay(int ticket);
};

}  // namespace common
