#pragma once
// A small client of the game server at the wire: one blocking TCP
// connection to 127.0.0.1 with the client's framing, for tests that play
// the loopback world message by message. Every message received is kept,
// in order, so a test can also look back at what came.
#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gate.pb.h"
#include "host/FrameCodec.h"

namespace google::protobuf {
class Message;
}

namespace testkit {

class WireClient {
  public:
    using Envelope = bs::gate::TransferDataReq;

    WireClient() = default;
    ~WireClient();
    WireClient(const WireClient&) = delete;
    WireClient& operator=(const WireClient&) = delete;

    bool connect(int port);
    // Closes the connection from this side, as a client whose network fails.
    void close();
    // The peer closed the connection (seen by next()).
    bool closed() const { return closed_; }
    bool sendRaw(const std::string& payload);
    bool send(int kind, int sub, const google::protobuf::Message& message, int apptype = 0,
              int appid = 0);
    // The next message, or nothing when the time runs out or the peer closes.
    std::optional<Envelope> next(std::chrono::milliseconds timeout);
    // Reads until a message of (kind, sub) arrives.
    std::optional<Envelope> waitFor(int kind, int sub, std::chrono::milliseconds timeout);

    const std::vector<Envelope>& received() const { return received_; }

  private:
    int fd_ = -1;
    bool closed_ = false;
    host::FrameCodec codec_{1 << 20};
    std::vector<Envelope> received_;
};

}  // namespace testkit
