/*
 * Gives each card kind its activation test, its usability test and the request it sends.
 * Stuff::doSth calls USE and GIVE here after arming the wait, so these methods only send; the
 * count falls later, on confirmation. The month card instead has its own one-shot wait for a
 * purchase event.
 */
#include "common/bag/ReliveCardKinds.h"

#include <cmath>
#include <cstdlib>

#include "core/Clock.h"
#include "core/GlobalFunTime.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"
#include "hub/DataTrans.h"
#include "hub/DataTransBuilders.h"

namespace common {
namespace {

constexpr double kDay = 86400.0;

// Rounds a span of either sign up to whole days: 0 gives 0, 1 second gives 1, and 86401 seconds
// give 2.
long long daysUp(long long seconds) {
    return static_cast<long long>(std::ceil(static_cast<double>(std::llabs(seconds)) / kDay));
}

void okTip(const char* text) { hub::DataTrans::getInstance().onTip(text, 1); }

}  // namespace

// ---- relive cards ----

std::optional<Relive_Card::Activation> NormalCard::OV_isActivated() const {
    if (!info.isMessage()) return std::nullopt;
    const long long now = core::Clock::current().nowSeconds();
    const long long sinceStart = now - core::DateToTime(info.message->start_day());
    const long long sinceEnd = now - core::DateToTime(info.message->end_day());
    // Both ends count as active. At the very end second sinceEnd is 0, so the card is still active
    // with 0 days left.
    if (sinceStart >= 0 && sinceEnd <= 0) return Activation{true, daysUp(sinceEnd)};
    // Before the start the days count up to it. After the end nothing is returned, which
    // isActivated turns into inactive without days.
    if (sinceStart < 0) return Activation{false, daysUp(sinceStart)};
    return std::nullopt;
}

bool NormalCard::OV_isUsable() const {
    const core::UserInfo& user = core::UserInfo::getInstance();
    if (user.left_times <= 0) {
        okTip("已超过今日最大使用次数");
        return false;
    }
    // Equality refuses too: with both values at 100 the card is not usable. The test shows its own
    // tip, so a caller need not explain the refusal.
    if (user.redBag_diamond >= user.ll_gold) {
        okTip("您当前的金豆数充足,不需要使用复活卡");
        return false;
    }
    return true;
}

// The number is ignored because itemsPerRequest holds it to 1 for this kind.
void NormalCard::USE(int64_t id, int64_t) {
    hub::DataTransBuilders(hub::DataTrans::getInstance())
        .onSend_UseReliveCardReq(id, static_cast<int>(info.cardType()));
}

// ---- super relive cards ----

void VIPcard::USE(int64_t, int64_t n) {
    // The request carries a number but no card id. It takes an int, which is why the use and give
    // dialogs cap the typed count at INT_MAX.
    hub::DataTransBuilders(hub::DataTrans::getInstance())
        .onSend_UseFund99ReliveCardReq(static_cast<int>(n));
}

void VIPcard::GIVE(int64_t, int64_t n, int64_t receiver) {
    hub::DataTransBuilders(hub::DataTrans::getInstance())
        .onSend_GiveFund99ReliveCardReq(receiver, static_cast<int>(n));
}

// ---- the month card ----

MonthCard::~MonthCard() {
    // The dispatcher is global, so without this the listener could stay registered after the card
    // has gone.
    if (buyListener_)
        engine::Director::getInstance().getEventDispatcher().removeEventListener(buyListener_);
}

std::optional<Relive_Card::Activation> MonthCard::OV_isActivated() const {
    const std::string& expiry = core::UserInfo::getInstance().redBag_monthCardTime;
    if (expiry.empty()) return std::nullopt;
    const long long now = core::Clock::current().nowSeconds();
    const long long days = core::TimetoDays(now, core::DateToTime(expiry));
    if (days > 0) return Activation{true, days};
    // A known expiry with no days left gives inactive with 0 days, whereas an unknown expiry gives
    // no day number at all.
    return Activation{false, 0};
}

bool MonthCard::isUsed() const {
    const core::UserInfo& user = core::UserInfo::getInstance();
    return !user.redBag_monthCardTime.empty() && user.monthcard_today_left == 0;
}

// A second call replaces the first wait, whose callback then never runs. The card must be owned by
// a shared_ptr, as CardCreator makes it, or the weak pointer is empty and the event does nothing.
void MonthCard::buy(std::function<void()> done) {
    auto& dispatcher = engine::Director::getInstance().getEventDispatcher();
    // One wait per card; only this card's own listener is ever removed.
    if (buyListener_) dispatcher.removeEventListener(buyListener_);
    std::weak_ptr<Stuff> weak = weak_from_this();
    buyListener_ = dispatcher.addCustomEventListener(
        "BuyVIP", [weak, done = std::move(done)](engine::EventCustom&) {
            auto self = std::static_pointer_cast<MonthCard>(weak.lock());
            if (!self || !self->buyListener_) return;
            // The member is cleared before done runs, so done may call buy again without its new
            // listener being wiped. The local pointer holds the old listener until done has
            // returned.
            auto listener = std::move(self->buyListener_);
            self->buyListener_.reset();
            engine::Director::getInstance().getEventDispatcher().removeEventListener(listener);
            if (done) done();
        });
}

}  // namespace common
