/*
 * Builds the hall's tappable tiles from layout files and fills them from a game's JSON record or
 * from a room plan. The tile type picks the layout when the tile is created; a refresh call then
 * stores the record and the entry limits in the tile's data and sets its pictures and texts. A tap
 * hands the callback only the button, so static lookups climb from the button through the layout
 * to the tile to find that data again. The layouts differ in what they hold, so children are found
 * by name and a missing one is skipped. While a tile is on stage it listens for sign-up changes
 * and updates its mark.
 */
#include "hall/MJHall/mjhall_nodeItem.h"

#include <any>
#include <cmath>

#include "core/App.h"
#include "core/GlobalAnimation.h"
#include "core/GlobalFunChannel.h"
#include "core/GlobalFunEvents.h"
#include "core/GlobalFunFormat.h"
#include "core/GlobalFunTable.h"
#include "core/UserInfo.h"
#include "core/UserInfoMatchConfig.h"
#include "core/customWidget.h"
#include "core/olvOtherConfig.h"
#include "core/olvconfig.h"
#include "engine/ActionInstant.h"
#include "engine/ActionInterval.h"
#include "engine/FileUtils.h"
#include "engine/LayoutLoader.h"
#include "engine/SpriteFrameCache.h"
#include "hall/RecordFields.h"
#include "hub/DataTransHooks.h"

namespace hall {
namespace {

using nlohmann::json;

// An empty name counts as no frame, so an unset display setting can be passed in directly and the
// picture already on the node stays.
bool hasFrame(const std::string& name) {
    return !name.empty() && engine::SpriteFrameCache::instance().hasSpriteFrame(name);
}

// The shipped tile picture of a game kind ("tile_game_<kind>.png"), or empty.
std::string kindTile(const json& record) {
    // gamekind is preferred and gameid stands in when it is empty or "0": gamekind "0" with gameid
    // "725" looks for tile_game_725.png.
    std::string kind = textOf(record, "gamekind");
    if (kind.empty() || kind == "0") kind = textOf(record, "gameid");
    // Only digits may become part of the file name; anything else in the record gives no picture.
    if (kind.empty() || kind == "0" || kind.find_first_not_of("0123456789") != std::string::npos)
        return "";
    const std::string file = "hall_new/plaza/nodeItems/tile_game_" + kind + ".png";
    return engine::FileUtils::getInstance().isFileExist(file) ? file : "";
}

// The shifts of the score panel for five-digit values.
constexpr float kScoreShift = 25;

}  // namespace

// A sheet that is already loaded is skipped, so this may be called again at no cost.
void mjhall_nodeItem::loadHallSheets() {
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* sheet :
         {"hall_new/res/comm/comm_UI.plist", "hall_new/res/head/sb_heads.plist"})
        if (!frames.isSpriteFramesWithFileLoaded(sheet)) frames.addSpriteFramesWithFile(sheet);
}

// An unknown type gives null. build then stops at once and the tile stays without layout and
// button, which is why the other methods test parentNode and Image_bg before use.
const char* mjhall_nodeItem::layoutOf(int type) {
    switch (type) {
        case kGroupGame:
            return "hall_new_block_item2.csb";
        case kPlan:
            return "hall_new_block_item1.csb";
        case kHallGame:
            return "hall_new_nodeItem.csb";
        case kHallLarge:
            return "hall_new_nodeItem_spec.csb";
        case kMergedPlan:
            return "hall_new_block_item3.csb";
        default:
            return nullptr;
    }
}

// A fixed order: nodeType has to be set before build, which picks the layout by it, and eventBack
// too, since build copies it into the tile's data. Either record may be null.
std::shared_ptr<mjhall_nodeItem> mjhall_nodeItem::create(Callback callback, int type,
                                                         const core::EventRecord* pressRecord,
                                                         const core::EventRecord* backRecord) {
    auto tile = std::make_shared<mjhall_nodeItem>();
    tile->nodeType = type;
    if (backRecord) tile->eventBack = *backRecord;
    tile->build(std::move(callback), pressRecord);
    return tile;
}

