// The helper tables of the user state: the card list, the mails and the
// extension tasks. Each helper is reached through changeData, which runs the
// field's notice and raises the red-dot events after it.
#include <algorithm>
#include <stdexcept>

#include "core/Clock.h"
#include "core/FundId.h"
#include "core/GlobalFunTime.h"
#include "core/UserInfo.h"
#include "core/UserInfoArgs.h"

namespace core {
namespace {

// The card-like items that the card list counts, by fund id.
std::optional<std::string> countedCardName(double id) {
    if (id == 100) return "复活会员";
    if (id == int{kFundTicket}) return "比赛场门票";
    if (id == int{kFundSuperReliveCard}) return "超级复活卡";
    return std::nullopt;
}

bool hasId(const std::vector<double>& ids, int64_t id) {
    return std::find(ids.begin(), ids.end(), static_cast<double>(id)) != ids.end();
}

// A card whose day range holds the present moment; cards without both
// dates never do.
bool validNow(const UserCard& card, long long now) {
    if (!card.message) return false;
    const auto& start = card.message->start_day();
    const auto& end = card.message->end_day();
    if (start.empty() || end.empty()) return false;
    return DateToTime(start) <= now && DateToTime(end) >= now;
}

constexpr int kSystemMails = 1;
constexpr int kMessageMails = 3;

}  // namespace

// ---- cards ----

void UserInfo::setMyCards(std::vector<bs::client::ReliveCardItem> list) {
    cards.clear();
    for (auto& card : list) cards.push_back(UserCard::of(std::move(card)));
    cardsHelpers_.clear();
    cardsHelpers_.setHelper("format", [this](const NoticeValues& a) { return cardsFormat(a); });
    cardsHelpers_.setHelper("add", [this](const NoticeValues& a) { return cardsAdd(a); });
    cardsHelpers_.setHelper("remove", [this](const NoticeValues& a) { return cardsRemove(a); });
    cardsHelpers_.setNotice([this] { return cardsNotice(); });
}

// format(id, count): the counted record of a named fund id; count 1 by default.
NoticeValues UserInfo::cardsFormat(const NoticeValues& args) const {
    UserInfoArgs in(args);
    auto id = in.number(0);
    if (!id) return {};
    auto name = countedCardName(*id);
    if (!name) return {};
    UserCard record;
    record.card_id = static_cast<int64_t>(*id);
    record.card_type = record.card_id;
    record.name = *name;
    record.count = static_cast<int64_t>(in.number(1).value_or(1));
    return {std::any(record)};
}

// add(card message) appends it; add(id, count, time) raises the count of the
// last counted record of the id, or appends a new record.
NoticeValues UserInfo::cardsAdd(const NoticeValues& args) {
    UserInfoArgs in(args);
    if (const auto* card = in.as<bs::client::ReliveCardItem>(0)) {
        cards.push_back(UserCard::of(*card));
        return {};
    }
    auto id = in.number(0);
    auto count = in.number(1);
    if (!id || !count) return {};
    // Server cards carry no count; only the counted records take one.
    auto last = std::find_if(cards.rbegin(), cards.rend(), [&](const UserCard& c) {
        return !c.isMessage() && static_cast<double>(c.card_id) == *id;
    });
    if (last != cards.rend()) {
        last->count += static_cast<int64_t>(*count);
        return {};
    }
    NoticeValues made = cardsFormat(args);
    if (made.empty()) return {};
    auto record = std::any_cast<UserCard>(made.front());
    if (in.has(2)) record.time = in.text(2);
    cards.push_back(std::move(record));
    return {};
}

// remove(id, count) handles the first entry of the id; remove() drops the
// first relive card (type 1) that is valid now.
NoticeValues UserInfo::cardsRemove(const NoticeValues& args) {
    UserInfoArgs in(args);
    if (!in.has(0)) {
        long long now = Clock::current().nowSeconds();
        auto it = std::find_if(cards.begin(), cards.end(), [&](const UserCard& c) {
            return c.cardType() == 1 && validNow(c, now);
        });
        if (it != cards.end()) cards.erase(it);
        return {};
    }
    auto id = in.number(0);
    if (!id) return {};
    auto it = std::find_if(cards.begin(), cards.end(), [&](const UserCard& c) {
        return static_cast<double>(c.cardId()) == *id;
    });
    if (it == cards.end()) return {};
    if (!it->isMessage()) {
        it->count -= static_cast<int64_t>(in.number(1).value_or(1));
        if (it->count > 0) return {};
    }
    cards.erase(it);
    return {};
}

bool UserInfo::cardsNotice() {
    pocketFlag = !cards.empty();
    return pocketFlag;
}

// ---- mails ----

void UserInfo::setMailList(std::vector<bs::client::MailItem> list) {
    mails = std::move(list);
    systemMails.clear();
    for (const auto& mail : mails) {
        if (mail.mail_type() == 1 || mail.mail_type() == 2) systemMails.push_back(mail);
    }
    messageMails.clear();

    UserInfoNotice helpers;
    helpers.setHelper("remove", [this](const NoticeValues& a) {
        UserInfoArgs in(a);
        if (auto* list = mailList(in.at(1))) {
            auto ids = in.numbers(0);
            std::erase_if(*list, [&](const auto& mail) { return hasId(ids, mail.mail_id()); });
        }
        return NoticeValues{};
    });
    helpers.setHelper("read", [this](const NoticeValues& a) {
        UserInfoArgs in(a);
        if (auto* list = mailList(in.at(1))) {
            auto ids = in.numbers(0);
            for (auto& mail : *list) {
                if (hasId(ids, mail.mail_id())) mail.set_deal_flag(1);
            }
        }
        return NoticeValues{};
    });
    helpers.setHelper("get", [this](const NoticeValues& a) {
        auto ids = UserInfoArgs(a).numbers(0);
        for (auto& mail : systemMails) {
            if (hasId(ids, mail.mail_id())) mail.set_deal_flag(2);
        }
        return NoticeValues{};
    });
    helpers.setHelper("changeState", [this](const NoticeValues& a) {
        UserInfoArgs in(a);
        auto id = in.number(0);
        auto* list = mailList(in.at(1));
        if (!id || !list) return NoticeValues{};
        auto mark = static_cast<int32_t>(in.number(2).value_or(0));
        for (auto& mail : *list) {
            if (static_cast<double>(mail.mail_id()) == *id) mail.set_ismarkdelete(mark);
        }
        return NoticeValues{};
    });
    helpers.setHelper("selectEnable", [this](const NoticeValues& a) {
        UserInfoArgs in(a);
        if (auto* list = mailList(in.at(0))) {
            auto mark = static_cast<int32_t>(in.number(1).value_or(0));
            for (auto& mail : *list) mail.set_ismarkselect(mark);
        }
        return NoticeValues{};
    });
    helpers.setNotice([this] { return mailNotice(); });
    ChangeMails = std::move(helpers);
}

std::vector<bs::client::MailItem>* UserInfo::mailList(const std::any* code) {
    auto n = code ? UserInfoArgs::toNumber(*code) : std::nullopt;
    if (n == kSystemMails) return &systemMails;
    if (n == kMessageMails) return &messageMails;
    return nullptr;
}

// A system mail is pending while its goods are not taken, or, without
// goods, while it is unread; a message mail while it is unread.
bool UserInfo::mailNotice() {
    mailMessageFuJian = std::any_of(systemMails.begin(), systemMails.end(), [](const auto& mail) {
        return mail.msgattachment().empty() ? mail.deal_flag() == 0 : mail.deal_flag() != 2;
    });
    mailSystemFlag = std::any_of(messageMails.begin(), messageMails.end(),
                                 [](const auto& mail) { return mail.deal_flag() == 0; });
    return mailMessageFuJian || mailSystemFlag;
}

// ---- extension tasks ----

void UserInfo::setExtendInfo(bs::client::GetExtensionTaskRsp reply,
                             std::vector<bs::client::Extensions> missions) {
    extendInfo = ExtendInfo{std::move(reply), std::move(missions)};
    extendInfoHelpers_.clear();
    extendInfoHelpers_.setHelper("complete",
                                 [this](const NoticeValues& a) { return extendComplete(a); });
    extendInfoHelpers_.setNotice([this] { return extendNotice(); });
}

// complete(mission): the mission's beans join the reply's total and the
// mission counts as drawn; gives the new total.
NoticeValues UserInfo::extendComplete(const NoticeValues& args) {
    const auto* mission = UserInfoArgs(args).as<bs::client::Extensions*>(0);
    if (!mission || !*mission) {
        throw std::invalid_argument("extendInfo.complete needs a mission of extendInfo.missons");
    }
    bs::client::GetExtensionTaskRsp& reply = extendInfo->taskRSP;
    reply.set_diamond(reply.diamond() + (*mission)->diamond());
    (*mission)->set_be_draw(1);
    return {std::any(reply.diamond())};
}

bool UserInfo::extendNotice() {
    const auto& reached = extendInfo->taskRSP.tgeffusercount();
    activityFlag =
        std::any_of(extendInfo->missons.begin(), extendInfo->missons.end(),
                    [&](const auto& m) { return m.be_draw() == 0 && m.task_level() <= reached; });
    return activityFlag;
}

}  // namespace core
