#pragma once
// The framing of the game-server stream: each frame is a 4-byte big-endian
// length followed by that many bytes of payload (a serialized envelope).
// The decoder takes the stream in whatever chunks the socket hands out and
// gives back whole frames in order. A length over the limit poisons the
// stream: the peer is either broken or hostile, and nothing it sends after
// that can be trusted to be in step with the framing.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace host {

class FrameCodec {
  public:
    static constexpr std::size_t kHeaderSize = 4;

    explicit FrameCodec(std::size_t maxFrameBytes);

    std::size_t maxFrameBytes() const { return max_; }

    // Header and payload; nothing when the payload is over the limit.
    std::optional<std::string> encode(std::string_view payload) const;

    // Appends bytes read from the stream. Returns false once the stream is bad.
    bool feed(std::string_view bytes);
    // The next whole frame's payload, or nothing until more bytes arrive
    // (and nothing ever again once the stream is bad).
    std::optional<std::string> next();

    bool failed() const { return failed_; }
    // Bytes of an unfinished frame (header included) are waiting.
    bool midFrame() const { return buffered() != 0; }

  private:
    std::size_t buffered() const { return buffer_.size() - offset_; }
    // The length in the header at the read position, when it is all there.
    std::optional<std::uint32_t> peekLength() const;
    void checkHead();
    void compact();

    std::size_t max_;
    std::string buffer_;
    std::size_t offset_ = 0;
    bool failed_ = false;
};

}  // namespace host
