#include "hall/PlanSimpleHead.h"

#include <cstring>

namespace hall {
namespace {

// The message's own fields: those read, and its texts (checked as the parse
// checks them). The test holds the texts to the message's descriptor.
using Info = bs::hallclient::PlanSimpleInfo;
constexpr uint32_t kPlanId = Info::kPlanIdFieldNumber;
constexpr uint32_t kAppId = Info::kAppIdFieldNumber;
constexpr uint32_t kPlanType = Info::kPlanTypeFieldNumber;
bool isText(uint32_t field) {
    switch (field) {
        case Info::kShowNameFieldNumber:
        case Info::kShowTitleFieldNumber:
        case Info::kShowPrizeFieldNumber:
        case Info::kShowStartFieldNumber:
        case Info::kShowJoinFieldNumber:
        case Info::kShowCustomFieldNumber:
            return true;
        default:
            return false;
    }
}

enum Wire : uint32_t { kVarint = 0, kFixed64 = 1, kDelimited = 2, kFixed32 = 5 };

class Reader {
  public:
    explicit Reader(std::string_view bytes)
        : at_(reinterpret_cast<const unsigned char*>(bytes.data())), end_(at_ + bytes.size()) {}
    bool done() const { return at_ == end_; }

    // A varint of at most maxBytes bytes, its bits past 64 dropped.
    bool varint(uint64_t& value, int maxBytes = 10) {
        // Tags, lengths and most numbers of a summary take one byte.
        if (at_ < end_ && *at_ < 0x80) {
            value = *at_++;
            return true;
        }
        value = 0;
        for (int i = 0; i < maxBytes && at_ < end_; ++i) {
            const unsigned char b = *at_++;
            value |= static_cast<uint64_t>(b & 0x7f) << (7 * i);
            if (!(b & 0x80)) return true;
        }
        return false;
    }
    bool skip(uint64_t n) {
        if (n > static_cast<uint64_t>(end_ - at_)) return false;
        at_ += n;
        return true;
    }
    // The next n bytes, taken.
    bool take(uint64_t n, std::string_view& out) {
        if (n > static_cast<uint64_t>(end_ - at_)) return false;
        out = std::string_view(reinterpret_cast<const char*>(at_), static_cast<size_t>(n));
        at_ += n;
        return true;
    }

  private:
    const unsigned char* at_;
    const unsigned char* end_;
};

// Well-formed UTF-8: no overlong forms, no surrogates, nothing past U+10FFFF.
bool wellFormedUtf8(std::string_view text) {
    const auto* s = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = s + text.size();
    auto cont = [&](const unsigned char* p, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return p < end && *p >= low && *p <= high;
    };
    while (s < end) {
        const unsigned char c = *s;
        if (c < 0x80) {
            // A run of ASCII, the usual text, is passed over eight bytes at a time.
            ++s;
            while (end - s >= 8) {
                uint64_t word;
                std::memcpy(&word, s, sizeof word);
                if (word & 0x8080808080808080ull) break;
                s += 8;
            }
            while (s < end && *s < 0x80) ++s;
        } else if (c >= 0xC2 && c <= 0xDF) {
            if (!cont(s + 1)) return false;
            s += 2;
        } else if (c >= 0xE0 && c <= 0xEF) {
            const unsigned char low = c == 0xE0 ? 0xA0 : 0x80;
            const unsigned char high = c == 0xED ? 0x9F : 0xBF;
            if (!cont(s + 1, low, high) || !cont(s + 2)) return false;
            s += 3;
        } else if (c >= 0xF0 && c <= 0xF4) {
            const unsigned char low = c == 0xF0 ? 0x90 : 0x80;
            const unsigned char high = c == 0xF4 ? 0x8F : 0xBF;
            if (!cont(s + 1, low, high) || !cont(s + 2) || !cont(s + 3)) return false;
            s += 4;
        } else {
            return false;
        }
    }
    return true;
}

}  // namespace

std::optional<PlanSimpleHead> readPlanSimpleHead(std::string_view bytes) {
    PlanSimpleHead head;
    Reader in(bytes);
    while (!in.done()) {
        uint64_t tag = 0;
        if (!in.varint(tag, 5) || tag > UINT32_MAX) return std::nullopt;
        const auto field = static_cast<uint32_t>(tag >> 3);
        const auto wire = static_cast<uint32_t>(tag & 7);
        if (field == 0) return std::nullopt;
        uint64_t value = 0;
        switch (wire) {
            case kVarint:
                if (!in.varint(value)) return std::nullopt;
                // An int32 keeps the low 32 bits of what was sent, as the parse does.
                if (field == kPlanId) head.plan_id = static_cast<int64_t>(value);
                if (field == kAppId) head.app_id = static_cast<int32_t>(value);
                if (field == kPlanType) head.plan_type = static_cast<int32_t>(value);
                break;
            case kFixed64:
                if (!in.skip(8)) return std::nullopt;
                break;
            case kFixed32:
                if (!in.skip(4)) return std::nullopt;
                break;
            case kDelimited: {
                std::string_view text;
                if (!in.varint(value, 5) || value > INT32_MAX || !in.take(value, text))
                    return std::nullopt;
                if (isText(field) && !wellFormedUtf8(text)) return std::nullopt;
                break;
            }
            default:  // groups, and wire types no message has
                return std::nullopt;
        }
    }
    return head;
}

}  // namespace hall
