#include "core/SmsCodeSender.h"

#include <optional>

#include "core/Loading.h"
#include "core/NoticeTargets.h"
#include "core/PasswordHash.h"
#include "core/TipSink.h"
#include "core/UserInfo.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace core {
namespace {

constexpr double kTick = 1.0;
constexpr const char* kTimerKey = "SmsCodeSender_countdown";
// While a code request of a button waits for its reply, the button carries
// this child; a second tap sends nothing. A reply that never comes (a failed
// transfer is not reported) frees the button after the loading time-out.
constexpr const char* kWaitingName = "SmsCodeSender_waiting";
constexpr double kWaitSeconds = Loading::kDelaySeconds;

// What one send counts down; the timer node on the button carries it.
struct Countdown {
    std::optional<long long> value;
    std::weak_ptr<engine::ui::Widget> button;
    std::weak_ptr<engine::Node> idleHint;
    std::weak_ptr<engine::ui::Text> text;

    void write() const {
        if (auto t = text.lock())
            t->setString(formatNumber(static_cast<double>(*value)) +
                         SmsCodeSender::kCountdownSuffix);
    }
};

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The countdown a reply asks for; one beyond kMaxSeconds is no countdown the
// web API gives, and would lock the button for good: it is refused.
long long secondsOf(const WebApiReply& reply) {
    const auto& json = reply.json();
    auto it = json.find("Seconds");
    if (it == json.end()) return 0;
    std::optional<double> n;
    if (it->is_number()) n = it->get<double>();
    if (it->is_string()) n = parseNumeral(it->get<std::string>());
    if (!n || !(*n > 0)) return 0;
    if (*n > static_cast<double>(SmsCodeSender::kMaxSeconds)) {
        engine::logLine("sendmessage: a countdown of %.0f s is out of range, none started", *n);
        return 0;
    }
    return static_cast<long long>(*n);
}

bool waiting(const engine::NodePtr& button) {
    return button && button->getChildByName(kWaitingName) != nullptr;
}

// Marks the button as waiting until the reply, or the time-out at most.
void beginWait(const engine::NodePtr& button) {
    if (!button) return;
    auto marker = engine::Node::create();
    marker->setName(kWaitingName);
    button->addChild(marker);
    std::weak_ptr<engine::Node> weak = marker;
    marker->scheduleOnce(
        [weak](float) {
            if (auto m = weak.lock()) m->removeFromParent();
        },
        kWaitSeconds, kWaitingName);
}

void endWait(const std::weak_ptr<engine::ui::Widget>& weakButton) {
    auto button = weakButton.lock();
    if (!button) return;
    if (auto marker = button->getChildByName(kWaitingName)) marker->removeFromParent();
}

void tick(Countdown& c, engine::Node& timer) {
    if (!c.value) return;
    auto button = c.button.lock();
    if (*c.value == 0) {
        timer.unschedule(kTimerKey);
        if (button) button->setEnabled(true);
        if (auto t = c.text.lock()) t->setVisible(false);
        if (auto hint = c.idleHint.lock()) hint->setVisible(true);
        c.value.reset();
        return;
    }
    --*c.value;
    c.write();
    if (button && button->isEnabled()) button->setEnabled(false);
}

void onReply(const std::shared_ptr<Countdown>& c, const std::weak_ptr<engine::Node>& weakTimer,
             const WebApiReply& reply) {
    endWait(c->button);
    auto timer = weakTimer.lock();
    if (!timer) return;
    c->value = secondsOf(reply);
    if (*c->value <= 0) return;
    if (!timer->isScheduled(kTimerKey)) {
        timer->schedule(
            [c, weakTimer](float) {
                if (auto t = weakTimer.lock()) tick(*c, *t);
            },
            kTick, kTimerKey);
    }
    c->write();
    if (auto t = c->text.lock()) t->setVisible(true);
    if (auto hint = c->idleHint.lock()) hint->setVisible(false);
}

}  // namespace

bool SmsCodeSender::isPhoneNumber(const std::string& phone) {
    if (phone.size() != 11 || phone[0] != '1') return false;
    const char second = phone[1];
    if (second != '3' && second != '4' && second != '5' && second != '7' && second != '8')
        return false;
    for (char c : phone)
        if (!isDigit(c)) return false;
    return true;
}

SignedApiRequest SmsCodeSender::request(const std::string& phone) {
    const auto& getModelID = NoticeTargets::get().help.getModelID;
    SignedApiRequest request{
        {"userid", std::to_string(UserInfo::getInstance().getUserID())},
        {"password", PasswordHash::loginPassword()},
        {"guid", getModelID ? getModelID() : std::string()},
        {"phone", phone},
        {"sendtype", 0},
    };
    request.sign();
    return request;
}

void SmsCodeSender::send(const std::string& phone,
                         const std::shared_ptr<engine::ui::Widget>& button,
                         const engine::NodePtr& idleHint,
                         const std::shared_ptr<engine::ui::Text>& countdownText,
                         const Transport& transport) {
    if (!isPhoneNumber(phone)) {
        TipSink::get().tip(kBadPhoneTip, 1);
        if (button) button->setEnabled(true);
        return;
    }
    if (waiting(button)) return;
    beginWait(button);
    auto countdown = std::make_shared<Countdown>();
    countdown->button = button;
    countdown->idleHint = idleHint;
    countdown->text = countdownText;
    // A new timer node for each send; a finished one stays, stopped.
    auto timer = engine::Node::create();
    if (button) button->addChild(timer);
    std::weak_ptr<engine::Node> weakTimer = timer;
    WebApiCallback callback = [countdown, weakTimer](const WebApiReply& reply) {
        onReply(countdown, weakTimer, reply);
    };
    const SignedApiRequest fields = request(phone);
    if (transport)
        transport(kAction, fields, "POST", std::move(callback));
    else
        sendMyHttpReq(kAction, fields, "POST", std::move(callback));
}

}  // namespace core
