/*
 * Matches the server's confirmations and refusals to the card actions that wait for them. arm
 * queues an entry and registers the dispatcher listeners if there are none; onEvent takes the
 * first fitting entry out, ends the card's wait and, unless refused, lowers its count and runs its
 * callback. Once the queue is empty the listeners go. Cards are held weakly, so a card released
 * meanwhile costs only its entry.
 */
#include "common/bag/BagActions.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "common/bag/Stuff.h"
#include "core/App.h"
#include "engine/Director.h"
#include "engine/EventDispatcher.h"

namespace common {
namespace {

engine::EventDispatcher& dispatcher() {
    return engine::Director::getInstance().getEventDispatcher();
}

}  // namespace

BagActions& BagActions::get() { return core::App::get().lazy<BagActions>(); }

BagActions::BagActions() = default;

// The dispatcher may already be gone with the App; the listeners find this
// service gone through its life token and do nothing.
BagActions::~BagActions() = default;

void BagActions::arm(const std::string& action, int64_t confirmedId, int64_t cardType,
                     const std::shared_ptr<Stuff>& card, int64_t count,
                     std::function<void()> done) {
    pending_.push_back({action, confirmedId, cardType, card, count, std::move(done)});
    listen();
}

void BagActions::cancelAll() {
    // The queue is emptied before the cards are told. The callbacks of dropped entries do not run,
    // and the counts stay as they are.
    auto pending = std::move(pending_);
    pending_.clear();
    for (auto& p : pending)
        if (auto card = p.card.lock()) card->stopWaiting(p.action);
    unlistenWhenIdle();
}

size_t BagActions::waiting(const std::string& action) const {
    size_t n = 0;
    for (const auto& p : pending_) n += p.action == action;
    return n;
}

void BagActions::listen() {
    // The listeners are added and removed as one set, so a non-empty list means USE, USE_REFUSED,
    // GIVE and GIVE_REFUSED are all registered.
    if (!listeners_.empty()) return;
    std::weak_ptr<int> alive = life_;
    for (const char* action : {kUse, kGive}) {
        for (bool refused : {false, true}) {
            const std::string name = std::string(action) + (refused ? kRefusedSuffix : "");
            listeners_.push_back(dispatcher().addCustomEventListener(
                name, [this, alive, action = std::string(action), refused](engine::EventCustom& e) {
                    if (alive.lock()) onEvent(action, e, refused);
                }));
        }
    }
}

void BagActions::unlistenWhenIdle() {
    if (!pending_.empty()) return;
    auto listeners = std::move(listeners_);
    listeners_.clear();
    for (auto& listener : listeners) dispatcher().removeEventListener(listener);
}

// Gives nothing when the user data is not JSON, not an object, or lacks an integer under the key;
// onEvent then does not filter on that value.
std::optional<int64_t> BagActions::echoed(const engine::EventCustom& event, const char* key) {
    const auto* data = std::any_cast<nlohmann::json>(&event.getUserData());
    if (!data || !data->is_object()) return std::nullopt;
    auto it = data->find(key);
    if (it == data->end() || !it->is_number_integer()) return std::nullopt;
    return it->get<int64_t>();
}

void BagActions::onEvent(const std::string& action, const engine::EventCustom& event,
                         bool refused) {
    const std::optional<int64_t> id = echoed(event, "card_id");
    const std::optional<int64_t> type = echoed(event, "card_type");
    auto it = std::find_if(pending_.begin(), pending_.end(), [&](const Pending& p) {
        // With USE waiting for ids 7 and 9 of the same kind, an event with card_id 9 takes the
        // second entry, and one without card_id takes the first.
        return p.action == action && (!id || p.id == *id) && (!type || p.type == *type);
    });
    if (it == pending_.end()) return;
    Pending p = std::move(*it);
    // Taken out before any callback runs: done may arm a new action, which can reallocate the
    // vector and invalidate the iterator.
    pending_.erase(it);
    unlistenWhenIdle();
    auto card = p.card.lock();
    if (!card) return;
    // Uses p.action because `action` refers to a string inside a listener that unlistenWhenIdle
    // may just have released.
    card->stopWaiting(p.action);
    if (refused) return;
    card->complete(p.count);
    // Last, so that the callback sees the lowered count and may start the same action again.
    if (p.done) p.done();
}

}  // namespace common
