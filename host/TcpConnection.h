#pragma once
// One framed TCP connection to a game server, run by a thread of its own.
// The thread tries the gates in order until one accepts, then reads frames
// and writes what send() queued. Everything it learns is reported through
// Events, on that thread, in this order: connected or connectFailed once;
// then each whole frame; then dropped once when the connection ends by
// itself. After close() returns no event comes any more.
//
// Transport: plain TCP to a loopback address (unless the options' TLS is
// set for loopback too), TLS to every other (TlsSession): a gate whose TLS
// handshake or certificate check fails counts as a gate that did not
// accept, and the next one is tried.
//
// Bad input ends the connection: a length over the limit, a frame that does
// not complete in time, a peer that closes in the middle of a frame, or a
// frame the owner rejects. Bytes after the bad spot are never handed out.
#include <poll.h>

#include <atomic>
#include <chrono>
#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "host/Gate.h"
#include "host/TlsSession.h"

namespace host {

class FrameCodec;

class TcpConnection {
  public:
    enum class Drop {
        PeerClosed,      // the peer closed between frames
        ClosedMidFrame,  // the peer closed with a frame unfinished
        FrameTooLarge,   // a frame announced a length over the limit
        FrameTimeout,    // a started frame did not complete in time
        BadFrame,        // the owner rejected a frame
        ReplyTimeout,    // the awaited reply did not come in time
        IoError,         // the socket failed
    };

    struct Options {
        std::chrono::milliseconds connectTimeout{5000};  // per address tried
        std::chrono::milliseconds frameTimeout{10000};   // from a frame's first byte to its last
        std::size_t maxFrameBytes = 1 << 20;
        TlsOptions tls;
    };

    // What the owner makes of a frame.
    enum class Verdict {
        Accept,  // an ordinary frame
        Reply,   // the awaited reply: ends the reply wait
        Reject,  // bad input: drops the connection
    };

    struct Events {
        std::function<void(const Gate&)> connected;
        std::function<void(const Gate& lastTried)> connectFailed;
        // Optional, before connectFailed: a gate's TLS peer was refused
        // (its certificate, the handshake), with the reason.
        std::function<void(const std::string& why)> tlsRefused;
        std::function<Verdict(std::string payload)> frame;
        std::function<void(Drop)> dropped;
    };

    // Starts connecting at once.
    TcpConnection(std::vector<Gate> gates, Options options, Events events);
    ~TcpConnection();
    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    // Any thread. Queues one frame; frames queued while connecting go out
    // once connected. false when the connection is over or the payload is
    // over the limit.
    bool send(const std::string& payload);
    // Any thread. A reply is awaited: when no frame judged Verdict::Reply
    // comes within `timeout` (counted from now, or from the connect when
    // still connecting) the connection drops with Drop::ReplyTimeout.
    void awaitReply(std::chrono::milliseconds timeout);
    // Ends the connection without a dropped event. Not from an event.
    void close();
    // Connecting or connected.
    bool alive() const { return alive_.load(); }

    static const char* dropName(Drop drop);

  private:
    using Clock = std::chrono::steady_clock;

    void run();
    int connectAny(Gate& tried);
    int connectTo(const Gate& gate, bool& loopback);
    bool startTls(int fd, const Gate& gate);
    bool waitFor(int fd, short events, Clock::time_point deadline);
    // recv / send through TLS when it is on: > 0 bytes, 0 closed, -1 try
    // later, -2 failed.
    long receive(int fd, char* buf, std::size_t size);
    long transmit(int fd, const char* buf, std::size_t size);
    std::optional<Drop> serve(int fd);
    std::optional<Drop> readSome(int fd, FrameCodec& codec,
                                 std::optional<Clock::time_point>& frameStart);
    std::optional<Drop> readChunk(int fd, FrameCodec& codec,
                                  std::optional<Clock::time_point>& frameStart);
    std::optional<Drop> writeSome(int fd, std::string& out);
    int pollTimeout(std::optional<Clock::time_point> frameStart) const;
    std::optional<Drop> checkDeadlines(std::optional<Clock::time_point> frameStart) const;
    void endReplyWait();
    void wake();
    void drainWake();

    const std::vector<Gate> gates_;
    const Options options_;
    const Events events_;

    mutable std::mutex mutex_;
    std::deque<std::string> outgoing_;
    std::optional<std::chrono::milliseconds> replyWait_;  // armed before the connect
    std::optional<Clock::time_point> replyDeadline_;
    bool connected_ = false;

    std::atomic<bool> alive_{true};
    std::atomic<bool> stop_{false};
    int wakeRead_ = -1;
    int wakeWrite_ = -1;
    std::unique_ptr<TlsSession> tls_;  // the connection's thread only
    // What the socket must become before the next read / write can go on
    // (POLLIN or POLLOUT); the connection's thread only.
    short readWaitsFor_ = POLLIN;
    short writeWaitsFor_ = POLLOUT;
    std::thread thread_;
};

}  // namespace host
