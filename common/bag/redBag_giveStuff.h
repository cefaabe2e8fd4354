#pragma once
// The dialog that gives a chosen number of super relive cards to another
// player, found by the game id the player types. The count is checked
// first, then the id (both strict decimals); the look-up goes out once per
// tap and waits for "GIVE_CONFIRM" (or its refusal, or 10 s) before another
// can go. The confirmation panel shows the receiver and sends the gift with
// the count the player chose, checked again against the card's count.
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>

#include "common/bag/Relive_Card.h"
#include "core/CXUiViewBase.h"

namespace common {

class redBag_giveStuff : public core::CXUiViewBase {
  public:
    static constexpr const char* kConfirmLayout = "redBag_zengsongqueren.csb";
    static constexpr const char* kDefaultFace = "hall_rank_face.png";
    // After this long without an answer the look-up may be sent again.
    static constexpr double kLookUpTimeout = 10.0;

    const char* RESOURCE_FILENAME = "redBag_zengsong.csb";
    core::ResourceBinding RESOURCE_BINDING{{"Image_bg", core::bindVar("Image_bg", Image_bg)}};

    void onCreate();
    void addConfirmListener(std::shared_ptr<Relive_Card> card, std::function<void()> refresh);
    void onConfirm();
    // Builds and shows the confirmation panel for the receiver the server
    // found (`url`, `nickname`, `userid`), giving `count` cards.
    static engine::NodePtr giveConfirm(const nlohmann::json& receiver,
                                       std::function<void()> refresh,
                                       std::shared_ptr<Relive_Card> card, int64_t count);

    std::shared_ptr<engine::Node> Image_bg;

  private:
    void listen();
    void onFound(const nlohmann::json& receiver);
    void endLookUp();

    std::shared_ptr<Relive_Card> card_;
    std::function<void()> refresh_;
    bool lookingUp_ = false;
    int64_t chosenCount_ = 0;
};

}  // namespace common
