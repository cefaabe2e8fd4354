#pragma once
// PrivateRoom2DDZ, the friend-room lobby that covers the table of a
// friend-room plan: create a room (the create-room form), join one (the
// join-room keypad) or go back out of the plan. While a request is on its
// way a loading overlay says so; the game client removes the lobby when the
// room is confirmed and hides the overlay when the server refuses.
#include <cstdint>
#include <memory>
#include <optional>

#include "engine/Layer.h"

namespace core {
class Loading;
}

namespace game519 {

class PrivateRoom2DDZ : public engine::Layer {
  public:
    static constexpr const char* kCreating = "正在创建房间...";
    static constexpr const char* kJoining = "正在加入房间...";

    static std::shared_ptr<PrivateRoom2DDZ> create();
    PrivateRoom2DDZ();

    void showLoadingView(bool join);
    void hideLoadingView();
    bool isLoadingShown() const;
    void setMatchState(int n) { match_state = n; }
    void setGameClientTag(std::int64_t tag) { game_client_tag = tag; }
    void setTotalHealth(std::int64_t n) { total_health = n; }

    void onBack();
    void onCreate();
    void onJoin();

    int match_state = 0;
    std::optional<std::int64_t> game_client_tag;
    std::int64_t total_health = 0;
    engine::NodePtr hall_haoyoufang;
    std::shared_ptr<core::Loading> loadingView;
};

}  // namespace game519
