// Replies of command kind HallClient: the hall's game list, and the groups,
// lists, plans, details and start points that fill the plan cache of
// UserInfo by page.
#include <algorithm>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <unordered_set>
#include <vector>

#include "core/GameCmdDefine.h"
#include "core/GlobalFunChannel.h"
#include "core/UserInfoRecords.h"
#include "core/olvconfig.h"
#include "engine/FileUtils.h"
#include "engine/Log.h"
#include "hall/GameListBuilder.h"
#include "hall/PlanSimpleHead.h"
#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"
#include "hall/PropertyList.h"
#include "hallclient.pb.h"

namespace hall {
namespace {

using namespace kit;
namespace HC = core::cmd::CMDID_HallClient;
using nlohmann::json;
using Nodes = std::vector<core::PlanNode>;

// Entry i of a column of the plan replies; a short column reads 0.
template <class Column>
auto at(const Column& column, int i) -> std::decay_t<decltype(column.Get(0))> {
    return i < column.size() ? column.Get(i) : std::decay_t<decltype(column.Get(0))>{};
}

// Entry i of a column of strings; a short column reads "".
const std::string& textAt(const google::protobuf::RepeatedPtrField<std::string>& column, int i) {
    static const std::string kNone;
    return i < column.size() ? column.Get(i) : kNone;
}

bool refreshedType(int32_t planType) { return planType == 2 || planType == 3; }
bool refreshedType(const bs::hallclient::PlanSimpleInfo& info) {
    return refreshedType(info.plan_type());
}

// The plans a page's list (when there is one) has nodes of, found in one
// pass so that each plan of a reply costs the same however long the list.
std::unordered_set<int64_t> plansOf(const Nodes* list) {
    std::unordered_set<int64_t> plans;
    if (list == nullptr) return plans;
    plans.reserve(list->size());
    for (const core::PlanNode& node : *list) plans.insert(node.info.plan_id());
    return plans;
}

// The positions of the nodes by plan order, highest first, equal orders in
// the order they came: the nodes themselves stay where they are.
std::vector<size_t> byOrder(const Nodes& nodes) {
    std::vector<size_t> order(nodes.size());
    std::iota(order.begin(), order.end(), size_t{0});
    std::stable_sort(order.begin(), order.end(), [&nodes](size_t a, size_t b) {
        return nodes[a].plan_order > nodes[b].plan_order;
    });
    return order;
}

// ---- game list (sub 20) ----

void showDefaultGameList(PlazaView& view) {
    PlazaView::moduleState().usingDefaultGameList = true;
    const std::string text =
        engine::FileUtils::getInstance().getStringFromFile(PlazaView::kDefaultGameList);
    const std::optional<json> list = PropertyList::parse(text);
    json gamekinds = json::array();
    if (list && list->is_object() && list->contains("gamekinds"))
        gamekinds = (*list)["gamekinds"];
    else
        engine::logLine("default game list: %s unreadable", PlazaView::kDefaultGameList);
    PlazaScreen& hall = *view.newPlazaView();
    hall.refreshGameScrollView(hall.getDefaultData(gamekinds), std::nullopt);
}

void onPageData(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::hallclient::GetPageDataRsp>(data);
    if (reply.page_id_list().empty()) {
        showDefaultGameList(view);
        return;
    }
    std::vector<bs::hallclient::PageItem> pages(reply.page_id_list().begin(),
                                                reply.page_id_list().end());
    std::stable_sort(pages.begin(), pages.end(),
                     [](const auto& a, const auto& b) { return a.sort_id() < b.sort_id(); });
    json records = json::array();
    for (const auto& page : pages) {
        json record = GameListBuilder::makeRecord(page);
        GameListBuilder::applyVisibility(record);
        user().setGameWebConfigByPageId(page.page_id(), record);
        records.push_back(std::move(record));
    }
    PlazaScreen& hall = *view.newPlazaView();
    hall.refreshGameScrollView(GameListBuilder::makeTiles(records), records);
}

// ---- plans of a page (sub 22) ----

// A node made from a plan summary's bytes, at the end of nodes: made in
// place, as a plan's summary is the bulk of a node.
core::PlanNode& addNode(Nodes& nodes, const std::string& simpleInfo, int64_t shows, int64_t order,
                        int64_t page, int64_t group, int64_t list) {
    core::PlanNode& node = nodes.emplace_back();
    core::protoTrans::parseInto(node.info, simpleInfo);
    node.cur_online_nums = shows;
    node.plan_order = order;
    node.page_id = page;
    node.group_id = group;
    node.list_id = list;
    return node;
}

// The plan's detail as the page's reply gives it, written over the kept one
// (whose texts keep their buffers: the page is asked for again and again).
void keepPageDetail(const PlanSimpleHead& info, const std::string& title,
                    const std::string& simpleInfo) {
    bs::hallclient::GetMatchDetailRsp& detail = user().resetMatchDetail(info.plan_id);
    detail.set_plan_id(info.plan_id);
    detail.set_detail_titlematch(title);
    detail.set_app_id(info.app_id);
    detail.set_buff_simple_info(simpleInfo);
}

// The nodes join the page's list highest order first; a plan listed already
// keeps its node.
void addToPage(PlazaView& view, int64_t page, Nodes& nodes, int64_t total) {
    const core::UserInfoKey key(page);
    core::UserInfo& ui = user();
    Nodes ordered;
    ordered.reserve(nodes.size());
    for (size_t i : byOrder(nodes)) ordered.push_back(std::move(nodes[i]));
    ui.addAllDataByPageId(key, std::move(ordered));
    PlazaScreen& hall = *view.newPlazaView();
    hall.refreshOnlineNums(page, total);
}

void listPagePlans(PlazaView& view, const bs::hallclient::GetAllPageToPlanRsp& reply) {
    const int64_t page = reply.page_id();
    const int count = reply.simple_infos_size();
    // A plan the page lists already keeps its node (addToPage would drop a
    // new one): only the plans new to the page get a node.
    const std::unordered_set<int64_t> listed =
        plansOf(page != 0 ? user().getDataByPageId(page) : nullptr);
    Nodes nodes;
    std::vector<int64_t> refresh;
    int64_t total = 0;
    // A plan the page lists already needs only its id, game and type, read
    // off its summary's bytes. A new plan's summary (or one not read so) is
    // parsed into this one message, its texts reusing their room; the new
    // plan's node takes it over.
    bs::hallclient::PlanSimpleInfo info;
    for (int i = 0; i < count; ++i) {
        std::optional<PlanSimpleHead> head = readPlanSimpleHead(reply.simple_infos(i));
        const bool isListed = head && listed.count(head->plan_id) > 0;
        if (!isListed) {
            core::protoTrans::parseInto(info, reply.simple_infos(i));
            head = PlanSimpleHead::of(info);
        }
        const int64_t plan = head->plan_id;
        const int64_t shows = at(reply.plan_show_nums(), i);
        total += shows;
        if (refreshedType(head->plan_type)) {
            refresh.push_back(plan);
            view.rememberSpecialPlan(plan);
        }
        keepPageDetail(*head, textAt(reply.detail_titlematch(), i), reply.simple_infos(i));
        if (isListed) continue;
        if (nodes.empty()) nodes.reserve(static_cast<size_t>(count - i));
        core::PlanNode& node = nodes.emplace_back();
        node.info.Swap(&info);
        node.cur_online_nums = shows;
        node.plan_order = at(reply.plan_orders(), i);
        node.page_id = page;
        node.group_id = at(reply.group_id(), i);
        node.list_id = at(reply.list_id(), i);
    }
    if (!refresh.empty()) builders().sendDisplayPlanUpdateReq(refresh);
    if (page == 0) return;
    addToPage(view, page, nodes, total);
    PlazaScreen& hall = *view.newPlazaView();
    if (numberIs(globals().Global_Use_MosaPlaza, 1)) hall.jumpToGameByPageId(page);
    hall.setQuickStartGameName();
}

// The hall asks for a page's plans whenever the page is shown: the reply is
// read into the kept one.
void onPageToPlan(PlazaView& view, const std::string& data) {
    view.keptPagePlans().read(data, [&view](const bs::hallclient::GetAllPageToPlanRsp& reply) {
        listPagePlans(view, reply);
    });
}

// ---- plans of a list (sub 8) ----

void onPlansOfList(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::hallclient::AllPlanRsp>(data);
    Nodes nodes;
    nodes.reserve(static_cast<size_t>(reply.simple_infos_size()));
    std::vector<int64_t> refresh;
    int64_t total = 0;
    int64_t gameKind = reply.game_kind();
    for (int i = 0; i < reply.simple_infos_size(); ++i) {
        const core::PlanNode& node =
            addNode(nodes, reply.simple_infos(i), at(reply.plan_show_nums(), i),
                    at(reply.plan_orders(), i), reply.page_id(), reply.group_id(), reply.list_id());
        const int64_t plan = node.info.plan_id();
        total += node.cur_online_nums;
        if (refreshedType(node.info)) {
            refresh.push_back(plan);
            view.rememberSpecialPlan(plan);
        }
        if (gameKind == 0) gameKind = node.info.game_kind();
        if (!user().getMatchDetail(plan)) hub().onSend_getMatchDetail(plan);
    }
    if (!refresh.empty()) builders().sendDisplayPlanUpdateReq(refresh);
    PlazaScreen& hall = *view.newPlazaView();
    if (reply.list_id() == 1) {
        // The quick-start list of the game kind.
        std::stable_sort(nodes.begin(), nodes.end(), [](const auto& a, const auto& b) {
            return a.info.quick_start() > b.info.quick_start();
        });
        user().saveQuickList(gameKind, std::move(nodes));
        hall.refreshOnlineNumsByGameKind(gameKind, total);
    } else if (reply.page_id() != 0) {
        addToPage(view, reply.page_id(), nodes, total);
    }
}

// ---- start points, details, sign-ups, flags ----

void onStartPoints(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::hallclient::PlanAllStartPoint>(data);
    const int64_t plan = reply.plan_id();
    for (const std::string& bytes : reply.start_points()) {
        const auto point = parse<bs::hallclient::startPointItem>(bytes);
        user().saveStartPoint(plan, point);
        raise("Match_State_Change");
        view.newPlazaView()->updateMatchItemInfo(plan, point);
        view.updateMatchSignedCnt(plan, point);
    }
}

void onMatchDetail(PlazaView& view, const std::string& data) {
    auto reply = parse<bs::hallclient::GetMatchDetailRsp>(data);
    const int64_t plan = reply.plan_id();
    user().setMatchDetail(plan, std::move(reply));
    PlazaScreen& hall = *view.newPlazaView();
    // The cheap test first: the review state reads the store.
    if (user().getQuickList(core::olvconfig::get().SHEN_HE_GAME) && core::isAnyReview())
        hall.refreshDDZRoomsWhenInReview();
}

void onMyMatchData(PlazaView&, const std::string& data) {
    const auto reply = parse<bs::hallclient::MyMatchDataRsp>(data);
    for (const auto& item : reply.signed_items()) user().addSignInfo(item.plan_id());
}

void onShowFlag(PlazaView& view, const std::string& data) {
    const auto reply = parse<bs::hallclient::ShowFlagNotify>(data);
    PlazaScreen& hall = *view.newPlazaView();
    hall.customShowRooms(reply.notes());
}

const ReplyTable& rows() {
    static const ReplyTable table = {
        {HC::IDGetPageDataRsp, {onPageData, false}},
        {HC::IDGetAllPageToPlanRsp, {onPageToPlan, false}},
        {HC::IDAllGroupRsp,
         {[](PlazaView& view, const std::string& d) { view.saveGroupData(d); }, false}},
        {HC::IDAllListRsp,
         {[](PlazaView& view, const std::string& d) { view.saveListData(d); }, false}},
        {HC::IDAllPlanRsp, {onPlansOfList, false}},
        {HC::IDPlanAllStartPoint, {onStartPoints, false}},
        {HC::IDGetMatchDetailRsp, {onMatchDetail, false}},
        {HC::IDMyMatchDataRsp, {onMyMatchData, false}},
        {HC::IDShowFlagNotify, {onShowFlag, false}},
    };
    return table;
}

}  // namespace

void PlazaView::onHallData(int, int, int, int subid, const std::string& data) {
    kit::dispatch(rows(), *this, subid, data);
}

}  // namespace hall
