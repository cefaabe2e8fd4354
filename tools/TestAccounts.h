#pragma once
// The accounts the test server knows, read from a JSON file
// (res/config/test_accounts.json): {"accounts": [{"account", "password",
// "token", "user_id", "game_id", "nick_name", "custom_face", "gender",
// "face_id", "vip_level", "noble_level"}, ...]}. Only "account" is required.
// The passwords are test passwords of the local test server only.
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace tools {

struct TestAccount {
    std::string account;
    std::string password;
    std::string token;  // accepted by a token login; empty: none
    std::int64_t userId = 0;
    std::int64_t gameId = 0;
    std::string nickName;
    std::string customFace;
    int gender = 0;
    int faceId = 0;
    int vipLevel = 0;
    int nobleLevel = 0;
};

class TestAccounts {
  public:
    TestAccounts() = default;
    explicit TestAccounts(std::vector<TestAccount> accounts);

    // A missing or broken file gives no accounts, with a log line.
    static TestAccounts load(const std::string& path);
    static TestAccounts fromJson(const nlohmann::json& doc);
    // The shipped file of the build's resources.
    static std::string defaultPath();

    const std::vector<TestAccount>& all() const { return accounts_; }
    const TestAccount* byAccount(const std::string& account) const;
    const TestAccount* byToken(const std::string& token) const;

  private:
    std::vector<TestAccount> accounts_;
};

}  // namespace tools
