#pragma once
// The score-rank query of the match score ranking on the user-centre page,
// and the opening of the rank page with it. The query carries the login
// password hash, so it is only ever handed, enciphered, to the page's own
// form; it is never logged.
#include <memory>
#include <string>

#include "engine/Node.h"

namespace match {

class MatchScoreRank {
  public:
    static constexpr const char* kRankAppId = "10016";

    // "userid=..&password=..&appid=10016&guid=..&gameid=0&sign=..": the sign
    // covers appid, guid, password and userid, never gameid.
    static std::string query();
    // The user-centre page, on the test host in TEST_MODE "1".
    static std::string address();
    // Opens the rank page named `name` on the running scene; nothing when
    // the host gives no cipher text (only the phone hosts encipher it).
    static engine::NodePtr open(const std::string& name);
};

}  // namespace match
