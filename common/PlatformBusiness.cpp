#include "common/PlatformBusiness.h"

#include <algorithm>
#include <cmath>

#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunWebRoots.h"
#include "core/Loading.h"
#include "core/PasswordHash.h"
#include "core/UserInfo.h"
#include "core/Value.h"
#include "core/sendMyHttpReq.h"
#include "engine/Director.h"
#include "engine/Scene.h"
#include "engine/ui/Button.h"
#include "hub/DataTrans.h"

namespace common {
namespace {

// What the module keeps for the run: the root tests point elsewhere and the
// overlay calls still waiting for their replies.
struct BusinessState {
    std::string root;
    int nextTicket = 0;
    // Ticket -> the virtual time after which the overlay has hidden itself.
    std::map<int, double> waiting;
};

BusinessState& state() { return core::App::get().lazy<BusinessState>(); }

double now() { return engine::Director::getInstance().getScheduler().now(); }

std::shared_ptr<core::Loading> sceneLoading(bool create) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return nullptr;
    auto loading = scene->getChildByName<core::Loading>(PlatformBusiness::kLoadingName);
    if (!loading && create) {
        loading = core::Loading::create();
        loading->setName(PlatformBusiness::kLoadingName);
        scene->addChild(loading, 10000);
    }
    return loading;
}

std::string text(const std::optional<AreaEntry>& entry, bool name) {
    if (!entry || entry->id.empty()) return "";
    return name ? entry->name : entry->id;
}

std::optional<AreaEntry> area(const AreaList& areas, size_t index) {
    return index < areas.size() ? areas[index] : std::nullopt;
}

}  // namespace

std::optional<double> jsonNumber(const nlohmann::json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) return std::nullopt;
    const nlohmann::json& v = object[name];
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return core::Value(v.get<std::string>()).toNumber();
    return std::nullopt;
}

std::string jsonText(const nlohmann::json& object, const char* name) {
    if (!object.is_object() || !object.contains(name)) return "";
    const nlohmann::json& v = object[name];
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_integer()) return std::to_string(v.get<long long>());
    if (v.is_number()) return core::Value(v.get<double>()).toText();
    return "";
}

namespace {

// The countdown one code request runs on its button, carried by the
// button's child node of that name.
class Countdown : public engine::Node {
  public:
    static constexpr const char* kTick = "tick";
    static constexpr const char* kReplyTimeout = "reply_timeout";

    std::optional<long long> value;
    std::weak_ptr<engine::ui::Button> button;

    void setTitle(const std::string& title) {
        if (auto b = button.lock()) b->setTitleText(title);
    }
    void start(long long seconds) {
        unschedule(kReplyTimeout);
        value = seconds;
        setTitle(std::to_string(seconds) + PlatformBusiness::kCountdownSuffix);
        if (auto b = button.lock()) b->setEnabled(false);
        std::weak_ptr<engine::Node> self = shared_from_this();
        schedule(
            [self](float) {
                if (auto c = std::dynamic_pointer_cast<Countdown>(self.lock())) c->tick();
            },
            1.0, kTick);
    }
    void tick() {
        if (!value) return;
        auto b = button.lock();
        if (*value == 0) {
            unschedule(kTick);
            if (b) b->setEnabled(true);
            setTitle(PlatformBusiness::kIdleTitle);
            value.reset();
            return;
        }
        --*value;
        setTitle(std::to_string(*value) + PlatformBusiness::kCountdownSuffix);
        if (b && b->isEnabled()) b->setEnabled(false);
    }
    // No countdown: the button takes presses again.
    void release() {
        unschedule(kReplyTimeout);
        if (auto b = button.lock()) b->setEnabled(true);
    }
};

}  // namespace

std::string FundGiftInfo::at(const std::string& name) const {
    auto found = attrs.find(name);
    return found == attrs.end() ? "" : found->second;
}

FundGiftInfo FundGiftInfo::fromElement(pugi::xml_node element, int type) {
    FundGiftInfo info;
    info.type = type;
    for (pugi::xml_attribute a : element.attributes()) info.attrs[a.name()] = a.value();
    return info;
}

void PlatformBusiness::setRoot(std::string root) { state().root = std::move(root); }

