// The hall controller's table of reply handlers by sub id: small ids, large
// and negative ones, a sub id listed twice, and the replies without bytes a
// row ignores.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hall/PlazaReplyKit.h"
#include "hall/PlazaView.h"

namespace {

using hall::kit::ReplyTable;

std::vector<std::string>* heard = nullptr;

template <int N>
void note(hall::PlazaView&, const std::string& data) {
    heard->push_back(std::to_string(N) + ":" + data);
}

class ReplyTableTest : public ::testing::Test {
  protected:
    void SetUp() override { heard = &got; }
    void TearDown() override { heard = nullptr; }
    // The rows of these tables never read the view.
    hall::PlazaView& view() { return *view_; }

    std::vector<std::string> got;

  private:
    std::shared_ptr<hall::PlazaView> view_ = std::make_shared<hall::PlazaView>();
};

TEST_F(ReplyTableTest, EachSubIdRunsItsOwnRowAndTheFirstOfTwiceListedOne) {
    const ReplyTable table = {
        {11, {note<11>, false}},     {3, {note<3>, false}},    {5000, {note<5000>, false}},
        {-2, {note<-2>, false}},     {11, {note<111>, false}}, {1023, {note<1023>, false}},
        {1024, {note<1024>, false}},
    };
    for (int subid : {11, 3, 5000, -2, 1023, 1024}) {
        EXPECT_TRUE(hall::kit::dispatch(table, view(), subid, "x")) << subid;
    }
    EXPECT_EQ(got, (std::vector<std::string>{"11:x", "3:x", "5000:x", "-2:x", "1023:x", "1024:x"}));
    for (int subid : {0, 4, 12, 1022, 4999, -1, 70000})
        EXPECT_FALSE(hall::kit::dispatch(table, view(), subid, "x")) << subid;
    EXPECT_EQ(got.size(), 6u);
}

TEST_F(ReplyTableTest, ARowThatNeedsBytesIgnoresAnEmptyReplyButClaimsIt) {
    const ReplyTable table = {{7, {note<7>, true}}, {8, {note<8>, false}}};
    EXPECT_TRUE(hall::kit::dispatch(table, view(), 7, ""));
    EXPECT_TRUE(hall::kit::dispatch(table, view(), 8, ""));
    EXPECT_TRUE(hall::kit::dispatch(table, view(), 7, "b"));
    EXPECT_EQ(got, (std::vector<std::string>{"8:", "7:b"}));
}

}  // namespace