TileButtonData* mjhall_nodeItem::dataOf(const engine::Node& button) {
    // The button sits in the tile's layout, which sits in the tile.
    const engine::Node* layout = button.getParent();
    auto* tile = layout ? dynamic_cast<mjhall_nodeItem*>(layout->getParent()) : nullptr;
    // The parent chain alone is not enough, as any other child of the layout would pass it too;
    // only the tile's own button is accepted. The pointer returned belongs to the tile and must
    // not be kept beyond it.
    if (!tile || tile->Image_bg.get() != &button) return nullptr;
    return tile->data_.get();
}

// The same climb and the same test as dataOf, for callers that need the tile's nodes rather than
// its data.
mjhall_nodeItem* mjhall_nodeItem::tileOf(const engine::Node& button) {
    const engine::Node* layout = button.getParent();
    auto* tile = layout ? dynamic_cast<mjhall_nodeItem*>(layout->getParent()) : nullptr;
    return tile && tile->Image_bg.get() == &button ? tile : nullptr;
}

// Flattens one level of the record: numbers become double, strings and booleans are kept, while
// nulls, arrays and nested objects are left out. A value that is no object gives an empty table,
// not null.
core::TablePtr mjhall_nodeItem::tableOf(const json& record) {
    core::TablePtr table = core::Table::make();
    if (!record.is_object()) return table;
    for (const auto& [key, value] : record.items()) {
        if (value.is_number()) table->set(core::Value(key), core::Value(value.get<double>()));
        if (value.is_string()) table->set(core::Value(key), core::Value(value.get<std::string>()));
        if (value.is_boolean()) table->set(core::Value(key), core::Value(value.get<bool>()));
    }
    return table;
}

// The one place that sets the record, because it exists twice: as JSON in data_ and as a table on
// the button. Changing nodeData directly would leave the updater with the old table.
void mjhall_nodeItem::setNodeData(json record) {
    data_->nodeData = std::move(record);
    // The package updater reads the record from the button as a table.
    if (Image_bg) Image_bg->setUserData(tableOf(data_->nodeData));
}

// Runs once from create. Each named child may be missing from the chosen layout, so the results
// are tested before use; the wait mark, the percentage and the name start hidden until a download
// or a refresh needs them.
void mjhall_nodeItem::build(Callback callback, const core::EventRecord* pressRecord) {
    const char* file = layoutOf(nodeType);
    if (!file) return;
    parentNode = engine::LayoutLoader::createNode(std::string(kFolder) + file);
    if (!parentNode) return;
    // This makes the layout a child of the tile, the upper link of the chain that dataOf and
    // tileOf climb.
    addChild(parentNode);
    Image_bg = parentNode->getChildByName<engine::ui::Button>("Image_bg");
    highlight1 = parentNode->getChildByName<engine::ui::ImageView>("showNew");
    highlight2 = parentNode->getChildByName<engine::ui::ImageView>("showNew1");
    special_name = parentNode->getChildByName<engine::ui::Text>("name");
    if (special_name) special_name->setVisible(false);
    nodeWait = parentNode->getChildByName("nodeWait");
    percentLabel = parentNode->getChildByName<engine::ui::Text>("percentLabel");
    if (nodeWait) nodeWait->setVisible(false);
    if (percentLabel) percentLabel->setVisible(false);
    if (nodeType == kMergedPlan) {
        if (auto panel = parentNode->findChildByName("Panel_1")) panel->setVisible(false);
        if (auto label = parentNode->findChildByName("limit_label_0")) label->setVisible(false);
    }
    // Comes before the button test, so a layout without Image_bg still gets its progress bar.
    initProgressBar();
    if (!Image_bg) return;
    // Kept with the tile's data so that the hall can hand it on when it opens the rooms of this
    // game.
    data_->eventBack = eventBack;
    // Lets the touch travel on to what lies beneath the tile as well, instead of ending at the
    // button.
    Image_bg->setSwallowTouches(false);
    // The button holds this callback, so a strong handle to the button inside it would be a cycle
    // and neither would ever be freed.
    std::weak_ptr<engine::ui::Button> weak = Image_bg;
    core::onCustomTouch(
        Image_bg,
        [weak, callback](engine::ui::Widget&) {
            if (auto button = weak.lock(); button && callback) callback(button);
        },
        true, pressRecord);
}