core::SignedApiRequest PlatformBusiness::userRequest() {
    core::SignedApiRequest request;
    request.set("userid", std::to_string(core::UserInfo::getInstance().getUserID()));
    request.set("password", core::PasswordHash::loginPassword());
    request.set("guid", bridge::help::getInstance().getModelID());
    return request;
}

void PlatformBusiness::post(const std::string& action, core::SignedApiRequest request,
                            const std::string& method, const std::string& format,
                            std::function<void(const core::WebApiReply&)> onReply) {
    request.sign();
    const std::string& root = state().root;
    if (root.empty())
        core::sendMyHttpReq(action, request, method, std::move(onReply), format);
    else
        core::sendMyHttpReqTo(root, action, request, method, std::move(onReply), format);
}

int PlatformBusiness::beginOverlay() {
    auto loading = sceneLoading(true);
    const double delay = loading ? loading->getDelayTime() : core::Loading::kDelaySeconds;
    BusinessState& s = state();
    const int ticket = ++s.nextTicket;
    s.waiting[ticket] = now() + delay;
    showLoading();
    return ticket;
}

void PlatformBusiness::endOverlay(int ticket) {
    BusinessState& s = state();
    s.waiting.erase(ticket);
    const double t = now();
    // A wait whose time-out passed is over: the overlay hid itself then.
    for (auto it = s.waiting.begin(); it != s.waiting.end();)
        it = it->second <= t ? s.waiting.erase(it) : std::next(it);
    if (s.waiting.empty()) hideLoading();
}

void PlatformBusiness::showLoading() {
    if (auto loading = sceneLoading(true)) {
        loading->setText(kLoadingText);
        loading->show();
    }
}

void PlatformBusiness::hideLoading() {
    if (auto loading = sceneLoading(false)) loading->hide();
}

void PlatformBusiness::sendList(const std::string& action, core::SignedApiRequest request,
                                ListCallback callback) {
    post(action, std::move(request), "POST", "xml",
         [callback = std::move(callback)](const core::WebApiReply& reply) {
             if (!reply.isXml()) return;
             pugi::xml_node root = reply.xml();
             pugi::xml_node head =
                 root.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
             pugi::xml_node list = head ? head.next_sibling() : pugi::xml_node();
             while (list && list.type() != pugi::node_element) list = list.next_sibling();
             if (!head || std::string(head.attribute("Result").value()) != "10000" || !list) return;
             if (callback) callback(list);
         });
}

void PlatformBusiness::requestGoodstabs(ListCallback callback) {
    sendList("getgoodstabs", userRequest(), std::move(callback));
}

void PlatformBusiness::requestGetRecordlist(ListCallback callback) {
    core::SignedApiRequest request = userRequest();
    request.set("page", "0");
    sendList("getrecordlist", std::move(request), std::move(callback));
}

core::SignedApiRequest PlatformBusiness::receiveshiwuRequest(const std::string& realname,
                                                             const AreaList& areas,
                                                             const std::string& address,
                                                             const std::string& phone,
                                                             const FundGiftInfo& giftInfo) {
    core::SignedApiRequest request = userRequest();
    const bool bagEntry = giftInfo.type == 0;
    request.set("type", std::to_string(giftInfo.type));
    request.set("rid", bagEntry ? giftInfo.at("Rid") : "");
    request.set("fundid", bagEntry ? giftInfo.at("Fundid") : "");
    request.set("fundname", bagEntry ? giftInfo.at("FundName") : "");
    request.set("rewardid", bagEntry ? "" : giftInfo.at("Rewardid"));
    request.set("realname", realname);
    request.set("address", address);
    request.set("phone", phone);
    const char* levels[] = {"province", "city", "county", "town"};
    for (size_t i = 0; i < 4; ++i) {
        request.set(std::string(levels[i]) + "id", text(area(areas, i), false));
        request.set(std::string(levels[i]) + "name", text(area(areas, i), true));
    }
    return request;
}

void PlatformBusiness::requestReceiveshiwu(const std::string& realname, const AreaList& areas,
                                           const std::string& address, const std::string& phone,
                                           const FundGiftInfo& giftInfo, ReplyCallback callback) {
    const int ticket = beginOverlay();
    post("receiveshiwu", receiveshiwuRequest(realname, areas, address, phone, giftInfo), "POST",
         "json", [ticket, callback = std::move(callback)](const core::WebApiReply& reply) {
             endOverlay(ticket);
             if (callback) callback(reply);
         });
}

