#pragma once
// The card actions that wait for the server's confirmation. The hall
// controller raises "USE" and "GIVE" with the card id its reply echoes and
// "USE_REFUSED" and "GIVE_REFUSED" when the server refuses (user data: a
// JSON object with "card_id" and "card_type"); each completes or disarms
// the oldest waiting action of that name, id and kind, and nothing else. An event without an id (an
// older raiser) completes the oldest action of its name. The listeners on the global dispatcher are
// this service's own and are removed when nothing waits any more.
//
// A service of core::App, created on first use.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/Event.h"

namespace engine {
class EventListenerCustom;
}

namespace common {

class Stuff;

class BagActions {
  public:
    static constexpr const char* kUse = "USE";
    static constexpr const char* kGive = "GIVE";
    static constexpr const char* kRefusedSuffix = "_REFUSED";

    static BagActions& get();
    BagActions();
    ~BagActions();

    // The card waits for the confirmation of `action` echoing this card id
    // and kind.
    void arm(const std::string& action, int64_t confirmedId, int64_t cardType,
             const std::shared_ptr<Stuff>& card, int64_t count, std::function<void()> done);
    // Drops every waiting action (the bag closes); their cards stop waiting.
    void cancelAll();
    size_t waiting(const std::string& action) const;

  private:
    struct Pending {
        std::string action;
        int64_t id = 0;
        int64_t type = 0;
        std::weak_ptr<Stuff> card;
        int64_t count = 0;
        std::function<void()> done;
    };

    void onEvent(const std::string& action, const engine::EventCustom& event, bool refused);
    void listen();
    void unlistenWhenIdle();
    static std::optional<int64_t> echoed(const engine::EventCustom& event, const char* key);

    std::vector<Pending> pending_;
    std::vector<std::shared_ptr<engine::EventListenerCustom>> listeners_;
    std::shared_ptr<int> life_ = std::make_shared<int>(0);
};

}  // namespace common
