#include "common/SmsCountdown.h"

#include "common/PhoneWebApi.h"
#include "core/SmsCodeSender.h"
#include "core/Value.h"
#include "engine/Log.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"

namespace common {
namespace {

// One request's count; its timer node on the button carries it.
struct Count {
    long long left = 0;
    std::weak_ptr<engine::ui::Widget> button;
    SmsCountdown::Captions captions;

    bool singleStyle() const { return captions.idleText.has_value(); }
    void showCount() const {
        if (captions.countdown)
            captions.countdown->setString(std::to_string(left) + SmsCountdown::kSuffix);
    }
};

void tick(Count& count, engine::Node& timer) {
    auto button = count.button.lock();
    if (count.left == 0) {
        timer.unschedule(SmsCountdown::kTimerKey);
        if (button) button->setEnabled(true);
        if (count.singleStyle()) {
            if (count.captions.countdown)
                count.captions.countdown->setString(*count.captions.idleText);
        } else {
            if (count.captions.countdown) count.captions.countdown->setVisible(false);
            if (count.captions.idle) count.captions.idle->setVisible(true);
        }
        return;
    }
    --count.left;
    count.showCount();
    if (button && button->isEnabled()) button->setEnabled(false);
}

void start(const std::shared_ptr<Count>& count, const std::shared_ptr<engine::Node>& timer) {
    count->showCount();
    if (count->singleStyle()) {
        if (auto button = count->button.lock()) button->setEnabled(false);
    } else {
        if (count->captions.countdown) count->captions.countdown->setVisible(true);
        if (count->captions.idle) count->captions.idle->setVisible(false);
    }
    std::weak_ptr<engine::Node> weakTimer = timer;
    timer->schedule(
        [count, weakTimer](float) {
            if (auto t = weakTimer.lock()) tick(*count, *t);
        },
        1.0, SmsCountdown::kTimerKey);
}

}  // namespace

std::optional<long long> SmsCountdown::secondsOf(const core::WebApiReply& reply) {
    const auto& json = reply.json();
    auto it = json.find("Seconds");
    if (it == json.end() || it->is_null()) return std::nullopt;
    std::optional<double> n;
    if (it->is_number()) n = it->get<double>();
    if (it->is_string()) n = core::Value(it->get<std::string>()).toNumber();
    if (!n || *n != *n) return std::nullopt;
    // Beyond the longest countdown any reply may start, the value only has
    // to stay out of range: a cast of a wilder double is undefined.
    constexpr double kBeyond = static_cast<double>(core::SmsCodeSender::kMaxSeconds) + 1;
    if (*n >= kBeyond) return core::SmsCodeSender::kMaxSeconds + 1;
    if (*n <= -kBeyond) return -(core::SmsCodeSender::kMaxSeconds + 1);
    return static_cast<long long>(*n);
}

void SmsCountdown::send(const std::shared_ptr<engine::ui::Widget>& button, Captions captions,
                        core::SignedApiRequest fields, std::optional<long long> whenMissing) {
    auto count = std::make_shared<Count>();
    count->button = button;
    count->captions = std::move(captions);
    auto timer = engine::Node::create();
    if (button) button->addChild(timer);
    std::weak_ptr<engine::Node> weakTimer = timer;
    PhoneWebApi::get().post(kAction, std::move(fields),
                            [count, weakTimer, whenMissing](const core::WebApiReply& reply) {
                                auto t = weakTimer.lock();
                                if (!t) return;
                                auto seconds = secondsOf(reply);
                                if (!seconds) seconds = whenMissing;
                                if (!seconds || *seconds <= 0) return;
                                // A countdown no web API gives would lock
                                // the button for good: none is started.
                                if (*seconds > core::SmsCodeSender::kMaxSeconds) {
                                    engine::logLine(
                                        "sendmessage: a countdown beyond %lld s, none started",
                                        core::SmsCodeSender::kMaxSeconds);
                                    return;
                                }
                                count->left = *seconds;
                                start(count, t);
                            });
}

}  // namespace common
