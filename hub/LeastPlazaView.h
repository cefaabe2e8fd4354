#pragma once
// The least hall controller: it keeps the last server message it was given,
// runs the host-notice poll while it is in the running scene, and signs up
// through the hub. It has no hall screen. The hall replaces it with its own
// controller through DataTrans::setHallControllerFactory.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "hub/HallController.h"

namespace hub {

class LeastPlazaView : public engine::Layer, public HallController {
  public:
    // A message as onReadData was given it.
    struct Message {
        int apptype = 0;
        int appid = 0;
        int kind = 0;
        int subid = 0;
        std::string data;
        int64_t session = 0;
    };

    static std::shared_ptr<LeastPlazaView> create();
    const char* getDescription() const override { return "PlazaView"; }

    void onEnter() override;
    void onExit() override;

    void onReadData(int apptype, int appid, int kind, int subid, const std::string& data,
                    int64_t session) override;
    void hideLoadingView() override {}
    // Sends the plan's JoinReq to its match server when its detail is held.
    void sendSignUp(int64_t planId, bool cancel) override;
    HallScreen* newPlazaView() override { return nullptr; }

    const Message& lastMessage() const { return last_; }
    int messageCount() const { return count_; }

  private:
    Message last_;
    int count_ = 0;
};

}  // namespace hub
