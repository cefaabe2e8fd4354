// The stream framing: a 4-byte big-endian length, then the payload. Frames
// come out whole, in order and once each however the stream is cut up; a
// length over the limit stops the stream for good.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host/FrameCodec.h"

namespace {

using host::FrameCodec;

std::vector<std::string> drain(FrameCodec& codec) {
    std::vector<std::string> out;
    while (auto f = codec.next()) out.push_back(*f);
    return out;
}

TEST(FramingEncode, HeaderIsTheBigEndianLength) {
    struct Case {
        size_t size;
        std::string header;
    };
    const Case cases[] = {
        {0, std::string("\0\0\0\0", 4)},
        {1, std::string("\0\0\0\x01", 4)},
        {258, std::string("\0\0\x01\x02", 4)},
        {0x10203, std::string("\0\x01\x02\x03", 4)},
    };
    FrameCodec codec(1 << 20);
    for (const auto& c : cases) {
        const std::string payload(c.size, 'x');
        auto frame = codec.encode(payload);
        ASSERT_TRUE(frame) << c.size;
        EXPECT_EQ(frame->substr(0, 4), c.header) << c.size;
        EXPECT_EQ(frame->substr(4), payload) << c.size;
    }
}

TEST(FramingEncode, PayloadOverTheLimitIsRefused) {
    FrameCodec codec(16);
    EXPECT_TRUE(codec.encode(std::string(16, 'a')));
    EXPECT_FALSE(codec.encode(std::string(17, 'a')));
}

TEST(FramingDecode, FramesSurviveAnyChunking) {
    FrameCodec encoder(1 << 20);
    // An empty frame, a binary one with NUL and high bytes, and one larger than a read chunk.
    const std::vector<std::string> payloads = {"", std::string("\0\xff\x01zz", 5), "hello",
                                               std::string(70000, 'q'), "end"};
    std::string stream;
    for (const auto& p : payloads) stream += *encoder.encode(p);

    for (size_t chunk : {size_t{1}, size_t{3}, size_t{4}, size_t{5}, size_t{4096}, stream.size()}) {
        FrameCodec decoder(1 << 20);
        std::vector<std::string> got;
        for (size_t at = 0; at < stream.size(); at += chunk) {
            ASSERT_TRUE(decoder.feed(std::string_view(stream).substr(at, chunk)));
            for (auto& f : drain(decoder)) got.push_back(std::move(f));
        }
        EXPECT_EQ(got, payloads) << "chunk " << chunk;
        EXPECT_FALSE(decoder.midFrame()) << "chunk " << chunk;
    }
}

TEST(FramingDecode, UnfinishedFrameIsHeldBack) {
    FrameCodec codec(64);
    const std::string frame = *codec.encode("abcdef");
    for (size_t cut : {size_t{2}, size_t{4}, size_t{7}}) {
        FrameCodec decoder(64);
        decoder.feed(frame.substr(0, cut));
        EXPECT_FALSE(decoder.next()) << cut;
        EXPECT_TRUE(decoder.midFrame()) << cut;
        decoder.feed(frame.substr(cut));
        EXPECT_EQ(decoder.next(), "abcdef") << cut;
        EXPECT_FALSE(decoder.midFrame()) << cut;
    }
}

TEST(FramingDecode, LengthAtTheLimitPassesOneOverFails) {
    FrameCodec encoder(1 << 20);
    FrameCodec atLimit(100);
    ASSERT_TRUE(atLimit.feed(*encoder.encode(std::string(100, 'a'))));
    EXPECT_EQ(atLimit.next(), std::string(100, 'a'));

    // Only the header arrives: the bad length is seen before any body is held.
    FrameCodec overLimit(100);
    EXPECT_FALSE(overLimit.feed(encoder.encode(std::string(101, 'a'))->substr(0, 4)));
    EXPECT_TRUE(overLimit.failed());
    EXPECT_FALSE(overLimit.next());
    EXPECT_FALSE(overLimit.feed(*encoder.encode("later")));
}

TEST(FramingDecode, NothingAfterABadLengthIsGivenOut) {
    FrameCodec encoder(1 << 20);
    const std::string stream = *encoder.encode("first") + *encoder.encode(std::string(200, 'b')) +
                               *encoder.encode("third");
    FrameCodec decoder(100);
    decoder.feed(stream);
    EXPECT_EQ(drain(decoder), std::vector<std::string>{"first"});
    EXPECT_TRUE(decoder.failed());
}

}  // namespace
