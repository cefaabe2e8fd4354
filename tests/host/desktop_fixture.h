#pragma once
// What the desktop host's tests share: a client entry that records what the
// host hands it and on which thread, the test kit's log capture, raw loopback sockets
// for peers that misbehave on purpose, and a host config for a local port.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/Log.h"
#include "host/BridgeValue.h"
#include "host/DesktopHostConfig.h"
#include "host/ScriptEntry.h"
#include "tests/support/LogCapture.h"

namespace testkit {

using namespace std::chrono_literals;

class RecordingEntry : public host::ScriptEntry {
  public:
    struct Got {
        std::string what;   // "reveDataFromC" or the global's name
        std::string bytes;  // the message, or the first argument as text
        std::thread::id thread;
    };
    std::vector<Got> got;

    void reveDataFromC(const std::string& bytes) override;
    void onresult(const std::string& json) override;
    void callGlobal(const std::string& name, const host::BridgeArgs& args) override;

    std::vector<std::string> messages() const;
    std::vector<std::string> states() const;  // onSocketStateToKel arguments
};

// Runs the main loop's queue until pred holds (a minute at most, which only
// a fault reaches). It looks again at least every few milliseconds, so pred
// may also watch another thread's work.
bool drainUntil(const std::function<bool()>& pred);
bool drainUntilWithin(const std::function<bool()>& pred, std::chrono::milliseconds timeout);

// --- Raw loopback sockets ---
class Socket {
  public:
    Socket() = default;
    explicit Socket(int fd) : fd_(fd) {}
    ~Socket();
    Socket(Socket&& other) noexcept : fd_(other.release()) {}
    Socket& operator=(Socket&& other) noexcept;
    int fd() const { return fd_; }
    bool valid() const { return fd_ >= 0; }
    int release();
    void close();

    bool writeAll(std::string_view bytes) const;
    // One frame's payload, or nothing when the peer closes or time runs out.
    std::optional<std::string> readFrame(std::chrono::milliseconds timeout = 3s) const;
    // true when the peer closed the connection within the time.
    bool peerClosed(std::chrono::milliseconds timeout = 3s) const;

  private:
    int fd_ = -1;
};

class Listener {
  public:
    Listener();  // 127.0.0.1 on a free port
    int port() const { return port_; }
    Socket accept(std::chrono::milliseconds timeout = 3s) const;

  private:
    Socket socket_;
    int port_ = 0;
};

Socket connectLoopback(int port);
// A port on 127.0.0.1 where nothing listens.
int closedPort();

std::string header(std::uint32_t length);
std::string frame(std::string_view payload);
std::string envelope(int kind, int sub, const std::string& data, int appType = 0, int appId = 0);
std::string loginReplyEnvelope(int result, std::int64_t userId);

// A host config for gates on 127.0.0.1 with short limits.
host::DesktopHostConfig localConfig(std::vector<int> livePorts, std::vector<int> testPorts = {});

}  // namespace testkit
