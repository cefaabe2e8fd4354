#pragma once
// The shop's tests run the booted client on the fake host with a logged-on
// user and the payment service pointed at a loopback phone web API, which
// records every request (action and query in order) and answers from
// replies set per action. Tips and toasts are kept by a TipLog; pages
// handed to the system browser are recorded.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "host/BridgeCall.h"
#include "hub/TipLog.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/app/AppFixture.h"

namespace shop {

// One request as the web API read it.
struct Seen {
    std::string action;
    std::vector<std::pair<std::string, std::string>> query;  // by name, without "action"
    // A POST body's pairs, opened from the fake host's cipher and decoded
    // once, as the server reads them.
    std::vector<std::pair<std::string, std::string>> body;

    std::string field(const std::string& name) const;
    std::vector<std::string> names() const;
    std::string bodyField(const std::string& name) const;
    std::vector<std::string> bodyNames() const;
};

class ShopFixture : public testkit::AppFixture {
  public:
    static constexpr const char* kSigningKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kPayPageKey =
        "00112233445566778899aabbccddeeff00112233445566778899aabbccddeeff";
    static constexpr std::int64_t kUser = 10086;
    static constexpr const char* kLoginPass = "secret";
    static constexpr const char* kAndroidChannel = "164-7";
    static constexpr const char* kAppStoreChannel = "173-2";

  protected:
    void SetUp() override;
    void TearDown() override;

    // Boots for `os` ("android", "iphone", "windows", "linux") with the
    // user logged on; the boot's own list load is answered by `itemsXml`.
    void bootOn(const std::string& os);

    // Phone hosts encipher POST bodies as the fake desktop host does,
    // "DES(" text ")", so that the loopback server can read them.
    void cipherBodies();

    void reply(const std::string& action, testkit::HttpReply answer);
    void replyJson(const std::string& action, const std::string& json) {
        reply(action, {200, json, "application/json"});
    }
    // Waits for `n` requests of the web API in all, then until every
    // request that arrived has been answered and its reply handled.
    ::testing::AssertionResult settle(size_t n);
    std::vector<Seen> seen();
    std::vector<Seen> seen(const std::string& action);

    hub::TipLog& tips();
    std::vector<host::BridgeCall> bridgeCallsNamed(const std::string& method) const;
    // The desktop and pay-page ciphers of the fake host: "DES(" text ")".
    static std::string plain(const std::string& cipher);

    // The PayInfo factory of the assembled client, before the fixture's own.
    std::function<void(core::App&, bool)> assembledPayInfo;
    std::string itemsXml;
    std::vector<std::string> browser;

  private:
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, testkit::HttpReply> replies_;

  public:
    // Last, so that it is destroyed first: its handler thread writes the
    // members above until it is joined.
    testkit::LoopbackHttpServer server;
};

// A general-list reply of items given as attribute texts.
std::string itemsReply(const std::vector<std::map<std::string, std::string>>& items);

}  // namespace shop
