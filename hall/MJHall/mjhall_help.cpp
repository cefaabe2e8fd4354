/*
 * Tags the rules panels of a loaded layout with game ids, then shows the one whose tag matches the
 * requested game. Creation stores the id and sets the tags, and entering the scene picks the
 * panel, so tagging must come first. A tap on the close button hides the background and then
 * removes the dialog.
 */
#include "hall/MJHall/mjhall_help.h"

#include <algorithm>
#include <utility>

#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunView.h"
#include "core/customWidget.h"
#include "engine/ui/Widget.h"

namespace hall {
namespace {

constexpr std::pair<const char*, int64_t> kPanels[] = {
    {"Panel_mj8z", 728},        {"Panel_mjerren", 1002},          {"Panel_shuangkou", 108},
    {"ScrollView_mjjs", 732},   {"ScrollView_doudizhu3z", 10518}, {"ScrollView_doudizhulaizi", 503},
    {"ScrollView_dezhou", 712}, {"ScrollView_wzjl", 734},         {"ScrollView_sdmj", 733}};

// Left is the asked id, right the id whose panel is shown; each right-hand id needs a tag in
// kPanels, or no panel matches.
constexpr std::pair<int64_t, int64_t> kAliases[] = {
    {10108, 108}, {501, 10518}, {502, 503}, {518, 10518}, {729, 108}};

}  // namespace

const std::vector<int64_t>& mjhall_help::datalist() {
    static const std::vector<int64_t> games = {728, 1002, 108, 732, 10518, 503, 712,
                                               734, 733,  729, 518, 502,   501};
    return games;
}

std::shared_ptr<mjhall_help> mjhall_help::create(const std::string& name, int64_t gameid) {
    return core::CXUiViewBase::create<mjhall_help>(name, gameid);
}

void mjhall_help::onCreate(int64_t gameid) {
    gameid_ = gameid;
    if (!Image_bg) return;
    Panel_help_PM = Image_bg->getChildByName("Panel_help_PM");
    if (Panel_help_PM)
        for (const auto& [name, tag] : kPanels)
            if (auto panel = Panel_help_PM->getChildByName(name)) panel->setTag(tag);
    core::onCustomTouch(
        Image_bg->getChildByName<engine::ui::Widget>("btn_close"),
        [this](engine::ui::Widget& widget) { onTouchEvent(widget.shared_from_this()); });
}

void mjhall_help::onEnter() {
    core::CXUiViewBase::onEnter();
    showHelpItem(gameid_);
    core::global_show(Image_bg);
    core::setEventPage("mjhall_help");
}

bool mjhall_help::showHelpBtn(int64_t gameid) {
    const auto& games = datalist();
    return std::find(games.begin(), games.end(), gameid) != games.end();
}

// Resolves one step only: 518 gives 10518, while an unlisted id such as 728 comes back unchanged.
int64_t mjhall_help::aliasOf(int64_t gameid) {
    for (const auto& [asked, shown] : kAliases)
        if (asked == gameid) return shown;
    return gameid;
}

// Sets visibility on every child, so an id matching no tag leaves them all hidden.
void mjhall_help::showHelpItem(int64_t gameid) {
    if (!Panel_help_PM) return;
    const int64_t shown = aliasOf(gameid);
    for (const auto& panel : Panel_help_PM->getChildren())
        panel->setVisible(panel->getTag() == shown);
}

void mjhall_help::onTouchEvent(const engine::NodePtr& node) {
    if (!node || closing_) return;
    // Set before the hide starts, so a second tap cannot start another.
    closing_ = true;
    // Weak, so the pending callback neither keeps the dialog alive nor touches a destroyed one.
    std::weak_ptr<engine::Node> weak = shared_from_this();
    core::global_hide(Image_bg, [weak] {
        if (auto self = weak.lock()) self->removeFromParent();
    });
}

}  // namespace hall
