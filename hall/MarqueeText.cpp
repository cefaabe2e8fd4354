/*
 * Scrolls a queue of entries through one clipped label. Adding an entry starts a repeating timer
 * whose step moves the label left; once the text has left the bar, setNextMsg picks the next entry
 * and asks takeRecord about each record it meets. Records carry their own remaining count and
 * deleted mark, which writeMsgs uses on exit. Used-up records stay in the queue and are passed
 * over.
 */
#include "hall/MarqueeText.h"

#include <charconv>

#include "core/Clock.h"
#include "core/GlobalFunTime.h"
#include "engine/Director.h"
#include "engine/ErrorBoundary.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/Scheduler.h"

namespace hall {
namespace {

constexpr const char* kTimerKey = "MarqueeText.step";

// Record fields are text; the type and the count are read as numbers.
std::optional<long long> asNumber(const std::string& text) {
    long long value = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // The whole text must be one number: "3" gives 3, while "3x", " 3", an empty text and a value
    // beyond long long give nothing.
    if (ec != std::errc() || ptr != end || text.empty()) return std::nullopt;
    return value;
}

engine::Scheduler& scheduler() { return engine::Director::getInstance().getScheduler(); }

}  // namespace

std::shared_ptr<MarqueeText> MarqueeText::create() {
    return core::CXUiViewBase::create<MarqueeText>("");
}

void MarqueeText::onCreate() {
    setVisible(false);
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    if (const auto& root = getResourceNode())
        root->setPosition(visible.width / 2, visible.height / 2);
    // Without the bar node label_ stays null, so the other methods test it before use. With a bar
    // 600 wide and an icon at x 30, 40 wide, left is 90, the clip is 510 wide and texts start at
    // 520 in the clip's coordinates.
    if (!rolltxtbg) return;
    const engine::Size bar = rolltxtbg->getContentSize();
    float left = kIconGap;
    if (auto icon = rolltxtbg->getChildByName("labaicon"))
        left = icon->getPositionX() + icon->getContentSize().width + kIconGap;
    // The text runs only between the icon and the bar's right end.
    auto stencil = engine::Node::create();
    stencil->setContentSize({bar.width - left, bar.height});
    clip_ = engine::ClippingNode::create(stencil);
    clip_->setPosition(left, 0);
    rolltxtbg->addChild(clip_);
    label_ = core::RichTextEx::create();
    label_->setAnchorPoint({0, 0.5f});
    startX_ = bar.width - left + kStartGap;
    label_->setPosition(startX_, bar.height / 2);
    clip_->addChild(label_);
}

void MarqueeText::addRollMsg(const std::string& text) {
    roll_msgs.emplace_back(text);
    show();
}

void MarqueeText::addRollMsg(RollRecord record) {
    roll_msgs.emplace_back(std::move(record));
    show();
}

void MarqueeText::setDefaultMsgs(std::vector<RollEntry> list) {
    if (list.empty()) return;
    roll_msgs = std::move(list);
    setNextMsg();
    show();
}

bool MarqueeText::isRunning() const { return scheduler().isScheduled(kTimerKey, this); }

void MarqueeText::show() {
    setVisible(true);
    if (isRunning()) return;
    std::weak_ptr<engine::Node> weak = weak_from_this();
    // On the global scheduler, so the bar keeps running under a covering
    // scene; the guard drops the timer once the bar is gone.
    scheduler().scheduleForTarget(
        [weak](float) {
            auto self = std::static_pointer_cast<MarqueeText>(weak.lock());
            if (!self) return;
            engine::guarded("MarqueeText.step", [&] { self->step(); });
        },
        this, kTimerKey, kStepSeconds, engine::Scheduler::REPEAT_FOREVER, 0, false, weak);
}

void MarqueeText::hide() {
    if (!isVisible()) return;
    curmsg.reset();
    if (label_) label_->setText("");
    setVisible(false);
    stopTimer();
}

void MarqueeText::stopTimer() { scheduler().unschedule(kTimerKey, this); }

void MarqueeText::step() {
    if (!label_) return;
    // The anchor is the label's left end, so x below minus the width means the last of the text
    // has passed the clip's left edge. A text 200 wide starting at 520 travels 720 pixels, about
    // 360 steps or 11 seconds.
    if (label_->getPositionX() < -label_->getContentSize().width) {
        label_->setPositionX(startX_);
        setNextMsg();
    } else {
        label_->setPositionX(label_->getPositionX() - kStepPixels);
    }
}

// Needs at least two fields, which setNextMsg checks first. A type that is no number becomes 0
// and, like any type other than 1 to 3, leaves the rule invalid; takeRecord then marks the record
// deleted.
RollRecord::Rule MarqueeText::makeRule(const RollRecord& record) {
    RollRecord::Rule rule;
    rule.type = static_cast<int>(asNumber(record.fields[0]).value_or(0));
    const std::string& param = record.fields[1];
    if (rule.type == 1) {
        auto count = asNumber(param);
        rule.valid = count.has_value();
        rule.count = count.value_or(0);
    } else if (rule.type == 2) {
        rule.valid = true;
    } else if (rule.type == 3) {
        const auto comma = param.find(',');
        if (comma == std::string::npos) return rule;
        try {
            rule.start = core::DateToTime(std::string_view(param).substr(0, comma));
            rule.end = core::DateToTime(std::string_view(param).substr(comma + 1));
            rule.valid = true;
        } catch (const std::exception&) {
            // A period that is no date never shows.
        }
    }
    return rule;
}

bool MarqueeText::takeRecord(RollRecord& record) {
    if (!record.rule) record.rule = makeRule(record);
    RollRecord::Rule& rule = *record.rule;
    bool showIt = false;
    if (rule.valid && rule.type == 1) {
        showIt = rule.count > 0;
        // The remaining count goes back into the text so that writeMsgs saves it. A count of 3
        // becomes 2, 1 and 0 over three showings; the fourth visit finds 0 and marks the record
        // deleted.
        if (showIt) record.fields[1] = std::to_string(--rule.count);
    } else if (rule.valid && rule.type == 2) {
        showIt = true;
    } else if (rule.valid && rule.type == 3) {
        const long long now = core::Clock::current().nowSeconds();
        if (now < rule.start) return false;  // waits for its start, kept
        showIt = now <= rule.end;
    }
    if (!showIt) record.deleted = true;
    return showIt;
}

void MarqueeText::setNextMsg() {
    curmsg.reset();
    const size_t n = roll_msgs.size();
    std::optional<std::string> chosen;
    // index is the next entry to look at and may rest at n until the following call. With three
    // entries and index 2 the pass visits 2, 0 and 1, then gives up. An empty queue skips the loop
    // and hides the bar.
    for (size_t looked = 0; looked < n && !chosen; ++looked) {
        if (index >= n) {
            if (isDeletable()) {
                hide();
                return;
            }
            index = 0;
        }
        RollEntry& entry = roll_msgs[index++];
        if (auto* text = std::get_if<std::string>(&entry)) {
            chosen = *text;
            continue;
        }
        auto& record = std::get<RollRecord>(entry);
        if (record.deleted || record.fields.size() < 2) continue;
        if (takeRecord(record))
            chosen = record.fields.size() > 2 ? record.fields[2] : std::string();
    }
    if (!chosen) {
        hide();
        return;
    }
    curmsg = chosen;
    if (label_) label_->setText(*chosen);
}

bool MarqueeText::isDeletable() const {
    for (const auto& entry : roll_msgs) {
        const auto* record = std::get_if<RollRecord>(&entry);
        if (!record || !record->deleted) return false;
    }
    return true;
}

// Plain texts are not saved. A type 1 record with count 3, shown once, is written as
// 1|2|content|url|key. With no live record the file is written empty.
void MarqueeText::writeMsgs() {
    std::string data;
    for (auto& entry : roll_msgs) {
        auto* record = std::get_if<RollRecord>(&entry);
        if (!record || record->fields.empty()) continue;
        // The mark outlasts the save, so this bar does not pick such a record again either.
        if (isLogout && asNumber(record->fields[0]) == 2) record->deleted = true;
        if (record->deleted) continue;
        std::string line;
        for (size_t i = 0; i < record->fields.size(); ++i) {
            if (i) line += '|';
            line += record->fields[i];
        }
        data += line + "\n";
    }
    const std::string path = engine::FileUtils::getInstance().getWritablePath() + kMsgFile;
    if (!engine::FileUtils::getInstance().writeStringToFile(data, path))
        engine::logLine("MarqueeText: cannot write %s", kMsgFile);
}

void MarqueeText::onExit() {
    // The running timer also decides whether the file is rewritten, so it must be tested before it
    // is stopped.
    if (isRunning()) {
        stopTimer();
        writeMsgs();
    }
    core::CXUiViewBase::onExit();
}

}  // namespace hall