void PlatformBusiness::requestGetJDList(int level, const std::optional<std::string>& parentId,
                                        ReplyCallback callback) {
    const int ticket = beginOverlay();
    core::SignedApiRequest request;
    request.set("level", std::to_string(level));
    request.set("fid", parentId.value_or(""));
    post("getjdlist", std::move(request), "GET", "json",
         [ticket, callback = std::move(callback)](const core::WebApiReply& reply) {
             endOverlay(ticket);
             if (callback) callback(reply);
         });
}

void PlatformBusiness::receivegiftpack(const std::string& rid, const std::string& fundid,
                                       ReplyCallback callback) {
    const int ticket = beginOverlay();
    core::SignedApiRequest request = userRequest();
    request.set("rid", rid);
    request.set("fundid", fundid);
    post("receivegiftpack", std::move(request), "POST", "json",
         [ticket, callback = std::move(callback)](const core::WebApiReply& reply) {
             if (callback) callback(reply);
             endOverlay(ticket);
             hub::DataTrans::getInstance().onTip(reply.message(), 1);
         });
}

void PlatformBusiness::receivehforll(int type, const std::string& rewardid, const std::string& rid,
                                     const std::string& fundid, const std::string& fundname,
                                     const std::string& phone, const std::string& smscode,
                                     const std::string& goodstype, ReplyCallback callback) {
    const int ticket = beginOverlay();
    core::SignedApiRequest request = userRequest();
    request.set("type", std::to_string(type));
    request.set("rewardid", rewardid);
    request.set("rid", rid);
    request.set("fundid", fundid);
    request.set("fundname", fundname);
    request.set("phone", phone);
    request.set("smscode", smscode);
    request.set("goodstype", goodstype);
    post("receivehforll", std::move(request), "POST", "json",
         [ticket, callback = std::move(callback)](const core::WebApiReply& reply) {
             endOverlay(ticket);
             if (callback) callback(reply);
         });
}

void PlatformBusiness::receiveqb(int type, const std::string& rewardid, const std::string& rid,
                                 const std::string& fundid, const std::string& fundname,
                                 const std::string& qq, ReplyCallback callback) {
    const int ticket = beginOverlay();
    core::SignedApiRequest request = userRequest();
    request.set("type", std::to_string(type));
    request.set("rewardid", rewardid);
    request.set("rid", rid);
    request.set("fundid", fundid);
    request.set("fundname", fundname);
    request.set("qq", qq);
    post("receiveqb", std::move(request), "POST", "json",
         [ticket, callback = std::move(callback)](const core::WebApiReply& reply) {
             endOverlay(ticket);
             if (callback) callback(reply);
         });
}

void PlatformBusiness::sendMsgCode(const std::string& phone,
                                   const std::shared_ptr<engine::ui::Button>& button) {
    if (!button) return;
    // One countdown per button: a new request takes over from the last.
    if (auto old = button->getChildByName(kCountdownName)) old->removeFromParent();
    auto countdown = std::make_shared<Countdown>();
    countdown->setName(kCountdownName);
    countdown->setVisible(false);
    countdown->button = button;
    button->addChild(countdown);
    button->setEnabled(false);
    // Without a reply the button takes presses again after the usual wait.
    std::weak_ptr<engine::Node> weak = countdown;
    countdown->scheduleOnce(
        [weak](float) {
            if (auto c = std::dynamic_pointer_cast<Countdown>(weak.lock())) c->release();
        },
        core::Loading::kDelaySeconds, Countdown::kReplyTimeout);

    core::SignedApiRequest request = userRequest();
    request.set("phone", phone);
    request.set("sendtype", std::to_string(kSendType));
    post("sendmessage", std::move(request), "POST", "json", [weak](const core::WebApiReply& reply) {
        auto c = std::dynamic_pointer_cast<Countdown>(weak.lock());
        if (!c) return;
        const double seconds = jsonNumber(reply.json(), "Seconds").value_or(0);
        if (std::isfinite(seconds) && seconds > 0)
            c->start(static_cast<long long>(
                std::min(seconds, static_cast<double>(kMaxCountdownSeconds))));
        else
            c->release();
    });
}

}  // namespace common
