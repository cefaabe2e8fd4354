// The rules of the user state over its match data: the hall's stores of
// match details, sign-ups, start points, quick-start lists and plan nodes,
// the entry check and entry ranges, quick start, sign-up texts and game names.
#include <algorithm>
#include <map>
#include <unordered_set>

#include "core/UserInfo.h"

namespace core {
namespace {

// Looks up without inserting, which operator[] would do. A const map gives a pointer to const, and
// the pointer is good only while the entry stays in the map.
template <class Map>
auto* findIn(Map& map, const UserInfoKey& key) {
    auto it = map.find(key.text());
    return it == map.end() ? nullptr : &it->second;
}

// The entry range of a plan's configuration.
PersonalData rangeOf(const UserInfoMatchConfig& config) {
    PersonalData data;
    data.canEnterValue = config.roundedMinimum();
    data.moneyType = config.number(UserInfoMatchConfig::kCurrency);
    // Kept raw, so that a missing maximum and a 0 stay distinct: pickQuickStart replaces only the
    // missing one.
    data.canEnterMaxValue = config.number(UserInfoMatchConfig::kMaximum);
    return data;
}

// Highest quick_start first; the stable sort leaves plans of equal value in the order they had.
void sortByQuickStart(std::vector<PlanNode>& list) {
    std::stable_sort(list.begin(), list.end(), [](const PlanNode& a, const PlanNode& b) {
        return a.info.quick_start() > b.info.quick_start();
    });
}

// Quick-start pages by the gold coins held.
constexpr int kBeginnerPage = 3;
constexpr int kMiddlePage = 701;
constexpr int kRichPage = 709;
constexpr int64_t kMiddleGold = 150000;
constexpr int64_t kRichGold = 1000000;
// Below this much gold the beginner page offers its cheapest room first.
constexpr int64_t kBeginnerGold = 4000;

// The two texts of one result code; getreturn_code picks between them.
struct JoinText {
    const char* signUp;
    const char* withdraw;
};

const std::map<int, JoinText>& joinTexts() {
    static const std::map<int, JoinText> texts{
        {0, {"报名成功", "退赛成功"}},
        {1, {"您已经报过名了", "您已经报过名了"}},
        {2, {"报名条件不够", "条件不够"}},
        {3, {"您的报名费用不够", "您的退赛费用不够"}},
        {4, {"本赛场已经暂停报名", "本赛场已经暂停"}},
        {5, {"系统正在维护中", "系统正在维护中"}},
        {6, {"赛场报名人数已满", "赛场退赛人数已满"}},
        {7, {"请勿重复提交", "您正在退赛中，请勿重复提交！"}},
        {10, {"比赛正在进行，报名失败！", "比赛正在进行，退赛失败！"}},
        {11, {"比赛已经结束，报名失败！", "比赛已经结束，退赛失败！"}},
        {12, {"系统繁忙，报名失败！", "系统繁忙，退赛失败！"}},
        {13, {"您的金币被锁，报名失败！", "您的金币被锁，退赛失败！"}},
        {14, {"该比赛特定的ip才能进入报名！", "该比赛特定的ip才能进入退赛！"}},
        {15, {"", ""}},
        {16, {"会员等级不够，报名失败！", "会员等级不够，退赛失败！"}},
        {1000, {"其他原因导致报名失败", "其他原因导致退赛失败"}},
    };
    return texts;
}

// Keyed by the text of the id, to match UserInfoKey::text(). Several ids may share a name, as 502
// and 523 do, so a name does not lead back to one id.
const std::map<std::string, std::string>& gameNames() {
    static const std::map<std::string, std::string> names{
        {"518", "斗地主 经典"},    {"502", "斗地主 癞子"},   {"523", "斗地主 癞子"},
        {"501", "斗地主 趣味"},    {"505", "斗地主 不洗牌"}, {"519", "斗地主 二斗赛"},
        {"726", "Molvern"},        {"516", "快乐打地鼠"},    {"729", "火拼二人双扣"},
        {"1002", "二人麻将 经典"}, {"733", "二人麻将 闪电"}, {"732", "二人麻将 极速"},
        {"722", "二人麻将 趣味"},  {"10108", "双扣 二斗赛"},
    };
    return names;
}

}  // namespace

// ---- stores ----

void UserInfo::setMatchDetail(const UserInfoKey& plan,
                              const bs::hallclient::GetMatchDetailRsp& detail) {
    // entryRangesOf trusts its kept ranges only while this counter is unchanged. A write to the
    // details that did not raise it would leave quick start working with old ranges.
    ++planDataWrites_;
    matchDetaillist[plan.text()] = detail;
}

void UserInfo::setMatchDetail(const UserInfoKey& plan, bs::hallclient::GetMatchDetailRsp&& detail) {
    ++planDataWrites_;
    matchDetaillist[plan.text()] = std::move(detail);
}

bs::hallclient::GetMatchDetailRsp& UserInfo::resetMatchDetail(const UserInfoKey& plan) {
    // The caller writes the detail at once, before anybody reads it.
    ++planDataWrites_;
    // Creates the entry when the plan has none, and otherwise reuses the stored message. The
    // counter has already risen at this point, so ranges computed between this call and the
    // caller's writing would be kept as current although the detail changed afterwards.
    bs::hallclient::GetMatchDetailRsp& detail = matchDetaillist[plan.text()];
    detail.Clear();
    return detail;
}

const bs::hallclient::GetMatchDetailRsp* UserInfo::getMatchDetail(const UserInfoKey& plan) const {
    return findIn(matchDetaillist, plan);
}

void UserInfo::setMatchID(const UserInfoKey& plan, int64_t match) {
    plan_matchid[plan.text()] = match;
}

void UserInfo::removeMatchID(const UserInfoKey& plan) { plan_matchid.erase(plan.text()); }

// The reverse of getmatchidbyplanid, done by scanning the plans and comparing ids as texts. A plan
// key that is no integer is passed over and the search goes on; -1 means no plan was found.
int64_t UserInfo::getplanidbymatchid(const UserInfoKey& match) const {
    for (const auto& [plan, id] : plan_matchid) {
        if (UserInfoKey(id) != match) continue;
        if (auto number = Value(plan).toInteger()) return *number;
    }
    return -1;
}

int64_t UserInfo::getmatchidbyplanid(const UserInfoKey& plan) const {
    const int64_t* match = findIn(plan_matchid, plan);
    return match ? *match : -1;
}

void UserInfo::addSignInfo(const UserInfoKey& plan) {
    // The check keeps a plan from being listed twice when a sign-up is reported again.
    if (!HasSignUp(plan)) sign_list.push_back(plan.text());
}

void UserInfo::removeSignInfo(const UserInfoKey& plan) { std::erase(sign_list, plan.text()); }

bool UserInfo::HasSignUp(const UserInfoKey& plan) const {
    return std::find(sign_list.begin(), sign_list.end(), plan.text()) != sign_list.end();
}

void UserInfo::saveStartPoint(const UserInfoKey& plan, bs::hallclient::startPointItem point) {
    startpoint_list[plan.text()] = std::move(point);
}

const bs::hallclient::startPointItem* UserInfo::getStartPoint(const UserInfoKey& plan) const {
    return findIn(startpoint_list, plan);
}

void UserInfo::saveQuickList(const UserInfoKey& kind, std::vector<PlanNode> list) {
    quicklist[kind.text()] = std::move(list);
}

std::vector<PlanNode>* UserInfo::getQuickList(const UserInfoKey& kind) {
    return findIn(quicklist, kind);
}

// Sorts the stored list itself, so later readers of getQuickList see the new order too. The result
// points into that list and must not be used after saveQuickList replaces it or another sort moves
// its nodes.
const PlanNode* UserInfo::getQuickMatchMaxValue(const UserInfoKey& kind) {
    std::vector<PlanNode>* list = getQuickList(kind);
    if (!list || list->empty()) return nullptr;
    sortByQuickStart(*list);
    return &list->front();
}

namespace {

// The page's list when it does not list the node's plan yet.
std::vector<PlanNode>* listWithout(std::map<std::string, std::vector<PlanNode>>& pages,
                                   const UserInfoKey& page, const PlanNode& node) {
    // operator[] creates an empty list for a page not seen before, so getDataByPageId finds the
    // page from then on.
    std::vector<PlanNode>& list = pages[page.text()];
    const bool listed = std::any_of(list.begin(), list.end(), [&](const PlanNode& n) {
        return n.info.plan_id() == node.info.plan_id();
    });
    return listed ? nullptr : &list;
}

}  // namespace

void UserInfo::addDataByPageId(const UserInfoKey& page, const PlanNode& node) {
    // Raised even if the plan turns out to be listed already; that costs one recomputation of the
    // ranges and nothing else.
    ++planDataWrites_;
    if (auto* list = listWithout(dataByPageId, page, node)) list->push_back(node);
}

void UserInfo::addDataByPageId(const UserInfoKey& page, PlanNode&& node) {
    ++planDataWrites_;
    // The node is only read by the check and moved afterwards, so a node that is refused stays
    // intact for the caller.
    if (auto* list = listWithout(dataByPageId, page, node)) list->push_back(std::move(node));
}

void UserInfo::addAllDataByPageId(const UserInfoKey& page, std::vector<PlanNode>&& nodes) {
    // Taken before the test for an empty reply, so that a page with no plans is still stored and
    // getDataByPageId gives an empty list for it, not null.
    std::vector<PlanNode>& list = dataByPageId[page.text()];
    // A list asked for again brings no plan new to it, most often.
    if (nodes.empty()) return;
    ++planDataWrites_;
    std::unordered_set<int64_t> listed;
    listed.reserve(list.size() + nodes.size());
    for (const PlanNode& n : list) listed.insert(n.info.plan_id());
    list.reserve(list.size() + nodes.size());
    for (PlanNode& n : nodes) {
        // insert reports false for a plan that is already known, whether from the page or from
        // earlier in nodes. With 5 and 7 listed, nodes 7, 8, 8 add a single 8.
        if (listed.insert(n.info.plan_id()).second) list.push_back(std::move(n));
    }
}

// Replaces the page's list as a whole and, unlike the add methods, does not drop repeated plans.
void UserInfo::saveDataByPageId(const UserInfoKey& page, std::vector<PlanNode> list) {
    ++planDataWrites_;
    dataByPageId[page.text()] = std::move(list);
}

std::vector<PlanNode>* UserInfo::getDataByPageId(const UserInfoKey& page) {
    return findIn(dataByPageId, page);
}

void UserInfo::setGameWebConfigByPageId(const UserInfoKey& page, nlohmann::json config) {
    gameWebConfigByPageId[page.text()] = std::move(config);
}

const nlohmann::json* UserInfo::getGameWebConfigByPageId(const UserInfoKey& page) const {
    return findIn(gameWebConfigByPageId, page);
}

// ---- entry check and entry range ----

std::optional<std::string> UserInfo::getMatchConfigById(int itemId) const {
    if (!curmatchDetail) return std::nullopt;
    return UserInfoMatchConfig::ofDetail(*curmatchDetail).value(itemId);
}

// Gives -1 for too little, 1 for too much and 0 for entry allowed. With a minimum of 1000 and a
// maximum of 5000, a balance of 1000 gives -1, 1001 and 5000 give 0, and 5001 gives 1.
int UserInfo::checkPlayerReady(int fundId, std::optional<double> balance) const {
    UserInfoMatchConfig config =
        curmatchDetail ? UserInfoMatchConfig::ofDetail(*curmatchDetail) : UserInfoMatchConfig();
    // Only beans and coins have a held balance to fall back on. For another fund without a given
    // balance nothing can be compared, and the result is 0.
    if (!balance) {
        if (fundId == UserInfoMatchConfig::kFundBeans)
            balance = static_cast<double>(redBag_diamond);
        if (fundId == UserInfoMatchConfig::kFundCoins) balance = static_cast<double>(redBag_coin);
    }
    auto min = config.minimum();
    // A minimum that is missing, 0 or negative sets no entry limit at all.
    if (!min || *min <= 0 || !balance) return 0;
    if (*balance <= *min) return -1;
    // A maximum that is missing, 0 or negative sets no upper limit.
    auto max = config.number(UserInfoMatchConfig::kMaximum);
    if (max && *max > 0 && *balance > *max) return 1;
    return 0;
}

PersonalData UserInfo::createPersonalData(const PlanNode& node) const {
    const int64_t plan = node.info.plan_id();
    const auto* detail = getMatchDetail(plan);
    if (!detail) {
        // Asks for the missing detail, if a sender is set, and answers meanwhile with an open
        // range: entry from 0, no currency and no maximum. This range is not kept in entryRanges_,
        // so the next call looks for the detail again.
        if (onSend_getMatchDetail) onSend_getMatchDetail(plan);
        return rangeOf(UserInfoMatchConfig());
    }
    // Kept by the bytes it was read from: a detail written again in any way
    // with other bytes is read again.
    auto [kept, added] = entryRanges_.try_emplace(plan);
    // Comparing the raw bytes avoids parsing the plan on each call; a new entry is always parsed,
    // since its empty bytes could equal those of the detail.
    if (added || kept->second.titleMatch != detail->detail_titlematch()) {
        kept->second.range = rangeOf(UserInfoMatchConfig::ofDetail(*detail));
        kept->second.titleMatch = detail->detail_titlematch();
    }
    return kept->second.range;
}

// ---- quick start ----

std::optional<QuickStartChoice> UserInfo::quickStartPlanid(const UserInfoKey& page) {
    PersonalData range;
    double max = 0;
    const PlanNode* node = pickQuickStart(page, range, max);
    if (!node) return std::nullopt;
    // Copies the node, so the choice outlives changes to the page's list; quickStartPlan gives a
    // pointer into the list instead.
    return QuickStartChoice{range.canEnterValue, range.moneyType, max, *node};
}

const PlanNode* UserInfo::quickStartPlan(const UserInfoKey& page) {
    PersonalData range;
    double max = 0;
    return pickQuickStart(page, range, max);
}

// Finds the best plan in one pass without reordering the page. With 5000 gold and entries of 1000,
// 3000 and 6000 it picks 3000; on the beginner page with 3500 gold it would pick 1000. When
// nothing fits it returns null and leaves bestRange and bestMax as they were.
const PlanNode* UserInfo::pickQuickStart(const UserInfoKey& page, PersonalData& bestRange,
                                         double& bestMax) {
    const std::vector<PlanNode>* nodes = getDataByPageId(page);
    if (!nodes) return nullptr;
    // Runs parallel to nodes: ranges[i] belongs to the plan at index i.
    const std::vector<PersonalData>& ranges = entryRangesOf(*nodes);
    // The gold coins decide in every plan, whatever its currency.
    const double gold = static_cast<double>(redBag_coin);
    const bool cheapestFirst = page == UserInfoKey(kBeginnerPage) && redBag_coin < kBeginnerGold;
    // The first of the plans the gold enters with the highest entry (the
    // lowest for a beginner), as a stable sort of them would put first.
    const PlanNode* best = nullptr;
    for (size_t i = 0; i < nodes->size(); ++i) {
        const PersonalData& range = ranges[i];
        // Without item 10011 quick start sets no practical limit; a 0 is a 0.
        const double max = range.canEnterMaxValue.value_or(99999999);
        // Both ends belong to the range, so gold equal to the rounded minimum or to the maximum
        // still fits.
        if (!(range.canEnterValue <= gold && gold <= max)) continue;
        // The strict comparison keeps the earlier plan when two have the same entry value.
        const bool better =
            !best || (cheapestFirst ? range.canEnterValue < bestRange.canEnterValue
                                    : range.canEnterValue > bestRange.canEnterValue);
        if (!better) continue;
        best = &(*nodes)[i];
        bestRange = range;
        bestMax = max;
    }
    return best;
}

// Keeps the ranges of a page between calls, found by the address of its list. The returned
// reference is into that store, and the next recomputation for the same list overwrites its
// contents.
const std::vector<PersonalData>& UserInfo::entryRangesOf(const std::vector<PlanNode>& nodes) const {
    PageRanges& kept = pageRanges_[&nodes];
    // The address alone does not prove that the list still holds the same plans in the same order,
    // so the ids are compared one by one.
    const bool samePlans =
        kept.plans.size() == nodes.size() &&
        std::equal(kept.plans.begin(), kept.plans.end(), nodes.begin(),
                   [](int64_t plan, const PlanNode& node) { return plan == node.info.plan_id(); });
    if (kept.complete && kept.writes == planDataWrites_ && samePlans) return kept.ranges;
    kept.plans.clear();
    kept.ranges.clear();
    kept.complete = true;
    for (const PlanNode& node : nodes) {
        const int64_t plan = node.info.plan_id();
        // One missing detail marks the whole result as incomplete. The next call then computes
        // again, and createPersonalData asks again for what is still missing.
        if (!getMatchDetail(plan)) kept.complete = false;
        kept.plans.push_back(plan);
        kept.ranges.push_back(createPersonalData(node));
    }
    kept.writes = planDataWrites_;
    return kept.ranges;
}

// The lower bound belongs to the richer page: 149999 gives 3, 150000 gives 701 and 1000000 gives
// 709. Negative gold gives no page.
std::optional<int> UserInfo::getQuickStartPageId() const {
    if (redBag_coin < 0) return std::nullopt;
    if (redBag_coin < kMiddleGold) return kBeginnerPage;
    if (redBag_coin < kRichGold) return kMiddlePage;
    return kRichPage;
}

// ---- texts ----

std::string UserInfo::getreturn_code(std::optional<bool> isCancel, int result,
                                     const std::string& resultInfo) {
    // A text that came with the result takes precedence over the table, even for a known code.
    if (!resultInfo.empty()) return resultInfo;
    auto it = joinTexts().find(result);
    if (it == joinTexts().end()) return "异常";
    // Only an explicit false selects the sign-up text; true and an absent value both give the
    // withdrawal text.
    return isCancel == false ? it->second.signUp : it->second.withdraw;
}

std::optional<std::string> UserInfo::getGameNameByGameId(const UserInfoKey& gameId) {
    auto it = gameNames().find(gameId.text());
    if (it == gameNames().end()) return std::nullopt;
    return it->second;
}

}  // namespace core
