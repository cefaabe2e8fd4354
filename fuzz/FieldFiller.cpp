/*
 * Turns a run of bytes into a protobuf message by walking the type's fields and spending bytes on
 * each: one to keep or skip it, one for a list's count, then those of the values. fill() and
 * addOne() call each other to go down into nested messages, all sharing one ByteReader. What a
 * byte means therefore depends on the bytes read before it, so adding, dropping or reordering a
 * read changes what stored inputs build.
 */
#include "fuzz/FieldFiller.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>
#include <google/protobuf/reflection.h>

#include <cmath>
#include <limits>
#include <memory>

namespace fuzzkit {
namespace {

namespace pb = google::protobuf;

// Nested messages deeper than this are left out: the schemas' own depth is
// far less, and a recursive type must end.
constexpr int kMaxDepth = 4;

// Counts and lengths as the servers' lists and texts may come: mostly
// small, sometimes long enough to size real work.
constexpr std::size_t kCounts[] = {0, 1, 1, 2, 2, 3, 3, 4, 5, 8, 17, 20, 21, 24, 64, 300};

// Numbers at the edges of a 32-bit field and of the game's counts.
constexpr std::int64_t kEdges32[] = {0,
                                     1,
                                     -1,
                                     2,
                                     3,
                                     5,
                                     10,
                                     17,
                                     20,
                                     21,
                                     23,
                                     24,
                                     100,
                                     65535,
                                     1000000,
                                     200000000,
                                     std::numeric_limits<std::int32_t>::max(),
                                     std::numeric_limits<std::int32_t>::min(),
                                     std::numeric_limits<std::int32_t>::max() - 1,
                                     std::numeric_limits<std::int32_t>::min() + 1};

// Texts that the client reads as numbers, among others.
const char* const kTexts[] = {"",    "0",          "-1",         "1",      "2147483648",
                              "1e9", "nan",        "９",         "金币场", "%s%n%d",
                              "a|b", "http://x/y", "0x7fffffff", " 12 ",   "99999999999999999999"};

// Picks below 200 choose from the 20 table entries, ten picks for each; 43 gives index 3, the
// value 2. For a wide field 240 and up choose a 64-bit edge, and the rest take raw bytes. An
// exhausted reader gives pick 0 and so the value 0.
std::int64_t edgeOrBytes(ByteReader& in, bool wide) {
    const std::uint8_t pick = in.byte();
    if (pick < 200) return kEdges32[pick % std::size(kEdges32)];
    if (wide && pick >= 240) {
        // The last two, 2^32 and -2^40, have 32 zero low bits, so code that narrows them to 32
        // bits sees 0.
        const std::int64_t wideEdges[] = {std::numeric_limits<std::int64_t>::max(),
                                          std::numeric_limits<std::int64_t>::min(),
                                          std::int64_t{1} << 32, -(std::int64_t{1} << 40)};
        return wideEdges[pick % std::size(wideEdges)];
    }
    // The narrow value goes through int32 first, so four 0xff bytes give -1 and not 4294967295.
    // That keeps it in range for the callers' 32-bit casts.
    return wide ? static_cast<std::int64_t>(in.u64()) : static_cast<std::int32_t>(in.u32());
}

// Spends one byte and returns only listed values, never raw bits. NaN, both infinities and
// 2147483648, one past the largest int32, are among them.
double edgeDouble(ByteReader& in) {
    const double edges[] = {0,
                            -1,
                            0.5,
                            1e308,
                            -1e308,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(),
                            2147483648.0,
                            1e-300};
    return edges[in.byte() % std::size(edges)];
}

std::string text(ByteReader& in) {
    const std::uint8_t pick = in.byte();
    // The lower half of the picks takes a ready text. In the upper half the same byte also selects
    // the length: 143 % 16 is 15, which gives 300.
    if (pick < 128) return kTexts[pick % std::size(kTexts)];
    const std::size_t length = kCounts[pick % std::size(kCounts)];
    // A long text repeats a few bytes of the input: long without eating it.
    std::string piece = in.bytes(std::min<std::size_t>(length, 8));
    // Repeating an empty piece would loop without end. It is empty when the length is 0, where
    // this returns an empty text, or when the input has run out.
    if (piece.empty()) return std::string(length, 'a');
    std::string out;
    out.reserve(length);
    while (out.size() < length) out += piece;
    // Cuts the overshoot of the last repeat: 300 characters from an 8-byte piece grow to 304
    // first.
    out.resize(length);
    return out;
}

void fill(pb::Message& message, ByteReader& in, int depth);

// Sets a single field or appends one element to a list. Protobuf's reflection has separate calls
// for the two and treats the wrong one, or one of the wrong type, as a fatal error, so each case
// must match both the C++ type and rep.
void addOne(pb::Message& message, const pb::FieldDescriptor& field, ByteReader& in, int depth) {
    const pb::Reflection& r = *message.GetReflection();
    const bool rep = field.is_repeated();
    switch (field.cpp_type()) {
        case pb::FieldDescriptor::CPPTYPE_INT32: {
            const auto v = static_cast<std::int32_t>(edgeOrBytes(in, false));
            rep ? r.AddInt32(&message, &field, v) : r.SetInt32(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_INT64: {
            const std::int64_t v = edgeOrBytes(in, true);
            rep ? r.AddInt64(&message, &field, v) : r.SetInt64(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT32: {
            // The signed edges wrap here: -1 becomes 4294967295 and the int32 minimum becomes
            // 2147483648.
            const auto v = static_cast<std::uint32_t>(edgeOrBytes(in, false));
            rep ? r.AddUInt32(&message, &field, v) : r.SetUInt32(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_UINT64: {
            // Wraps in the same way at 64 bits, so -1 becomes the largest unsigned value.
            const auto v = static_cast<std::uint64_t>(edgeOrBytes(in, true));
            rep ? r.AddUInt64(&message, &field, v) : r.SetUInt64(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_DOUBLE: {
            const double v = edgeDouble(in);
            rep ? r.AddDouble(&message, &field, v) : r.SetDouble(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_FLOAT: {
            const auto v = static_cast<float>(edgeDouble(in));
            rep ? r.AddFloat(&message, &field, v) : r.SetFloat(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_BOOL: {
            const bool v = in.byte() & 1;
            rep ? r.AddBool(&message, &field, v) : r.SetBool(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_ENUM: {
            const pb::EnumDescriptor& type = *field.enum_type();
            const std::uint8_t pick = in.byte();
            // Picks below 224 choose a declared value by its position, so gaps in the numbering do
            // not matter. The others may give a number the enum does not declare, to exercise code
            // that meets an unknown one.
            const int v = pick < 224 ? type.value(pick % type.value_count())->number()
                                     : static_cast<int>(edgeOrBytes(in, false));
            rep ? r.AddEnumValue(&message, &field, v) : r.SetEnumValue(&message, &field, v);
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_STRING: {
            // Byte fields (card lists, inner messages) take the input's bytes.
            std::string v = field.type() == pb::FieldDescriptor::TYPE_BYTES
                                ? in.bytes(kCounts[in.byte() % std::size(kCounts)])
                                : text(in);
            rep ? r.AddString(&message, &field, std::move(v))
                : r.SetString(&message, &field, std::move(v));
            break;
        }
        case pb::FieldDescriptor::CPPTYPE_MESSAGE: {
            // The outer message has depth 0, so messages at depths 1 to 4 are filled and the
            // message fields of one at depth 4 stay out. Returning before the inner message is
            // created leaves the field unset rather than empty.
            if (depth >= kMaxDepth) return;
            pb::Message* inner =
                rep ? r.AddMessage(&message, &field) : r.MutableMessage(&message, &field);
            fill(*inner, in, depth + 1);
            break;
        }
    }
}

void fill(pb::Message& message, ByteReader& in, int depth) {
    const pb::Descriptor& type = *message.GetDescriptor();
    // Ends as soon as the bytes run out, leaving the later fields unset. Members of a oneof get no
    // special care: protobuf keeps the last one set.
    for (int i = 0; i < type.field_count() && !in.empty(); ++i) {
        const pb::FieldDescriptor& field = *type.field(i);
        const std::uint8_t choice = in.byte();
        // About a third of the fields stay out.
        if (choice % 3 == 0) continue;
        if (!field.is_repeated()) {
            addOne(message, field, in, depth);
            continue;
        }
        // Nested lists stay short, so that one input cannot grow without end.
        std::size_t count = kCounts[in.byte() % std::size(kCounts)];
        // Counts of 64 and 300 become 24 inside a nested message; the outer message's own lists
        // keep them.
        if (depth > 0) count = std::min<std::size_t>(count, 24);
        // This loop does not look at the input's end. A count of 20 with no bytes left still adds
        // 20 elements, built from zero bytes: 0 for integers, empty for texts.
        for (std::size_t n = 0; n < count; ++n) addOne(message, field, in, depth);
    }
}

}  // namespace

std::uint32_t ByteReader::u32() {
    std::uint32_t v = 0;
    // The first byte is the highest: 01 02 03 04 gives 0x01020304. Missing bytes count as zero, so
    // 01 02 alone gives 0x01020000.
    for (int i = 0; i < 4; ++i) v = (v << 8) | byte();
    return v;
}

std::uint64_t ByteReader::u64() { return (std::uint64_t{u32()} << 32) | u32(); }

std::string ByteReader::bytes(std::size_t count) {
    // Gives what is left when fewer bytes remain than asked for. Unlike byte(), it does not pad
    // with zeros, so callers must expect a shorter or empty string.
    const std::size_t n = std::min(count, at_ < size_ ? size_ - at_ : 0);
    std::string out(reinterpret_cast<const char*>(data_) + at_, n);
    at_ += n;
    return out;
}

void fillMessage(pb::Message& message, ByteReader& in) {
    message.Clear();
    // Depth 0 marks the outer message, whose lists escape the cap on nested ones.
    fill(message, in, 0);
}

std::string buildMessage(const pb::Descriptor& type, ByteReader& in) {
    // The factory keeps the prototype; New() makes a fresh message that the caller owns, hence the
    // unique_ptr.
    const pb::Message* prototype = pb::MessageFactory::generated_factory()->GetPrototype(&type);
    if (!prototype) return {};
    std::unique_ptr<pb::Message> message(prototype->New());
    fillMessage(*message, in);
    // A message in which no field was set also serializes to an empty string, so an empty result
    // alone does not mean that the type is unknown.
    return message->SerializeAsString();
}

}  // namespace fuzzkit
