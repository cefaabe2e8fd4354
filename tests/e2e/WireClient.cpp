#include "tests/e2e/WireClient.h"

#include <arpa/inet.h>
#include <google/protobuf/message.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>

namespace testkit {

WireClient::~WireClient() { close(); }

void WireClient::close() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
}

bool WireClient::connect(int port) {
    fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd_ < 0) return false;
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    addr.sin_port = htons(static_cast<std::uint16_t>(port));
    return ::connect(fd_, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
}

bool WireClient::sendRaw(const std::string& payload) {
    const auto frame = codec_.encode(payload);
    if (!frame) return false;
    std::size_t done = 0;
    while (done < frame->size()) {
        const ssize_t n = ::send(fd_, frame->data() + done, frame->size() - done, MSG_NOSIGNAL);
        if (n <= 0) return false;
        done += static_cast<std::size_t>(n);
    }
    return true;
}

bool WireClient::send(int kind, int sub, const google::protobuf::Message& message, int apptype,
                      int appid) {
    Envelope envelope;
    envelope.set_data(message.SerializeAsString());
    envelope.set_att_apptype(apptype);
    envelope.set_att_appid(appid);
    envelope.set_data_cmd_kind(kind);
    envelope.set_data_cmd_subid(sub);
    return sendRaw(envelope.SerializeAsString());
}

std::optional<WireClient::Envelope> WireClient::next(std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        if (auto payload = codec_.next()) {
            Envelope envelope;
            if (!envelope.ParseFromString(*payload)) return std::nullopt;
            received_.push_back(envelope);
            return envelope;
        }
        // The socket is looked at once more when the time is up: a short
        // wait (a frame's worth) must still take what has arrived.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        pollfd pfd{fd_, POLLIN, 0};
        const int ready = ::poll(&pfd, 1, static_cast<int>(std::max<long long>(0, left.count())));
        if (ready <= 0) {
            if (left.count() <= 0) return std::nullopt;
            continue;
        }
        char buf[65536];
        const ssize_t n = ::recv(fd_, buf, sizeof buf, 0);
        if (n <= 0) {
            // An orderly close, or a reset by a peer that had data unread.
            closed_ = true;
            return std::nullopt;
        }
        if (!codec_.feed(std::string_view(buf, static_cast<std::size_t>(n)))) return std::nullopt;
    }
}

std::optional<WireClient::Envelope> WireClient::waitFor(int kind, int sub,
                                                        std::chrono::milliseconds timeout) {
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return std::nullopt;
        auto envelope = next(left);
        if (!envelope) return std::nullopt;
        if (envelope->data_cmd_kind() == kind && envelope->data_cmd_subid() == sub) return envelope;
    }
}

}  // namespace testkit
