// What a reply of the iOS app-version check asks of the logon layer.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "hub/DataTrans.h"

namespace hub {
namespace {

using Answer = DataTrans::HallUpdateAnswer;

// Feeds sample replies to decideHallUpdate(), which asks for the update only when Result is 10000
// and IsforceUpdate is 0 or 1, each as a number or as text; the other replies lead to auto login.
TEST(HallUpdateCheck, OnlyASuccessNamingTheForceFlagShowsTheUpdate) {
    struct Case {
        const char* reply;
        Answer answer;
    };
    // A Result that is no number, or an empty object, must fall back without throwing.
    const Case cases[] = {
        {R"({"Result":10000,"IsforceUpdate":0})", Answer::ShowUpdate},
        {R"({"Result":10000,"IsforceUpdate":1})", Answer::ShowUpdate},
        {R"({"Result":"10000","IsforceUpdate":"1"})", Answer::ShowUpdate},
        {R"({"Result":10000,"IsforceUpdate":2})", Answer::AutoLogin},
        {R"({"Result":10000})", Answer::AutoLogin},
        {R"({"Result":10001,"IsforceUpdate":1})", Answer::AutoLogin},
        {R"({"Result":"ok","IsforceUpdate":0})", Answer::AutoLogin},
        {R"({})", Answer::AutoLogin},
    };
    for (const Case& c : cases)
        EXPECT_EQ(DataTrans::decideHallUpdate(nlohmann::json::parse(c.reply)), c.answer) << c.reply;
}

}  // namespace
}  // namespace hub
