#pragma once
// MarqueeText, the horizontal bar of server roll messages and plain notices.
// Entries repeat cycle after cycle; a record limits itself by a count of
// showings (type 1), shows in every cycle (type 2) or within a period of
// local dates (type 3). Records survive hall entries in the file
// "period_roll_msgs.txt" of the writable folder (see writeMsgs).
//
//     auto bar = hall::MarqueeText::create();
//     bar->addRollMsg(hall::RollRecord{{"1", "3", "欢迎", "", "k1"}});
//     scene->addChild(bar);
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/RichTextEx.h"
#include "engine/ClippingNode.h"
#include "engine/Node.h"
#include "hub/LogonLayerMarquee.h"

namespace hall {

// A roll record: 1 msg_type, 2 param, 3 content, 4 url, 5 msg_key, as text.
// Fields beyond the fifth (a content that held "|" when read back) are kept.
struct RollRecord {
    std::vector<std::string> fields;
    // Marked once its count is used up or its period is over.
    bool deleted = false;
    // The show rule, made from fields 1 and 2 on first use.
    struct Rule {
        int type = 0;
        long long count = 0;
        long long start = 0;
        long long end = 0;
        bool valid = false;
    };
    std::optional<Rule> rule;
};

// A queue entry: a plain text or a roll record.
using RollEntry = std::variant<std::string, RollRecord>;

class MarqueeText : public core::CXUiViewBase, public hub::LogonLayerMarquee {
  public:
    const char* RESOURCE_FILENAME = "commonModule/redBag_paoMaDeng.csb";
    core::ResourceBinding RESOURCE_BINDING{{"rolltxtbg", core::bindVar("rolltxtbg", rolltxtbg)}};

    static constexpr const char* kMsgFile = "period_roll_msgs.txt";
    static constexpr double kStepSeconds = 0.03;
    static constexpr float kStepPixels = 2;
    // The text starts this far beyond the bar's right end.
    static constexpr float kStartGap = 10;
    // The text area begins this far to the right of the icon.
    static constexpr float kIconGap = 20;

    // A hidden bar.
    static std::shared_ptr<MarqueeText> create();
    void onCreate();

    // Appends the entry and shows the bar.
    void addRollMsg(const std::string& text) override;
    void addRollMsg(RollRecord record);
    // A non-empty list becomes the queue; the next entry is picked at once.
    void setDefaultMsgs(std::vector<RollEntry> list);
    // Records of type 2 are left out of the next save while this is set.
    void setLogout(bool flag = false) { isLogout = flag; }
    void show();
    void hide() override;

    // Picks the next entry that may be shown, at most one pass over the queue.
    void setNextMsg();
    // True when every entry is a deleted record (plain texts never are).
    bool isDeletable() const;
    // Replaces the record file with the records still alive.
    void writeMsgs();

    void onExit() override;

    // ---- state, readable for owners and tests ----
    const std::vector<RollEntry>& rollMsgs() const { return roll_msgs; }
    const std::optional<std::string>& currentMsg() const { return curmsg; }
    bool isRunning() const;
    const std::shared_ptr<core::RichTextEx>& label() const { return label_; }
    // The label's x where each text starts.
    float startX() const { return startX_; }

    std::shared_ptr<engine::Node> rolltxtbg;

  private:
    void step();
    void stopTimer();
    // Whether the record may show now; marks it deleted when it never will.
    bool takeRecord(RollRecord& record);
    static RollRecord::Rule makeRule(const RollRecord& record);

    std::vector<RollEntry> roll_msgs;
    size_t index = 0;
    std::optional<std::string> curmsg;
    bool isLogout = false;
    std::shared_ptr<core::RichTextEx> label_;
    std::shared_ptr<engine::ClippingNode> clip_;
    float startX_ = 0;
};

}  // namespace hall
