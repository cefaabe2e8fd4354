/*
 * Turns fund ids, web pictures and cell makers into things on screen through static calls. Award
 * requests share one path: ids and counts become checked pairs, and these become a text, an icon
 * and a closure that plays the pop-up later; a record with fund slots is first flattened into the
 * same two lists. One bad entry stops the whole award, so a partly named prize is not shown. Image
 * loads finish in callbacks that may outlive their view, so these hold it weakly. The shared hooks
 * are read when an SMS code is sent and when a task centre has to be made.
 */
#include "core/redBag_UIglobal.h"

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "core/App.h"
#include "core/FundId.h"
#include "core/GlobalAnimation.h"
#include "core/NetSprite.h"
#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/ScrollView.h"

namespace core {
namespace {

// Decides which funds can be awarded: isFundType looks ids up here, and one id without an entry
// makes the whole award come out empty.
const std::map<long long, std::string>& fundNames() {
    static const std::map<long long, std::string> names{
        {8, "话费券"},      {9, "金豆"},        {10, "金币"},     {11, "礼包"},
        {12, "复活卡"},     {21, "Q币"},        {94, "参赛门票"}, {95, "托管卡"},
        {96, "普通记牌器"}, {97, "超级记牌器"}, {98, "复活会员"}, {99, "超级复活卡"},
        {347, "粽子碎片"},  {352, "巧克力"},    {901, "宝箱"},
    };
    return names;
}

// File stems without extension; giftFromPairs adds ".png", and for beans a digit before it. A fund
// that has a name but no entry here, such as 94 or 97, is shown with kGiftIcon.
const std::map<long long, std::string>& awardIcons() {
    static const std::map<long long, std::string> icons{
        {8, "hall_btn_shuijing"}, {9, "jindou"},      {10, "hhall_wupin_coins"},
        {11, "hhall_jllibao"},    {12, "fuhuoquan"},  {95, "tb_tuoguanka"},
        {96, "tb_jipaiqi"},       {347, "tp_zongzi"}, {352, "tp_qiaokeli"},
        {901, "new_baoxiang3"},
    };
    return icons;
}

constexpr const char* kGiftIcon = "hhall_jllibao";

// Irregular file names stand in the map; the list holds the types whose file is "task_icon" plus
// the number, so 501 gives "task_icon501.png". A type in neither, such as 6, gives nothing, and
// getGiftAniInfo then goes on to the funds. A new numbered icon has to be entered in the list
// before it is used.
std::optional<std::string> taskIcon(const Value& boxType) {
    auto type = boxType.toInteger();
    if (!type) return std::nullopt;
    static const std::map<long long, std::string> named{
        {1, "new_baoxiang3.png"},       {2, "task_iconlzddz.png"},
        {3, "task_iconmjqwb.png"},      {4, "task_iconhsz.png"},
        {5, "task_iconjiangshi.png"},   {7, "task_icon7.png"},
        {90001, "task_iconshouji.png"}, {90002, "task_iconshiming.png"},
        {90003, "task_icondibao.png"},  {90004, "task_iconshare.png"},
    };
    static const std::vector<long long> numbered{108,  123,  501,   503,   509,   520,
                                                 600,  608,  618,   710,   711,   889,
                                                 1002, 6005, 10501, 10519, 10555, 11002};
    if (auto it = named.find(*type); it != named.end()) return it->second;
    if (std::find(numbered.begin(), numbered.end(), *type) != numbered.end())
        return "task_icon" + std::to_string(*type) + ".png";
    return std::nullopt;
}

// An award entry whose count has already been read as a number; the id stays a Value, the form
// isFundType takes.
struct Pair {
    Value id;
    double count = 0;
};

// One pair for two numbers, pairs in order for two lists of one length.
std::vector<Pair> pairsOf(const std::vector<Value>& ids, const std::vector<Value>& counts) {
    std::vector<Pair> pairs;
    // Failure is told by an empty list, which giftFromPairs turns into no award.
    if (ids.size() != counts.size()) return pairs;
    for (size_t i = 0; i < ids.size(); ++i) {
        auto count = counts[i].toNumber();
        // An id or count that is no number also discards the pairs gathered so far, so a bad
        // second entry does not leave an award for the first alone.
        if (!ids[i].toNumber() || !count) return {};
        pairs.push_back({ids[i], *count});
    }
    return pairs;
}

// The scene is looked up when the pop-up plays, not when the award info was made, so it appears on
// whatever scene runs by then. Without a running scene nothing happens.
void playAward(const std::string& icon, const std::string& text) {
    auto scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    GlobalAnimation::showGetAwardAni(scene, icon, engine::ui::TextureResType::PLIST, text,
                                     std::string(redBag_UIglobal::kGiftSheet));
}

// Builds the text by appending name, "X", count and a space for each pair: 9 with 120 and 10 with
// 5 give "金豆X120 金币X5 " and, being two funds, the gift icon.
std::optional<redBag_UIglobal::GiftAniInfo> giftFromPairs(const std::vector<Pair>& pairs) {
    if (pairs.empty()) return std::nullopt;
    std::string text;
    std::string icon;
    for (size_t i = 0; i < pairs.size(); ++i) {
        auto name = redBag_UIglobal::isFundType(pairs[i].id);
        if (!name) return std::nullopt;
        // The dereference needs the check above: isFundType returns a name only for an id that
        // toInteger could read.
        const long long id = *pairs[i].id.toInteger();
        double count = pairs[i].count;
        auto base = awardIcons().find(id);
        if (base != awardIcons().end()) {
            icon = base->second;
            // Vouchers are counted in hundredths.
            if (id == kFundBond) count /= 100;
            if (id == kFundBeans) {
                // Bean pictures go up one step per 50 beans: a count below 50 gives 1, 120 gives
                // floor(2.4) = 2 and so 3, and from 250 on the cap of 5 holds the digit at 6.
                const auto bucket = std::min(std::floor(count / 50), 5.0);
                icon += std::to_string(1 + static_cast<int>(bucket));
            }
        }
        text += *name + "X" + formatNumber(count) + " ";
        // From the second pair on, the gift icon replaces whatever the fund's own entry set, so an
        // own icon survives only in an award of one fund.
        if (i > 0 || base == awardIcons().end()) icon = kGiftIcon;
    }
    redBag_UIglobal::GiftAniInfo info;
    info.awardText = text;
    info.iconFile = icon + ".png";
    // The closure keeps its own copies of file and text, so it can still be played after the info
    // it came from is gone.
    info.play = [file = info.iconFile, text] { playAward(file, text); };
    return info;
}

// The used slots of fund1..fund3, read by field name.
bool usedSlots(const google::protobuf::Message& record, std::vector<Value>& ids,
               std::vector<Value>& counts) {
    // Reflection lets one reader serve different record types, provided their fields are named
    // fundN_id and fundN_count.
    const auto* descriptor = record.GetDescriptor();
    const auto* reflection = record.GetReflection();
    auto number = [&](const std::string& name) -> double {
        const auto* field = descriptor->FindFieldByName(name);
        // A missing field reads as 0, which the loop below takes for an unused slot, so a record
        // with fewer than three slots works too. Field types outside the switch, such as strings,
        // count as 0 in the same way.
        if (!field || field->is_repeated()) return 0;
        using FD = google::protobuf::FieldDescriptor;
        switch (field->cpp_type()) {
            case FD::CPPTYPE_INT32:
                return reflection->GetInt32(record, field);
            case FD::CPPTYPE_INT64:
                return static_cast<double>(reflection->GetInt64(record, field));
            case FD::CPPTYPE_UINT32:
                return reflection->GetUInt32(record, field);
            case FD::CPPTYPE_UINT64:
                return static_cast<double>(reflection->GetUInt64(record, field));
            case FD::CPPTYPE_DOUBLE:
                return reflection->GetDouble(record, field);
            case FD::CPPTYPE_FLOAT:
                return reflection->GetFloat(record, field);
            default:
                return 0;
        }
    };
    bool allNamed = true;
    for (int slot = 1; slot <= 3; ++slot) {
        const std::string prefix = "fund" + std::to_string(slot);
        const double id = number(prefix + "_id");
        const double count = number(prefix + "_count");
        // The negated comparison also skips a NaN count, which a plain count <= 0 would let
        // through.
        if (id == 0 || !(count > 0)) continue;
        // An unnamed fund is still added to the lists, so callers must test the return value
        // before using them. A record with no used slot returns true with empty lists.
        if (!redBag_UIglobal::isFundType(id)) allNamed = false;
        ids.emplace_back(id);
        counts.emplace_back(count);
    }
    return allNamed;
}

void fillVertical(engine::ui::ScrollView& view, int count, int perRow, float cellH,
                  const std::function<engine::NodePtr(int)>& maker, engine::Size inner,
                  engine::Vec2 anchor) {
    // Rounds up so that a partly filled last row counts: 7 cells at 3 to a row give (7 + 2) / 3 =
    // 3 rows.
    const int rows = (count + perRow - 1) / perRow;
    const engine::Size own = view.getContentSize();
    float height = own.height;
    // Rows that fill or exceed the view set the inner height themselves, with 10 added for the top
    // margin; the caller's inner size applies only when they are lower than the view.
    if (height <= rows * cellH) {
        height = rows * cellH + 10;
        view.setInnerContainerSize({own.width, height});
    } else {
        view.setInnerContainerSize(inner);
    }
    int number = 0;
    for (int row = 1; row <= rows; ++row) {
        for (int slot = 0; slot < perRow && number < count; ++slot) {
            ++number;
            engine::NodePtr cell = maker ? maker(number) : nullptr;
            // A maker that returns null leaves a gap: the number is used up and the following
            // cells keep their places.
            if (!cell) continue;
            // Rows are laid from the top down. With 3 rows of 100, height 310 and anchor 0.5, row
            // 1 sits at 310 - 50 - 10 = 250 and row 3 at 50, so its lower edge meets 0. Columns
            // share the view's width evenly, so no cell width is needed.
            cell->setPosition((slot + anchor.x) * own.width / perRow,
                              height - (row - anchor.y) * cellH - 10);
            view.addChild(cell);
        }
    }
    view.jumpToTop();
}

// The sideways counterpart of fillVertical: cells fill one column before the next begins, and the
// inner width grows with the columns, without an extra margin.
void fillHorizontal(engine::ui::ScrollView& view, int count, int perColumn, float cellW,
                    const std::function<engine::NodePtr(int)>& maker, engine::Size inner,
                    engine::Vec2 anchor) {
    const int columns = (count + perColumn - 1) / perColumn;
    const engine::Size own = view.getContentSize();
    float width = own.width;
    if (width <= columns * cellW) {
        width = columns * cellW;
        view.setInnerContainerSize({width, own.height});
    } else {
        view.setInnerContainerSize(inner);
    }
    int number = 0;
    for (int column = 1; column <= columns; ++column) {
        for (int slot = 0; slot < perColumn && number < count; ++slot) {
            ++number;
            engine::NodePtr cell = maker ? maker(number) : nullptr;
            if (!cell) continue;
            // With cells 200 wide and anchor 0.5, column 1 is centred at 100 and column 2 at 300.
            // Slot 0 gets the smallest y, and the slots divide the view's height evenly.
            cell->setPosition((column - anchor.x) * cellW,
                              (slot + anchor.y) * own.height / perColumn);
            view.addChild(cell);
        }
    }
    view.jumpToLeft();
}

}  // namespace

redBag_UIglobal::Hooks& redBag_UIglobal::hooks() {
    return App::get().lazy<redBag_UIglobal>().hooks_;
}

void redBag_UIglobal::createGlobal(App& app) { app.lazy<redBag_UIglobal>(); }

void redBag_UIglobal::bindRedPoint(const engine::NodePtr& node, RedPoint::Predicate predicate,
                                   bool pulse) {
    RedPoint::bind(node, std::move(predicate), pulse);
}

void redBag_UIglobal::sendMsgCode(const std::string& phone,
                                  const std::shared_ptr<engine::ui::Widget>& sendButton,
                                  const engine::NodePtr& idleHint,
                                  const std::shared_ptr<engine::ui::Text>& countdownText) {
    // The transport hook is read at each send, so a hook set later takes effect from the next code
    // on.
    SmsCodeSender::send(phone, sendButton, idleHint, countdownText, hooks().sendWebApi);
}

std::optional<std::string> redBag_UIglobal::isFundType(const Value& fundId) {
    auto id = fundId.toInteger();
    if (!id) return std::nullopt;
    auto it = fundNames().find(*id);
    if (it == fundNames().end()) return std::nullopt;
    return it->second;
}

std::optional<redBag_UIglobal::GiftAniInfo> redBag_UIglobal::getGiftAniInfo(const Value& fundId,
                                                                            const Value& count,
                                                                            const Value& boxType) {
    return getGiftAniInfo(std::vector<Value>{fundId}, std::vector<Value>{count}, boxType);
}

std::optional<redBag_UIglobal::GiftAniInfo> redBag_UIglobal::getGiftAniInfo(
    const std::vector<Value>& fundIds, const std::vector<Value>& counts, const Value& boxType) {
    if (!boxType.isNil()) {
        // A known box icon wins before the funds are looked at, so unnamed or mismatched funds do
        // not matter then. The result has no player and no text, so callers must test both before
        // use.
        if (auto icon = taskIcon(boxType)) return GiftAniInfo{{}, std::nullopt, *icon};
    }
    return giftFromPairs(pairsOf(fundIds, counts));
}

std::optional<redBag_UIglobal::GiftAniInfo> redBag_UIglobal::getAniByFundItem(
    const google::protobuf::Message& record) {
    std::vector<Value> ids, counts;
    if (!usedSlots(record, ids, counts)) return std::nullopt;
    // A record without used slots passes the check above but ends here with empty lists, which
    // give no award.
    return getGiftAniInfo(ids, counts);
}

// The unnamed bool only selects this overload; its value is not read.
bool redBag_UIglobal::getAniByFundItem(const google::protobuf::Message& record, bool) {
    std::vector<Value> ids, counts;
    return usedSlots(record, ids, counts);
}

bool redBag_UIglobal::loadImgByURL(const engine::NodePtr& view, const std::string& url,
                                   std::function<void()> done) {
    auto image = std::dynamic_pointer_cast<engine::ui::ImageView>(view);
    if (!image || url.empty()) return false;
    // The callbacks hold the view weakly because the screen may close while the picture is
    // loading; a strong pointer would keep the view alive until the reply.
    std::weak_ptr<engine::ui::ImageView> weak = image;
    const engine::Size size = image->getContentSize();
    auto onFile = [weak, url, done = std::move(done)](const std::string&, int) {
        engine::Director::getInstance().getScheduler().schedule(
            [weak, url, done](float) {
                auto target = weak.lock();
                // If the view is gone, done is not called either, so callers must not rely on it
                // for cleanup.
                if (!target) return;
                const std::string file = NetSprite::fileNameOf(url);
                // A reply that was no image left no file: the view keeps its picture.
                if (engine::FileUtils::getInstance().isFileExist(file)) target->loadTexture(file);
                // Runs whether or not a picture was loaded, so it means that the attempt is over,
                // not that it succeeded.
                if (done) done();
            },
            0.1, 0);
    };
    // As a child of the image view, the fetcher belongs to the view's node tree. The picture size
    // is the view's content size at the time of this call.
    image->addChild(NetSprite::create(url, std::move(onFile), size.width, size.height, true));
    return true;
}

void redBag_UIglobal::updateScrollView(const std::shared_ptr<engine::ui::ScrollView>& view,
                                       int count, int perRow, float cellWidth, float cellHeight,
                                       const std::function<engine::NodePtr(int)>& maker,
                                       std::optional<float> innerWidth,
                                       std::optional<float> innerHeight,
                                       std::optional<engine::Vec2> anchor, bool horizontal) {
    if (!view) return;
    view->setVisible(true);
    view->removeAllChildren();
    view->setScrollBarEnabled(false);
    // No slot to a row leaves nothing to place.
    if (perRow <= 0) return;
    // The anchor is the point inside each grid cell where the made node is placed; the default is
    // the centre.
    const engine::Vec2 at = anchor.value_or(engine::Vec2(0.5f, 0.5f));
    if (horizontal) {
        fillHorizontal(*view, count, perRow, cellWidth, maker,
                       {innerWidth.value_or(850), innerHeight.value_or(350)}, at);
    } else {
        fillVertical(*view, count, perRow, cellHeight, maker,
                     {innerWidth.value_or(667), innerHeight.value_or(442)}, at);
    }
}

int redBag_UIglobal::clientOsCode() {
    const Globals& g = App::get().globals();
    if (g.isWindows()) return 1;
    if (g.isAndroid()) return 4;
    if (g.isIOS()) return 10;
    return 0;
}

void redBag_UIglobal::ShowTaskView(const engine::NodePtr& parent, TaskJumpCallback callback) {
    engine::NodePtr target = parent;
    if (!target) target = engine::Director::getInstance().getRunningScene();
    if (!target) return;
    // The lookup by name keeps a parent from getting a second task centre. One that is already
    // there keeps the callback it was made with, and the new one is not used.
    engine::NodePtr centre = target->getChildByName(kTaskCentreName);
    if (!centre) {
        const auto& create = hooks().createTaskCentre;
        if (!create) {
            engine::logLine("ShowTaskView: no task centre in this client");
            return;
        }
        centre = create(std::move(callback));
        if (!centre) return;
        target->addChild(centre, kTaskCentreZOrder, kTaskCentreName);
    }
    // A hook may return a node that does not implement TaskCentre; it is still added, but no task
    // list is requested.
    if (auto* tasks = dynamic_cast<TaskCentre*>(centre.get())) tasks->show(1, clientOsCode(), 2);
}

}  // namespace core
