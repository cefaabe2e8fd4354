/*
 * Enters the hall on top of the personal fixture, so that card replies delivered by reply() reach
 * a live hall controller, and builds card records for the tests.
 */
#include "tests/personal/BagFixture.h"

#include "hall/PlazaView.h"
#include "hub/DataTrans.h"

namespace personaltest {

void BagFixture::SetUp() {
    PersonalFixture::SetUp();
    // A fatal failure in the base SetUp() returns only from there, so it is asked for before the
    // hall is entered.
    if (HasFatalFailure()) return;
    hub::DataTrans& hub = hub::DataTrans::getInstance();
    hub.setHallControllerFactory([] { return hall::PlazaView::create(); });
    hub.onPlazaStart();
    advance(1.0 / 60);
    markSends();
}

core::UserCard BagFixture::serverCard(int64_t id, int type, const std::string& start,
                                      const std::string& end) {
    bs::client::ReliveCardItem item;
    item.set_card_id(id);
    item.set_card_type(type);
    item.set_name(type == 1 ? "复活银卡" : "卡");
    item.set_start_day(start);
    item.set_end_day(end);
    return core::UserCard::of(item);
}

core::UserCard BagFixture::countedCard(int64_t id, int64_t count) {
    core::UserCard card;
    card.card_id = id;
    card.card_type = id;
    card.name = id == 99 ? "超级复活卡" : id == 94 ? "比赛场门票" : "复活会员";
    card.count = count;
    return card;
}

std::vector<host::MobileBase> BagFixture::sendsSinceMark() const {
    const auto all = sentRecords();
    // Clearing the sends can leave fewer records than the mark; std::min then gives an empty list.
    return {all.begin() + static_cast<std::ptrdiff_t>(std::min(mark_, all.size())), all.end()};
}

void BagFixture::reply(int sub, const google::protobuf::Message& message) {
    deliver(kClient, sub, message);
    advance(1.0 / 60);
}

}  // namespace personaltest
