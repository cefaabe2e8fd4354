#pragma once
// The least logon screen: it waits for the server's login reply and starts
// the hall on the first successful one of each visit. The logon screen
// replaces it through DataTrans::setLogonLayerFactory.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Layer.h"
#include "hub/LogonScreen.h"

namespace hub {

class LogonLayer : public engine::Layer, public LogonScreen {
  public:
    static std::shared_ptr<LogonLayer> create();
    const char* getDescription() const override { return "LogonLayer"; }

    void onEnter() override;
    void onClientMessage(int apptype, int appid, int subid, const std::string& data,
                         int64_t session) override;

    // A login reply is awaited: true at creation and at every entry.
    bool bFirstLogin = true;
};

}  // namespace hub
