// Feeds an arbitrary byte stream to the game-server framing. The first byte
// picks a small frame limit (so that over-limit lengths are common), the
// second how the stream is cut into reads; the rest is the stream. Whatever
// the bytes, the frames must not depend on how the stream was cut, must be
// the stream's own bytes in order, never exceed the limit, and nothing may
// come out once the stream is bad.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/FrameCodec.h"

namespace {

struct Decoded {
    std::vector<std::string> frames;
    bool failed = false;
    bool midFrame = false;
};

void drain(host::FrameCodec& codec, Decoded& out) {
    while (std::optional<std::string> frame = codec.next()) out.frames.push_back(std::move(*frame));
}

Decoded decodeWhole(std::size_t max, std::string_view stream) {
    host::FrameCodec codec(max);
    Decoded out;
    codec.feed(stream);
    drain(codec, out);
    out.failed = codec.failed();
    out.midFrame = codec.midFrame();
    return out;
}

// Reads of 1 to 16 bytes, their sizes drawn from `cut`.
Decoded decodeInReads(std::size_t max, std::string_view stream, std::uint8_t cut) {
    host::FrameCodec codec(max);
    Decoded out;
    std::uint32_t state = cut | 1u;
    for (std::size_t at = 0; at < stream.size();) {
        state = state * 1103515245u + 12345u;
        const std::size_t n = std::min<std::size_t>(1 + (state >> 16) % 16, stream.size() - at);
        codec.feed(stream.substr(at, n));
        at += n;
        drain(codec, out);
    }
    out.failed = codec.failed();
    out.midFrame = codec.midFrame();
    return out;
}

void check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const std::size_t max = 1 + std::size_t{data[0]} * 4;
    const std::string_view stream(reinterpret_cast<const char*>(data + 2), size - 2);

    const Decoded whole = decodeWhole(max, stream);
    const Decoded reads = decodeInReads(max, stream, data[1]);
    check(whole.frames == reads.frames);
    check(whole.failed == reads.failed);
    check(whole.midFrame == reads.midFrame);

    // The frames, framed again, are the start of the stream.
    host::FrameCodec codec(max);
    std::string again;
    for (const std::string& frame : whole.frames) {
        check(frame.size() <= max);
        const std::optional<std::string> encoded = codec.encode(frame);
        check(encoded.has_value());
        again += *encoded;
    }
    check(stream.substr(0, again.size()) == again);

    // A bad stream stays bad.
    if (whole.failed) {
        host::FrameCodec bad(max);
        bad.feed(stream);
        while (bad.next()) {
        }
        check(!bad.feed(std::string_view("\0\0\0\0", 4)) && !bad.next());
    }
    return 0;
}
