// The replay kit (card text, line files, queue) and the replay-record
// reader against recorded rounds and a table of bad files.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/FileUtils.h"
#include "game519/src/ReplayRecord.h"
#include "game519/src/Replay_Func.h"
#include "tests/support/TempDir.h"

namespace {

using game519::Replay_Func;
using game519::ReplayRecord;
using game519::ReplayRecordError;
using Bytes = std::vector<std::uint8_t>;
using Kind = ReplayRecordError::Kind;

// Returns the raw bytes of a seed; binary mode keeps line ends as stored. A seed that cannot be
// opened gives an empty string without a failure here, so the fault first shows when the caller
// parses it.
std::string seed(const std::string& name) {
    std::ifstream in(std::string(REPLAY_SEEDS_DIR) + "/" + name, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(ReplayCardText, ConvertsSuitAndRank) {
    EXPECT_EQ(Replay_Func::cards_ChineseToValue(""), Bytes{});
    // The high half of a byte carries the suit and the low half the rank: 黑A is 140 = 0x8c and 黑T
    // is 136 = 0x88, while 红T is 104 = 0x68 with the same low half as 黑T.
    EXPECT_EQ(Replay_Func::cards_ChineseToValue("黑A方3红T梅2小M大M黑T"),
              (Bytes{140, 33, 104, 77, 174, 207, 136}));
}

TEST(ReplayCardText, SeventeenCardsAndATrailingByte) {
    std::string text;
    for (int i = 0; i < 17; ++i) text += "方3";
    // A card takes four bytes of UTF-8, three for the suit and one for the rank, so 17 cards make
    // 68. The 69th byte added below is too short for a card and is dropped, not refused.
    ASSERT_EQ(text.size(), 68u);
    EXPECT_EQ(Replay_Func::cards_ChineseToValue(text).size(), 17u);
    EXPECT_EQ(Replay_Func::cards_ChineseToValue(text + "x").size(), 17u);
}

TEST(ReplayCardText, UnknownCharactersAreRefusedWithoutReadingPastTheEnd) {
    // Each length is a multiple of four, so no text passes as a dropped remainder. 黑M and 大3 pair
    // known characters that name no card. The last text holds two bytes of a three-byte character;
    // it is joined from two parts because a hex escape would take in the digits 33.
    const std::vector<std::string> bad_texts = {"xx3y",
                                                "方Z方3",
                                                "黑M",
                                                "大3",
                                                "\xe6\x96\xb9"
                                                "\xff",
                                                "\xf0\xf0\xf0\xf0",
                                                std::string("\xe6\x96", 2) + "33"};
    for (const std::string& bad : bad_texts) {
        SCOPED_TRACE(bad);
        EXPECT_THROW(Replay_Func::cards_ChineseToValue(bad), game519::CardTextError);
    }
}

class ReplayLineFile : public ::testing::Test {
  protected:
    void SetUp() override { engine::FileUtils::getInstance().setWritablePath(dir.str()); }
    // The singleton outlives a test, so it is dropped here before the next one sets its own path.
    // gtest calls this before it destroys the fixture, so `dir` still exists at this point.
    void TearDown() override { engine::FileUtils::destroyInstance(); }
    testkit::TempDir dir;
};

TEST_F(ReplayLineFile, MissingFileIsCreatedEmpty) {
    EXPECT_TRUE(Replay_Func::read_files_byLines("7_game_records.txt").empty());
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "7_game_records.txt"));
}

TEST_F(ReplayLineFile, WritesSkipEmptyLinesAndReadSplitsEveryBar) {
    // The empty field inside the first row must survive the round trip, while the row without
    // fields must leave no line at all.
    Replay_Func::writeFile("f.txt", std::vector<Replay_Func::Line>{{"1", "", "x"}, {}, {"a"}});
    // Goes past writeFile to put raw text in the file: the line breaks in front leave a blank line
    // for the reader to skip, and b|c must come back as two fields.
    std::ofstream(dir.path() / "f.txt", std::ios::app) << "\n\nb|c\n";
    const std::vector<Replay_Func::Line> lines = Replay_Func::read_files_byLines("f.txt");
    EXPECT_EQ(lines, (std::vector<Replay_Func::Line>{{"1", "", "x"}, {"a"}, {"b", "c"}}));
    Replay_Func::writeFile("f.txt", std::nullopt);  // absent lines leave the file
    EXPECT_EQ(Replay_Func::read_files_byLines("f.txt").size(), 3u);
    EXPECT_EQ(Replay_Func::tableToString({"a", "b"}, ","), "a,b");
}

TEST(ReplayQueue, FirstInFirstOutAndEmptyAnswersNothing) {
    auto q = Replay_Func::createQueue<int>();
    EXPECT_EQ(q.pop(), std::nullopt);
    q.push(1);
    q.push(2);
    // Looking at the head does not remove it: the pop that follows still gives 1.
    EXPECT_EQ(q.getHead(), 1);
    EXPECT_EQ(q.pop(), 1);
    EXPECT_EQ(q.pop(), 2);
    EXPECT_EQ(q.getHead(), std::nullopt);
}

TEST(ReplayRecordRead, RecordedRoundsAreRead) {
    for (const char* name : {"01-round", "02-opponent-landlord", "03-surrender"}) {
        SCOPED_TRACE(name);
        const ReplayRecord r = ReplayRecord::parse(seed(name));
        EXPECT_EQ(r.players.size(), 2u);
        // seatOf maps a player's id to a seat counted from 1. The three seeds share these two ids
        // in the same seats, which lets one loop check them.
        EXPECT_EQ(r.seatOf("10001"), 1);
        EXPECT_EQ(r.seatOf("20002"), 2);
        EXPECT_FALSE(r.actions_play.empty());
        EXPECT_EQ(r.result.size(), 2u);
    }
    const ReplayRecord r = ReplayRecord::parse(seed("03-surrender"));
    EXPECT_TRUE(r.actions_play.back().isSurrender());
}

TEST(ReplayRecordRead, NoEntryForTheViewerIsRefused) {
    const ReplayRecord r = ReplayRecord::parse(seed("01-round"));
    // A plain try block instead of EXPECT_THROW, because the kind and the player's message are
    // checked too. The record itself parses; the error comes from asking for a viewer who did not
    // play.
    try {
        r.seatOf("555");
        FAIL() << "a record without the viewer was accepted";
    } catch (const ReplayRecordError& e) {
        EXPECT_EQ(e.kind(), Kind::NoViewer);
        EXPECT_EQ(e.playerMessage(), "这局录像里没有您的座位,无法播放。");
    }
}

// Each bad file: how it is made from a recorded round, what kind of fault
// it is, and a piece of the logged reason.
struct BadFile {
    const char* name;
    // Gets the recorded round both parsed and as text, and returns the bad file. Cases that break
    // the syntax or the size work on the text or ignore both, the others change the JSON.
    std::function<std::string(nlohmann::json&, const std::string&)> make;
    Kind kind;
    // Searched for as a part of what(), whereas `message` must equal the player's text exactly.
    const char* reason;
    const char* message;
};
// gtest finds this by argument lookup and prints the case name instead of the bytes of the struct.
void PrintTo(const BadFile& b, std::ostream* os) { *os << b.name; }

const char* const kBroken = "录像文件已损坏,无法播放。";

std::vector<BadFile> badFiles() {
    using J = nlohmann::json;
    // Turns a change of the JSON into a `make` function that dumps the changed round. `f` is
    // captured by copy, since the returned lambda is called long after edit's own argument is
    // gone.
    auto edit = [](std::function<void(J&)> f) {
        return [f](J& j, const std::string&) {
            f(j);
            return j.dump();
        };
    };
    // A case should break one rule and keep the others, so that its kind is unambiguous.
    // Oversized, for example, adds 300 * 1024 = 307200 spaces: trailing blanks are still valid
    // JSON, which leaves the size as the fault.
    return {
        {"Truncated", [](J&, const std::string& t) { return t.substr(0, t.size() / 2); },
         Kind::Truncated, "end of input", "录像文件不完整,无法播放。"},
        {"Empty", [](J&, const std::string&) { return std::string(); }, Kind::Truncated, "",
         "录像文件不完整,无法播放。"},
        {"Oversized", [](J&, const std::string& t) { return t + std::string(300 * 1024, ' '); },
         Kind::TooLarge, "bytes", "录像文件过大,无法播放。"},
        {"Garbled", [](J&, const std::string& t) { return "x" + t; }, Kind::Garbled, "parse",
         kBroken},
        {"NumberOverflow",
         [](J&, const std::string&) { return std::string(R"({"game_kind": 1e10001})"); },
         Kind::Garbled, "number overflow", kBroken},
        {"NotAnObject", [](J&, const std::string&) { return std::string("[1,2]"); }, Kind::Garbled,
         "not an object", kBroken},
        {"DeeplyNested", [](J&, const std::string&) { return std::string(100000, '['); },
         Kind::Garbled, "too deep", kBroken},
        {"SeatOutOfRange", edit([](J& j) { j["actions_play"][0]["seat"] = 3; }), Kind::BadSeat,
         "actions_play[0].seat", kBroken},
        {"BankerOutOfRange", edit([](J& j) { j["actions_bottom"]["banker"] = 0; }), Kind::BadSeat,
         "banker", kBroken},
        {"ResultSeatOutOfRange", edit([](J& j) { j["result"][1]["seat"] = -1; }), Kind::BadSeat,
         "result[1].seat", kBroken},
        {"OnePlayer", edit([](J& j) { j["players"].erase(1); }), Kind::BadSeat, "1 players",
         kBroken},
        {"ShortHand", edit([](J& j) { j["actions_deals"][0]["objects"] = "方3梅3"; }),
         Kind::BadCards, "2 cards, not 17", kBroken},
        {"TwoBottomCards", edit([](J& j) {
             std::string t = j["actions_bottom"]["remain"];
             // Eight bytes are two whole cards of four bytes, so the text converts and the count
             // is what fails.
             j["actions_bottom"]["remain"] = t.substr(0, 8);
         }),
         Kind::BadCards, "not 3", kBroken},
        {"PlaysACardNotHeld", edit([](J& j) {
             // Looks for the first step that is not a pass, as a pass has no cards to double.
             for (auto& s : j["actions_play"])
                 if (s["objects"] != "过") {
                     // Playing the same text twice over asks for each of its cards a second time,
                     // when the hand has already given it up.
                     s["objects"] = std::string(s["objects"]) + std::string(s["objects"]);
                     break;
                 }
         }),
         Kind::BadCards, "does not hold", kBroken},
        {"CardDealtTwice", edit([](J& j) {
             // Twelve bytes are the first three cards of the first hand. The bottom keeps its
             // right count of 3, so the repeat is the fault that remains.
             j["actions_bottom"]["remain"] =
                 std::string(j["actions_deals"][0]["objects"]).substr(0, 12);
         }),
         Kind::BadCards, "dealt twice", kBroken},
        {"GarbledCardText", edit([](J& j) { j["actions_play"][0]["objects"] = "黑Z"; }),
         Kind::BadCards, "unknown", kBroken},
        {"NoBiddingSteps", edit([](J& j) { j["actions_bid"] = J::array(); }), Kind::Garbled,
         "no bidding", kBroken},
        {"ConcessionCountTooLarge", edit([](J& j) { j["actions_bid"].back()["rangcnt"] = 1e9; }),
         Kind::BadCards, "rangcnt", kBroken},
        {"ObjectsNotAText", edit([](J& j) { j["actions_play"][0]["objects"] = 5; }), Kind::Garbled,
         "not a text", kBroken},
        {"HugeScore", edit([](J& j) { j["result"][0]["score"] = 1e300; }), Kind::Garbled,
         "result[0].score is out of range", kBroken},
        {"MissingPlayList", edit([](J& j) { j.erase("actions_play"); }), Kind::Garbled,
         "no actions_play", kBroken},
    };
}

class ReplayBadFile : public ::testing::TestWithParam<BadFile> {};

TEST_P(ReplayBadFile, GivesItsMessageAndNoRecord) {
    const std::string text = seed("01-round");
    // Parsed anew for every case, because `make` may change it in place.
    nlohmann::json j = nlohmann::json::parse(text);
    const std::string bad = GetParam().make(j, text);
    try {
        // An exception of another type, such as one from the JSON library, is not caught below and
        // fails the test, so the reader has to translate its errors.
        ReplayRecord::parse(bad);
        FAIL() << "the bad file was read";
    } catch (const ReplayRecordError& e) {
        EXPECT_EQ(e.kind(), GetParam().kind) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().reason), std::string::npos) << e.what();
        EXPECT_EQ(e.playerMessage(), GetParam().message);
    }
}

// The case names become part of the test names, so they must be unique and made of letters, digits
// or underscores.
INSTANTIATE_TEST_SUITE_P(Table, ReplayBadFile, ::testing::ValuesIn(badFiles()),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
