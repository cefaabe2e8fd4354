#pragma once
// The desktop host's connection bar: a strip at the top of the running
// scene that says the connection is being made again, or that it is lost
// or a login failed, and hides while the connection is up. The host layer
// draws it over whatever the scripts show (it never waits on them) and
// moves it to each new running scene.
#include <memory>

#include "engine/Node.h"
#include "host/ConnectionStatus.h"

namespace engine {
class Director;
}

namespace host {

class ConnectionBar {
  public:
    static constexpr const char* kName = "hostConnectionBar";
    static constexpr const char* kReconnecting = "网络连接已断开，正在重新连接";
    static constexpr const char* kLost = "网络连接已断开，请重新登录";
    static constexpr const char* kLoginFailed = "登录失败";

    // The text the bar shows for a status; empty while online.
    static std::string textOf(const ConnectionStatus& status);

    // Once per frame, main thread.
    void update(engine::Director& director, const ConnectionStatus& status);

  private:
    ConnectionStatus shown_;
    std::weak_ptr<engine::Node> bar_;
};

}  // namespace host
