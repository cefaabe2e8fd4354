/*
 * Creates the four marquee bars and routes messages to them. Plain messages, live or read from the
 * saved file, become five-field records for marqueetxt; rich tips go to one of the other three
 * bars by their type. The bars exist only after addMarquees, and the feeding methods check for
 * their bar first, so a message that comes earlier is dropped.
 */
#include "hall/HallMarquees.h"

#include <utility>

#include "bridge/help.h"
#include "client.pb.h"
#include "core/GlobalFunChannel.h"
#include "core/Value.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "hall/MarqueeText.h"
#include "hall/MarqueeText1.h"
#include "hall/MarqueeText2.h"
#include "hall/MarqueeText3.h"

namespace hall {
namespace {

bridge::help& help() { return bridge::help::getInstance(); }

}  // namespace

void HallMarquees::addMarquees(engine::Node& screen) {
    marqueetxt = MarqueeText::create();
    marqueetxt->setName("marqueetxt");
    screen.addChild(marqueetxt, 10000);
    marqueetxt1 = MarqueeText1::create();
    marqueetxt1->setName("marqueetxt1");
    screen.addChild(marqueetxt1, 10000);
    marqueetxt2 = MarqueeText2::create();
    marqueetxt2->setName("marqueetxt2");
    screen.addChild(marqueetxt2, 10000);
    marqueetxt3 = MarqueeText3::create();
    marqueetxt3->setName("marqueetxt3");
    screen.addChild(marqueetxt3, 10000);
    // Comes last, since it queues the saved records on marqueetxt and does nothing without that
    // bar.
    loadSavedRollMsgs();
}

// Builds the same field order that readRollMsgs yields: type, parameter, content, address, key.
// Type 1 takes its parameter from param0 and type 3 from param1; other types leave it empty. A
// type 1 message with param0 7 starts "1", "7".
void HallMarquees::addRollMsg(const bs::client::RollMessage& msg) {
    if (help().isPGInCheck() == 1 || core::getU8CheckState() == 1 || !marqueetxt) return;
    std::string param;
    if (msg.msg_type() == 1) param = std::to_string(msg.param0());
    if (msg.msg_type() == 3) param = msg.param1();
    RollRecord record;
    record.fields = {std::to_string(msg.msg_type()), param, msg.content(), msg.url(),
                     msg.msg_key()};
    marqueetxt->addRollMsg(std::move(record));
}

// The tip may come wrapped in "_userdata" or bare. A tip with show_area 2, an empty text or a type
// other than 1 to 3 is dropped.
void HallMarquees::addRollMsgRichText(const nlohmann::json& payload) {
    const nlohmann::json data = payload.contains("_userdata") ? payload["_userdata"] : payload;
    if (!data.is_object()) return;
    // Takes a number or a numeric string, so 2 and "2" choose the same bar; a missing or
    // unreadable field counts as 0, which is no bar's type.
    auto number = [&](const char* key) {
        const auto it = data.find(key);
        if (it == data.end()) return 0.0;
        if (it->is_number()) return it->get<double>();
        return it->is_string() ? core::Value(it->get<std::string>()).toNumber().value_or(0) : 0.0;
    };
    if (number("show_area") == 2) return;
    const std::string text = data.value("rich_tips", std::string());
    const int type = static_cast<int>(number("type"));
    // Bars 1 and 2 are placed anew at each tip, 90 below the middle: a visible height of 720 gives
    // 270. Bar 3 keeps its own position.
    const float centreY = engine::Director::getInstance().getVisibleSize().height / 2 - 90;
    if (type == 1 && !text.empty() && marqueetxt1) {
        marqueetxt1->setPositionY(centreY);
        marqueetxt1->AddRollMsg(text);
    } else if (type == 2 && !text.empty() && marqueetxt2) {
        marqueetxt2->setPositionY(centreY);
        marqueetxt2->AddRollMsg(text);
    } else if (type == 3 && !text.empty() && marqueetxt3) {
        marqueetxt3->AddRollMsg(text);
    }
}

// Splits the text into lines and each line at "|". A last line without a newline is still read,
// because end then falls back to the text's size.
std::vector<RollRecord> HallMarquees::readRollMsgs(const std::string& text) {
    std::vector<RollRecord> records;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        std::vector<std::string> fields;
        size_t from = 0;
        while (true) {
            const size_t bar = line.find('|', from);
            // Without a further bar the length is npos, which takes the rest of the line. A line
            // that ends in "|" thus still yields an empty last field.
            fields.push_back(line.substr(from, bar == std::string::npos ? bar : bar - from));
            if (bar == std::string::npos) break;
            from = bar + 1;
        }
        // Blank and cut-off lines have fewer than five fields and are skipped.
        if (fields.size() < 5) continue;
        // A content that held "|" was split with the record: type and
        // parameter lead, address and key close the line, the rest is the text.
        if (fields.size() > 5) {
            // For "1|7|a|b|url|key" there are six fields: the content starts as "a", the loop adds
            // "|b" and stops before the last two, giving "1", "7", "a|b", "url", "key".
            std::string content = fields[2];
            for (size_t i = 3; i + 2 < fields.size(); ++i) content += "|" + fields[i];
            fields = {fields[0], fields[1], content, fields[fields.size() - 2], fields.back()};
        }
        RollRecord record;
        record.fields = std::move(fields);
        records.push_back(std::move(record));
    }
    return records;
}

void HallMarquees::loadSavedRollMsgs() {
    if (!marqueetxt) return;
    auto& files = engine::FileUtils::getInstance();
    const std::string path = files.getWritablePath() + MarqueeText::kMsgFile;
    if (!files.isFileExist(path)) return;
    for (auto& record : readRollMsgs(files.getStringFromFile(path)))
        marqueetxt->addRollMsg(std::move(record));
}

void HallMarquees::default_rollMsg() {
    auto& files = engine::FileUtils::getInstance();
    const std::string folder = files.getWritablePath();
    // The messages of the last stay are gone; the periodic ones stay the
    // bar's defaults.
    files.writeStringToFile("", folder + kLocalRollFile);
    const std::string path = folder + MarqueeText::kMsgFile;
    // An empty file is made when there is none, so the read below finds one and yields no records.
    if (!files.isFileExist(path)) files.writeStringToFile("", path);
    std::vector<RollEntry> defaults;
    for (auto& record : readRollMsgs(files.getStringFromFile(path)))
        defaults.emplace_back(std::move(record));
    // The bar queued the saved records when it was made; they are taken
    // again only when it has none, so that no record is counted twice.
    if (marqueetxt && marqueetxt->rollMsgs().empty() && !defaults.empty())
        marqueetxt->setDefaultMsgs(std::move(defaults));
    if (marqueetxt) marqueetxt->setPositionY(200);
}

// Any other n hides nothing, and the plain bar is not touched in any case.
void HallMarquees::HideMarqueeText(int n) {
    if ((n == 0 || n == 1) && marqueetxt1) marqueetxt1->setVisible(false);
    if ((n == 0 || n == 2) && marqueetxt2) marqueetxt2->setVisible(false);
    if ((n == 0 || n == 3) && marqueetxt3) marqueetxt3->setVisible(false);
}

}  // namespace hall
