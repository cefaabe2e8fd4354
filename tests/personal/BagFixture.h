#pragma once
// The bag's tests in the assembled client with the hall entered, so that
// the hall controller answers the server's replies about cards and raises
// the confirmations the card objects wait for.
#include <cstdint>
#include <string>
#include <vector>

#include "client.pb.h"
#include "core/UserInfoRecords.h"
#include "tests/personal/PersonalFixture.h"

namespace personaltest {

class BagFixture : public PersonalFixture {
  public:
    static core::UserCard serverCard(int64_t id, int type, const std::string& start = "2020-01-01",
                                     const std::string& end = "2099-01-01");
    static core::UserCard countedCard(int64_t id, int64_t count);

  protected:
    static constexpr int kClient = 13;

    void SetUp() override;

    // The sends since the mark, as (sub id, bytes).
    void markSends() { mark_ = sentRecords().size(); }
    std::vector<host::MobileBase> sendsSinceMark() const;
    // Delivers a reply and lets the hall handle it.
    void reply(int sub, const google::protobuf::Message& message);

  private:
    size_t mark_ = 0;
};

}  // namespace personaltest