void mjhall_nodeItem::initProgressBar() {
    // progressBG also marks the work as done, so a second call adds no second pair of bars.
    if (!parentNode || progressBG) return;
    // Until the ring art exists the ring is a bar across the tile's middle.
    auto bg = engine::ui::LoadingBar::create();
    bg->loadTexture("commonModule/comm_btn_gray.png");
    bg->setScale9Enabled(true);
    bg->setContentSize({160, 16});
    bg->setPercent(100);
    bg->setName("progressBG");
    bg->setVisible(false);
    parentNode->addChild(bg, 99);
    // The grey bar stays at 100 percent as the track. The green one lies one step above it, starts
    // at 0 and is the one whose percentage follows the download.
    progressBG = bg;
    circleProgressBar = engine::ui::LoadingBar::create();
    circleProgressBar->loadTexture("commonModule/comm_btn_green.png");
    circleProgressBar->setScale9Enabled(true);
    circleProgressBar->setContentSize({160, 16});
    circleProgressBar->setPercent(0);
    circleProgressBar->setName("circleProgressBar");
    circleProgressBar->setVisible(false);
    parentNode->addChild(circleProgressBar, 100);
}

std::shared_ptr<engine::ui::Text> mjhall_nodeItem::textNamed(const std::string& name) const {
    return parentNode ? parentNode->findChildByName<engine::ui::Text>(name) : nullptr;
}

// Fills a game tile in three steps: it stores the record, decides on the two corner marks, then
// picks the picture. The slot only shifts the second mark.
void mjhall_nodeItem::refreshGameListData(const json& record, int slot) {
    json face = record;
    // A copy of the record is changed, not the caller's. A group tile takes its corner mark from
    // highlight_2, with 0 (no mark) when that is missing, and the stored record carries the
    // replaced value too.
    if (nodeType == kGroupGame) face["highlight"] = face.value("highlight_2", json(0));
    setNodeData(face);
    if (highlight2) {
        if (slot == 1) highlight2->setPositionX(highlight2->getPositionX() + 80);
        if (slot == 2) highlight2->setPositionX(highlight2->getPositionX() + 30);
    }
    const double corner = numberOf(face, "highlight");
    // Corner marks run from 1 to 8; 0 or a number outside that range shows none.
    bool showCorner = corner >= 1 && corner <= 8;
    const std::string icon2 = textOf(face, "highlight2_icon");
    bool showIcon2 = !icon2.empty();
    // On these two channels the configuration can switch off single marks. It can only hide a
    // mark, never bring one back.
    if (core::IsBaiDuChannel() || core::IsAppStoreChannel()) {
        const auto& others = core::olvOtherConfig::get();
        for (int hidden : others.g_baidu_hide_highlight1)
            if (hidden == corner) showCorner = false;
        for (const auto& hidden : others.g_baidu_hide_highlight2)
            if (hidden == icon2) showIcon2 = false;
    }
    // Stands after the channel check as the final word: a group tile has no second mark, whatever
    // its record says.
    if (nodeType == kGroupGame) showIcon2 = false;
    if (highlight1) highlight1->setVisible(showCorner);
    if (highlight2) {
        highlight2->setVisible(showIcon2);
        if (showIcon2) highlight2->loadTexture(icon2, engine::ui::TextureResType::PLIST);
    }
    if (showCorner) showWaveAnimation(static_cast<int>(corner));

    // path is the general picture; a record whose group is 0 prefers its own gameicon if it has
    // one.
    std::string icon = textOf(face, "path");
    if (numberOf(face, "group") == 0 && !textOf(face, "gameicon").empty())
        icon = textOf(face, "gameicon");
    if (!Image_bg) return;
    // Three sources in order: a frame from a loaded sheet, the game's own shipped picture, then
    // the bare name as text. The large tile skips the first even when the frame exists.
    if (hasFrame(icon) && nodeType != kHallLarge) {
        Image_bg->loadTextureNormal(icon, engine::ui::TextureResType::PLIST);
    } else if (const std::string tile = kindTile(face); !tile.empty()) {
        // The game's own tile picture, which names the game itself.
        Image_bg->loadTextureNormal(tile);
        // Clears a name written by an earlier refresh that had no picture, which would otherwise
        // stand on top of this one.
        Image_bg->setTitleText("");
    } else {
        // No art for the game yet: the tile names it.
        Image_bg->setTitleText(textOf(face, "kindname"));
        Image_bg->setTitleFontSize(26);
    }
}

