/*
 * Reads the test server's accounts from JSON into a list and looks them up by account name or by
 * token. load() parses a file and hands the document to fromJson(), which drops bad entries one at
 * a time so that the good ones stay usable. The lookups return pointers into the list, so a
 * pointer lives no longer than the object it came from.
 */
#include "tools/TestAccounts.h"

#include <fstream>

#include "engine/Log.h"

namespace tools {

using nlohmann::json;

TestAccounts::TestAccounts(std::vector<TestAccount> accounts) : accounts_(std::move(accounts)) {}

TestAccounts TestAccounts::load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // The false makes the parser return a discarded value in place of throwing; a file that did
    // not open ends up the same way.
    json doc = json::parse(in, nullptr, false);
    if (doc.is_discarded()) {
        engine::logLine("test server: no usable accounts file %s", path.c_str());
        return {};
    }
    return fromJson(doc);
}

TestAccounts TestAccounts::fromJson(const json& doc) {
    std::vector<TestAccount> accounts;
    if (!doc.is_object() || !doc.value("accounts", json()).is_array()) return TestAccounts();
    for (const json& entry : doc["accounts"]) {
        if (!entry.is_object() || !entry.value("account", json()).is_string()) continue;
        TestAccount a;
        // value() covers an absent key with its default but throws on a present one of another
        // type: a user_id of "12" drops its whole entry, not just that field.
        try {
            a.account = entry["account"].get<std::string>();
            a.password = entry.value("password", "");
            a.token = entry.value("token", "");
            a.userId = entry.value("user_id", std::int64_t{0});
            a.gameId = entry.value("game_id", std::int64_t{0});
            a.nickName = entry.value("nick_name", "");
            a.customFace = entry.value("custom_face", "");
            a.gender = entry.value("gender", 0);
            a.faceId = entry.value("face_id", 0);
            a.vipLevel = entry.value("vip_level", 0);
            a.nobleLevel = entry.value("noble_level", 0);
        } catch (const json::exception&) {
            engine::logText("test server: an account entry of the wrong shape, skipped");
            continue;
        }
        accounts.push_back(std::move(a));
    }
    return TestAccounts(std::move(accounts));
}

std::string TestAccounts::defaultPath() {
    return std::string(HALL_RES_DIR) + "/config/test_accounts.json";
}

const TestAccount* TestAccounts::byAccount(const std::string& account) const {
    for (const auto& a : accounts_)
        if (a.account == account) return &a;
    return nullptr;
}

const TestAccount* TestAccounts::byToken(const std::string& token) const {
    // Accounts without a token store an empty one, so an empty search would match the first of
    // them.
    if (token.empty()) return nullptr;
    for (const auto& a : accounts_)
        if (a.token == token) return &a;
    return nullptr;
}

}  // namespace tools
