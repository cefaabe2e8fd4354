// Reading a plan summary's id, game and type off its bytes gives what the
// message's parse gives, and refuses what that parse refuses (the caller then
// parses, and the parse reports the fault).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "hall/PlanSimpleHead.h"
#include "hallclient.pb.h"

namespace {

using hall::PlanSimpleHead;
using hall::readPlanSimpleHead;

// Wire pieces, written by hand so that forms a serializer never writes can
// be given too.
std::string varint(uint64_t v) {
    std::string out;
    while (v >= 0x80) {
        out.push_back(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.push_back(static_cast<char>(v));
    return out;
}
std::string tag(uint32_t field, uint32_t wire) { return varint((uint64_t{field} << 3) | wire); }
std::string number(uint32_t field, uint64_t v) { return tag(field, 0) + varint(v); }
std::string bytes(uint32_t field, const std::string& text) {
    return tag(field, 2) + varint(text.size()) + text;
}

std::string summary() {
    bs::hallclient::PlanSimpleInfo info;
    info.set_plan_id(9000000001);
    info.set_app_id(30);
    info.set_game_kind(519);
    info.set_plan_type(3);
    info.set_show_name("初级场");
    info.set_show_title("title");
    info.set_show_custom("{a=1}");
    info.set_fixed_count(3);
    info.set_show_icon(2);
    return info.SerializeAsString();
}

struct Case {
    const char* name;
    std::string wire;
    bool read;  // whether the fields are read off the bytes
};

class PlanSimpleHeadTest : public ::testing::TestWithParam<Case> {};

TEST_P(PlanSimpleHeadTest, ReadsWhatTheParseGivesOrLeavesItToTheParse) {
    const Case& c = GetParam();
    const std::optional<PlanSimpleHead> head = readPlanSimpleHead(c.wire);
    bs::hallclient::PlanSimpleInfo info;
    const bool parsed = info.ParseFromString(c.wire);
    ASSERT_EQ(head.has_value(), c.read);
    if (head) {
        ASSERT_TRUE(parsed) << "read bytes the parse refuses";
        EXPECT_EQ(*head, PlanSimpleHead::of(info));
    }
}

const std::string kBadUtf8 = "\xC0\xAF";        // an overlong '/'
const std::string kSurrogate = "\xED\xA0\x80";  // U+D800

INSTANTIATE_TEST_SUITE_P(
    Forms, PlanSimpleHeadTest,
    ::testing::Values(Case{"Serialized", summary(), true}, Case{"Empty", "", true},
                      Case{"NegativeGameAndTypeInTenBytes",
                           number(1, 7) + number(2, static_cast<uint64_t>(int64_t{-5})) +
                               number(4, static_cast<uint64_t>(int64_t{-1})),
                           true},
                      Case{"Int32KeepsItsLow32Bits", number(2, (uint64_t{1} << 40) | 77), true},
                      Case{"LastIdWins", number(1, 5) + number(1, 6), true},
                      Case{"IdOfAnotherWireIsUnknown", bytes(1, "x") + number(2, 4), true},
                      Case{"UnknownFieldsOfEveryWire",
                           number(40, 1) + tag(41, 1) + std::string(8, '\1') + tag(42, 5) +
                               std::string(4, '\2') + bytes(43, kBadUtf8) + number(1, 12),
                           true},
                      Case{"FourByteText", summary() + bytes(5, "\xF0\x9F\x83\x8F"), true},
                      Case{"MixedText", bytes(6, "ab初c场") + bytes(9, "x"), true},
                      Case{"TextCutInACharacter", bytes(6, "ab\xE5\x88"), false},
                      Case{"BadUtf8InAText", summary() + bytes(5, kBadUtf8), false},
                      Case{"SurrogateInAText", bytes(12, kSurrogate), false},
                      Case{"CutText", summary() + tag(6, 2) + varint(10) + "abc", false},
                      Case{"CutVarint", number(1, 300).substr(0, 2), false},
                      Case{"ElevenByteVarint", tag(1, 0) + std::string(10, '\x80') + "\x01", false},
                      Case{"FieldZero", number(0, 1), false},
                      Case{"Group", tag(50, 3) + tag(50, 4) + number(1, 3), false},
                      Case{"WireSix", tag(1, 6), false},
                      Case{"CutFixed64", tag(41, 1) + "abc", false}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// The reader knows the message's fields by hand: each text of the summary
// must be checked as a text, and a field the parse reads deeper (a message)
// would be passed over unread. A field added to the message fails this until
// the reader takes it in.
TEST(PlanSimpleHeadFieldsTest, EveryTextIsCheckedAndNoFieldIsAMessage) {
    const auto* message = bs::hallclient::PlanSimpleInfo::descriptor();
    for (int i = 0; i < message->field_count(); ++i) {
        const auto* field = message->field(i);
        SCOPED_TRACE(field->name());
        ASSERT_NE(field->type(), google::protobuf::FieldDescriptor::TYPE_MESSAGE);
        ASSERT_NE(field->type(), google::protobuf::FieldDescriptor::TYPE_GROUP);
        if (field->type() != google::protobuf::FieldDescriptor::TYPE_STRING) continue;
        // A bad text in the field must send the summary back to the parse.
        EXPECT_FALSE(readPlanSimpleHead(bytes(static_cast<uint32_t>(field->number()), kBadUtf8)));
    }
}

}  // namespace