void mjhall_nodeItem::showWaveAnimation(int corner) {
    if (!highlight1) return;
    auto& frames = engine::SpriteFrameCache::instance();
    // The old loop has to stop first. A refresh would otherwise leave two loops running on one
    // image, each setting its own frames.
    highlight1->stopAllActions();
    std::vector<std::string> names;
    // Marks 6 and 7 have one picture each, from a sheet of their own. The others have four
    // numbered frames: mark 3 plays dating_jb03_1.png to dating_jb03_4.png.
    if (corner == 6 || corner == 7) {
        // If the sheet cannot be loaded the mark keeps the picture it has and does not move.
        if (!frames.addSpriteFramesWithFile("hall_new/res/Level2_SenceUI.plist")) return;
        names.push_back(corner == 6 ? "Level2_ddsjiaobwgb.png" : "Level2_ddsjiaob.png");
    } else {
        if (!frames.addSpriteFramesWithFile("hall_new/res/dating_jbzdh.plist")) return;
        for (int frame = 1; frame <= 4; ++frame) {
            char name[40];
            std::snprintf(name, sizeof name, "dating_jb%02d_%d.png", corner, frame);
            names.emplace_back(name);
        }
    }
    // One frame every 0.2 s, looping.
    std::vector<engine::FiniteTimeActionPtr> steps;
    // The image owns the running action, so the steps hold it weakly; a strong handle would keep
    // the image alive through its own action.
    std::weak_ptr<engine::ui::ImageView> weak = highlight1;
    for (const auto& name : names) {
        steps.push_back(engine::CallFunc::create([weak, name] {
            // Tested at every step and not once up front, because the loop runs on and the frame
            // may have left the cache by then.
            if (auto image = weak.lock(); image && hasFrame(name))
                image->loadTexture(name, engine::ui::TextureResType::PLIST);
        }));
        steps.push_back(engine::DelayTime::create(0.2));
    }
    highlight1->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

// The JSON form of a plan, so that room tiles and game tiles share the same data and lookups.
// page_id and cur_online_nums come from the plan node, the rest from its info. The sign-up
// listener reads plan_id back from here.
json mjhall_nodeItem::planRecord(const core::PlanNode& plan) {
    const auto& info = plan.info;
    return json{{"plan_id", info.plan_id()},       {"app_id", info.app_id()},
                {"plan_type", info.plan_type()},   {"page_id", plan.page_id},
                {"game_kind", info.game_kind()},   {"show_name", info.show_name()},
                {"show_title", info.show_title()}, {"show_join", info.show_join()},
                {"show_prize", info.show_prize()}, {"cur_online_nums", plan.cur_online_nums}};
}

// Fills the limits that the hall reads from the button's data when the room is tapped, so it has
// to run at every change of plan.
void mjhall_nodeItem::createPersonalData(const core::PlanNode& plan) {
    core::UserInfo& user = core::UserInfo::getInstance();
    // Without a match detail for this plan blood_base is left as it is; the readers take an unset
    // one as 0.
    if (const auto* detail = user.getMatchDetail(plan.info.plan_id()))
        data_->blood_base =
            static_cast<double>(core::UserInfoMatchConfig::ofDetail(*detail).plan().blood_base());
    const core::PersonalData limits = user.createPersonalData(plan);
    data_->moneyType = limits.moneyType;
    data_->canEnterMaxValue = limits.canEnterMaxValue;
    // The minimum is rounded up to the next ten: 1234 becomes 123.4, then 124, then 1240, while
    // 1240 stays 1240. Zero or less becomes 0, which the entry check reads as no minimum. The
    // maximum is passed on unrounded.
    data_->canEnterValue = limits.canEnterValue > 0 ? std::ceil(limits.canEnterValue / 10) * 10 : 0;
}

namespace {

// The plan's display settings: its table text read as data, nothing else.
core::TablePtr settingsOf(const core::PlanNode& plan) {
    return core::stringToTable(plan.info.show_custom());
}

// A missing setting reads as empty text, so callers need only one test for both missing and empty.
std::string settingText(const core::TablePtr& settings, const char* key) {
    const core::Value value = settings->get(core::Value(key));
    return value.isNil() ? "" : value.toText();
}

// "0x" and six hex digits as red, green and blue; anything else is nothing.
std::optional<engine::Color3B> colourOf(const std::string& text) {
    // Length and prefix are checked first, so the substr calls below stay inside the text.
    if (text.size() != 8 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X'))
        return std::nullopt;
    // With only hex digits left, std::stoi below cannot throw. Example: "0xA52A2A" gives red 165,
    // green 42 and blue 42.
    if (text.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
        return std::nullopt;
    auto pair = [&](size_t at) {
        return static_cast<uint8_t>(std::stoi(text.substr(at, 2), nullptr, 16));
    };
    return engine::Color3B{pair(2), pair(4), pair(6)};
}

// Separates a prize that is an amount from one that is a phrase; empty text is no number.
bool isNumberText(const std::string& text) {
    return !text.empty() && core::Value(text).toNumber().has_value();
}

}  // namespace

// Searches for the image name anywhere in the text, so a path in front of it does no harm: a
// setting ending in Level3_gbg.png gives "高级场". Empty or unknown text gives the lowest level's
// name.
std::string mjhall_nodeItem::levelName(const std::string& roomlevel) {
    static const std::pair<const char*, const char*> kLevels[] = {
        {"Level3_cbg.png", "初级场"}, {"Level3_zbg.png", "中级场"}, {"Level3_gbg.png", "高级场"},
        {"Level3_dbg.png", "大师场"}, {"Level3_xbg.png", "训练场"}, {"Level3_pbg.png", "普通场"}};
    for (const auto& [image, name] : kLevels)
        if (roomlevel.find(image) != std::string::npos) return name;
    return "初级场";
}

// The plan, the record and the limits are stored first, because the texts further down read
// blood_base and canEnterValue from the tile's data.
void mjhall_nodeItem::refreshPortraitHallRoomData(const core::PlanNode& plan) {
    data_->plan = plan;
    setNodeData(planRecord(plan));
    createPersonalData(plan);
    // The level: the plan's "roomlevel" image when it exists, with the name
    // that image stands for; the default level otherwise.
    const std::string level = settingText(settingsOf(plan), "roomlevel");
    // The name changes only together with the picture. If the plan names an image that does not
    // exist, the tile keeps its picture and shows the default level name, so the two do not
    // contradict each other.
    std::string name = levelName("");
    // The level pictures ship as images of their own as well as frames of a
    // sheet; either one is the picture.
    const bool frame = hasFrame(level);
    if (frame || (!level.empty() && engine::FileUtils::getInstance().isFileExist(level))) {
        name = levelName(level);
        if (Image_bg)
            Image_bg->loadTextureNormal(level, frame ? engine::ui::TextureResType::PLIST
                                                     : engine::ui::TextureResType::LOCAL);
    }
    if (auto label = textNamed("limit_label_0")) label->setString(name);
    // 0 is shown as the base score while the match detail is not known.
    const double base = data_->blood_base.value_or(0);
    auto panel = parentNode ? parentNode->findChildByName("Panel_1") : nullptr;
    auto showScore = [&](double value) {
        if (auto label = textNamed("limit_label"))
            label->setString(core::getFormatNum(core::Value(value), 5));
        if (panel && value > 10000 && value < 100000)
            panel->setPositionX(panel->getPositionX() - kScoreShift);
    };
    const int kind = plan.info.game_kind();
    // These three kinds show the entry minimum where the others show the base score, relabel that
    // field as "入场" and hide the join text.
    const bool arcade = kind == 516 || kind == 726 || kind == 725;
    showScore(arcade ? data_->canEnterValue : base);
    if (auto online = textNamed("Text_3")) online->setString(std::to_string(plan.cur_online_nums));
    if (auto join = textNamed("Text_4")) {
        join->setString(plan.info.show_join());
        join->setVisible(!arcade && !plan.info.show_join().empty());
    }
    if (arcade)
        if (auto entry = textNamed("Image_2")) entry->setString("入场");
    if (auto title = textNamed("Text_roomName")) title->setString(plan.info.show_name());
    setIsSigned(core::UserInfo::getInstance().HasSignUp(plan.info.plan_id()));
}

// Fills a plan tile for the match lists. Later steps override earlier ones, the review block at
// the end above all, so the order of the sections matters.
void mjhall_nodeItem::refreshData(const core::PlanNode& plan, int64_t tag, int mode) {
    if (!parentNode) return;
    if (Image_bg) Image_bg->setTag(tag);
    data_->plan = plan;
    setNodeData(planRecord(plan));
    createPersonalData(plan);
    const core::TablePtr settings = settingsOf(plan);
    const bool review = core::isStoreReview() || core::isChannelReview();
    const bool lookAlike = core::olvconfig::get().OLV_DDZ_LOOK_LIKE == 2;
    auto child = [this](const char* name) { return parentNode->findChildByName(name); };
    auto show = [&](const char* name, bool on) {
        if (auto node = child(name)) node->setVisible(on);
    };
    // mode 1 takes bgpic, or bgpic2 when that is empty; another mode takes bgpic3, and only with
    // the look-alike setting. With nothing chosen the name stays empty, hasFrame refuses it and
    // the layout's own background remains.
    if (Image_bg) {
        std::string background;
        if (mode == 1) {
            background = settingText(settings, "bgpic");
            if (background.empty()) background = settingText(settings, "bgpic2");
        } else if (lookAlike) {
            background = settingText(settings, "bgpic3");
        }
        if (hasFrame(background))
            Image_bg->loadTextureNormal(background, engine::ui::TextureResType::PLIST);
    }
    if (auto name = parentNode->findChildByName<engine::ui::ImageView>("Image_room_name"))
        if (const std::string image = settingText(settings, "bgRoomName"); hasFrame(image))
            name->loadTexture(image, engine::ui::TextureResType::PLIST);
    show("tipActivity", settingText(settings, "tipActivity") == "1");
    const std::string join = plan.info.show_join();
    if (auto limit = textNamed("lbl_limit")) {
        limit->setString(join);
        limit->setVisible(!join.empty());
    }
    auto roomName = textNamed("room_name");
    if (roomName) roomName->setString(plan.info.show_name());
    auto nameImage = parentNode->findChildByName<engine::ui::ImageView>("room_name_spr");
    auto kindImage = parentNode->findChildByName<engine::ui::ImageView>("game_type_spr");
    // This variant needs both image nodes; a layout that lacks one keeps the plain room name set
    // above.
    if (lookAlike && nameImage && kindImage) {
        // Both forms of the name are hidden first, then one branch brings one back: the plain text
        // during a review, the picture if the plan names one, or a drawn title with an outline.
        if (roomName) roomName->setVisible(false);
        nameImage->setVisible(false);
        const std::string item = settingText(settings, "itemName");
        if (review) {
            if (roomName) {
                roomName->setVisible(true);
                if (const auto title = settingText(settings, "customTitle"); !title.empty())
                    roomName->setString(title);
            }
        } else if (!item.empty()) {
            // The picture at its own size.
            if (hasFrame(item)) nameImage->loadTexture(item, engine::ui::TextureResType::PLIST);
            nameImage->setVisible(true);
        } else if (roomName && roomName->getParent()) {
            // The plan's own name is the default; only a type 2 plan may replace it with
            // custom_title.
            std::string title = plan.info.show_name();
            if (plan.info.plan_type() == 2)
                if (const auto custom = settingText(settings, "custom_title"); !custom.empty())
                    title = custom;
            // A missing or malformed TitleColor falls back to brown, so a bad setting never stops
            // the title from being drawn.
            const auto outline = colourOf(settingText(settings, "TitleColor"))
                                     .value_or(engine::Color3B{165, 42, 42});
            const auto at = roomName->getPosition();
            core::GlobalAnimation::createClipRoundText(
                roomName->getParent()->shared_from_this(), at.x, at.y, title, 32,
                engine::Color3B{255, 255, 255}, outline, 165, 50, 2);
        }
        const int kind = plan.info.game_kind();
        // Kinds 518 and 523 share one label and 519 has its own. Another kind gets null, which
        // hides the label image.
        const char* kindFrame = kind == 518 || kind == 523 ? "wz_sandouchang.png"
                                : kind == 519              ? "wz_erdouchang.png"
                                                           : nullptr;
        kindImage->setVisible(kindFrame != nullptr);
        if (kindFrame) kindImage->loadTexture(kindFrame, engine::ui::TextureResType::PLIST);
    }
    const std::string prize = plan.info.show_prize();
    // The prize text decides among three displays: a number such as "50" goes into the red-packet
    // field, "不洗牌" shows the coin images, and other text goes into the config label.
    const bool numeric = isNumberText(prize);
    show("Image_redbag", numeric);
    if (auto value = parentNode->findChildByName<engine::ui::Text>("value"))
        value->setString(numeric ? prize : "");
    if (auto players = textNamed("lbl_playersNum"))
        players->setString(std::to_string(plan.cur_online_nums));
    // Only type 2 plans show a sign-up count; for the others the label is left untouched.
    if (plan.info.plan_type() == 2)
        setSignedCnt(
            static_cast<double>(hub::DataTransHooks::getSignedCntByPlan(plan.info.plan_id())));
    const bool noShuffle = prize == "不洗牌";
    show("Image_coin", noShuffle);
    show("Image_coin_title", noShuffle);
    auto config = textNamed("lbl_ty_config");
    if (config) {
        // An empty prize does not overwrite the label, so the layout's own text stays and is
        // shown. A numeric prize is written too, although hidden, and the review block below can
        // make it visible.
        if (!prize.empty()) config->setString(prize);
        config->setVisible(!noShuffle && !numeric);
    }
    auto& frames = engine::SpriteFrameCache::instance();
    for (const char* sheet : {"newmatchhall2", "newmatchhall3"}) {
        const std::string plist = std::string(sheet) + ".plist";
        if (!frames.isSpriteFramesWithFileLoaded(plist))
            frames.addSpriteFramesWithFile(plist, std::string(sheet) + ".png");
    }
    static const char* const kFundIcons[] = {"3ju1hongbao.png", "1ju1hongbao.png", "jinbichang.png",
                                             "jindouchang.png"};
    // show_icon counts from 1 and the table from 0, so icon 3 loads jinbichang.png. The range test
    // both hides the node and guards the table access.
    const int icon = plan.info.show_icon();
    if (auto fund = parentNode->findChildByName<engine::ui::ImageView>("fund_type_icon")) {
        fund->setVisible(icon >= 1 && icon <= 4);
        if (icon >= 1 && icon <= 4)
            fund->loadTexture(kFundIcons[icon - 1], engine::ui::TextureResType::PLIST);
    }
    show("match_signed_icon", core::UserInfo::getInstance().HasSignUp(plan.info.plan_id()));
    // Has to stay last, as it hides marks that the code above may have switched on, and shows the
    // config label even for a numeric prize. Without a customPrize the label keeps the text it
    // had.
    if (review || core::isHostReviewFlag()) {
        show("fund_type_icon", false);
        show("tipActivity", false);
        show("Image_redbag", false);
        if (config) {
            config->setVisible(true);
            if (const auto custom = settingText(settings, "customPrize"); !custom.empty())
                config->setString(custom);
        }
    }
}

// No value means that the count is unknown and changes nothing, whereas 0 is a real count and is
// shown as "已报名 0". The player image is hidden whenever a count is shown.
void mjhall_nodeItem::setSignedCnt(std::optional<double> count) {
    if (!count) return;
    if (auto label = textNamed("T_PrefixSigned"))
        label->setString("已报名 " + std::to_string(static_cast<long long>(*count)));
    if (auto players = parentNode ? parentNode->findChildByName("Image_players") : nullptr)
        players->setVisible(false);
}

void mjhall_nodeItem::setIsSigned(bool flag) {
    if (!parentNode) return;
    // The hall's game tile swaps the picture of its sign-up mark and lights its background; the
    // other layouts only show or hide one icon.
    if (nodeType == kHallGame) {
        if (auto mark = parentNode->findChildByName<engine::ui::ImageView>("Image_BaoMing"))
            mark->loadTexture(flag ? "sb_btn_cctbmyz.png" : "sb_btn_cctbmz.png",
                              engine::ui::TextureResType::PLIST);
        if (auto light = parentNode->findChildByName("Image_bg_light")) light->setVisible(flag);
        return;
    }
    if (auto icon = parentNode->findChildByName("match_signed_icon")) icon->setVisible(flag);
}

// Only 2 and 3 have a picture here; another number leaves the background as it is.
void mjhall_nodeItem::setZombieRoomIcon(int n) {
    if (!Image_bg) return;
    if (n == 2) Image_bg->loadTextureNormal("JsRoom_002.png", engine::ui::TextureResType::PLIST);
    if (n == 3) Image_bg->loadTextureNormal("JsRoom_003.png", engine::ui::TextureResType::PLIST);
}

void mjhall_nodeItem::onEnter() {
    engine::Node::onEnter();
    // The listener is registered with the tile itself as its node, which is what makes the cast
    // below valid.
    listeners_.listen(shared_from_this(), kSignEvent, [](engine::Node& node, engine::EventCustom&) {
        auto& tile = static_cast<mjhall_nodeItem&>(node);
        const json& record = tile.data_->nodeData;
        // Tiles filled from a game record may carry no plan_id and then ignore the event. The test
        // also has to come before the read, because operator[] on a const JSON object requires the
        // key to exist.
        if (record.is_object() && record.contains("plan_id"))
            tile.setIsSigned(
                core::UserInfo::getInstance().HasSignUp(record["plan_id"].get<int64_t>()));
    });
}

void mjhall_nodeItem::onExit() {
    // Only this tile's own listener: other tiles and screens keep theirs.
    listeners_.forget(kSignEvent);
    engine::Node::onExit();
}

}  // namespace hall
