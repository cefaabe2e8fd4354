/*
 * Builds length-prefixed frames and cuts them back out of a byte stream. feed appends to buffer_
 * and next takes one frame at offset_; both check the length at the head as soon as its four bytes
 * are there. After a length above max_, failed_ stays set and decoding yields nothing more, while
 * encode does not depend on that state.
 */
#include "host/FrameCodec.h"

namespace host {

FrameCodec::FrameCodec(std::size_t maxFrameBytes) : max_(maxFrameBytes) {}

std::optional<std::string> FrameCodec::encode(std::string_view payload) const {
    // The second test keeps the cast below lossless when max_ exceeds 32 bits.
    if (payload.size() > max_ || payload.size() > UINT32_MAX) return std::nullopt;
    const auto n = static_cast<std::uint32_t>(payload.size());
    std::string frame;
    frame.reserve(kHeaderSize + payload.size());
    // Highest byte first: a 258-byte payload gets the header 0, 0, 1, 2.
    frame.push_back(static_cast<char>((n >> 24) & 0xff));
    frame.push_back(static_cast<char>((n >> 16) & 0xff));
    frame.push_back(static_cast<char>((n >> 8) & 0xff));
    frame.push_back(static_cast<char>(n & 0xff));
    frame.append(payload);
    return frame;
}

bool FrameCodec::feed(std::string_view bytes) {
    if (failed_) return false;
    buffer_.append(bytes);
    checkHead();
    return !failed_;
}

std::optional<std::string> FrameCodec::next() {
    if (failed_) return std::nullopt;
    const auto length = peekLength();
    // A 5-byte payload needs 9 buffered bytes; until then nothing is consumed.
    if (!length || buffered() < kHeaderSize + *length) return std::nullopt;
    std::string payload = buffer_.substr(offset_ + kHeaderSize, *length);
    offset_ += kHeaderSize + *length;
    compact();
    // The frame behind this one may announce a bad length already.
    checkHead();
    return payload;
}

std::optional<std::uint32_t> FrameCodec::peekLength() const {
    if (buffered() < kHeaderSize) return std::nullopt;
    const auto* p = reinterpret_cast<const unsigned char*>(buffer_.data() + offset_);
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) |
           std::uint32_t{p[3]};
}

void FrameCodec::checkHead() {
    const auto length = peekLength();
    if (length && *length > max_) {
        failed_ = true;
        // Emptying the buffer also makes midFrame() false after a failure.
        buffer_.clear();
        offset_ = 0;
    }
}

void FrameCodec::compact() {
    // Consumed bytes are dropped once they are the larger part, so a long
    // stream neither grows the buffer nor copies it for every frame.
    if (offset_ == buffer_.size()) {
        buffer_.clear();
        offset_ = 0;
    } else if (offset_ > buffer_.size() / 2) {
        // With 100 bytes buffered, offset 60 triggers the erase and offset 40 does not.
        buffer_.erase(0, offset_);
        offset_ = 0;
    }
}

}  // namespace host
