#pragma once
// The personal centre's dialogs in the booted client on the fake desktop
// host, with a logged-on player, the hub's tips recorded, and the phone web
// API played by a loopback server that deciphers each body with the host's
// DES key, keeps the fields in arrival order and answers per action.
#include <gtest/gtest.h>

#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/CXUiViewBase.h"
#include "core/UserInfo.h"
#include "engine/Director.h"
#include "tests/support/LoopbackHttpServer.h"
#include "tests/support/app/AppFixture.h"

namespace personaltest {

// One request as the web API read it.
struct Seen {
    std::string action;
    std::vector<std::pair<std::string, std::string>> fields;

    std::optional<std::string> field(const std::string& name) const;
    std::vector<std::string> names() const;
};

class PersonalFixture : public testkit::AppFixture {
  protected:
    static constexpr const char* kSignKey = "0123456789abcdef0123456789abcdef";
    static constexpr const char* kDesKey = "Dsk8Host";
    static constexpr const char* kDevice = "dev-77";
    static constexpr const char* kVersion = "2.3.1.5";
    static constexpr const char* kLoginPass = "secret";
    static constexpr const char* kAccount = "player01";
    static constexpr std::int64_t kUser = 10086;

    void SetUp() override;
    void TearDown() override;

    core::UserInfo& user() { return core::UserInfo::getInstance(); }
    static engine::ScenePtr scene() { return engine::Director::getInstance().getRunningScene(); }

    // Makes a dialog, names it and adds it to the running scene.
    template <class T>
    std::shared_ptr<T> open(const std::string& name) {
        auto dialog = core::CXUiViewBase::create<T>();
        dialog->setName(name);
        scene()->addChild(dialog);
        advance(0.4);
        return dialog;
    }

    // Removes the running scene's children past the first `count`.
    static void closeDialogsAbove(size_t count) {
        while (scene()->getChildren().size() > count)
            scene()->removeChild(scene()->getChildren().back());
    }

    void replyJson(const std::string& action, const nlohmann::json& body, int status = 200);
    // Any body, for the actions that answer XML.
    void replyText(const std::string& action, const std::string& body,
                   const std::string& contentType = "text/xml");
    // Waits until `n` requests in all have been answered and their replies
    // handled on the main thread, then runs a frame.
    ::testing::AssertionResult settle(size_t n);
    std::vector<Seen> seen();
    std::vector<Seen> seen(const std::string& action);
    std::vector<std::string> tips() const;

    // Types into the text field at the path of the running scene.
    void type(const std::string& path, const std::string& text);
    bool visible(const std::string& path) const;
    std::string textAt(const std::string& path) const;

    // The sign the web API computes: values in field-name order, then the key.
    static std::string expectedSign(const Seen& request);

  private:
    // What the server's handler thread reads and writes; declared before the
    // server, so that the server (whose destructor ends that thread) goes first.
    std::mutex mutex_;
    std::vector<Seen> seen_;
    std::map<std::string, testkit::HttpReply> replies_;

  public:
    testkit::LoopbackHttpServer server;
};

}  // namespace personaltest
