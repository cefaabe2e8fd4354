#pragma once
// The boot-chain tests: the app fixture with a recording message hub and
// factories that note the order in which the boot chain asks for them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/App.h"
#include "core/HubEntry.h"
#include "core/protoTrans.h"
#include "gate.pb.h"
#include "tests/support/app/AppFixture.h"

namespace boottest {

// The hub as the entry points reach it. Kel_PostData reads the envelope the
// way the hub does, so bytes that are no envelope are a script error.
class RecordingHub : public core::HubEntry {
  public:
    struct Message {
        int kind = 0;
        int sub = 0;
        std::string data;
    };
    std::vector<Message> messages;
    std::vector<std::pair<int, std::string>> gameMessages;
    int logonStarts = 0;

    void Kel_PostData(const std::string& bytes) override {
        auto envelope = core::protoTrans::parseAs<bs::gate::TransferDataReq>(bytes);
        messages.push_back({envelope.data_cmd_kind(), envelope.data_cmd_subid(), envelope.data()});
    }
    void sendGameDataToC(int data_id, const std::string& bytes) override {
        gameMessages.emplace_back(data_id, bytes);
    }
    void onLogonStart() override { ++logonStarts; }
};

class BootFixture : public testkit::AppFixture {
  protected:
    void SetUp() override {
        testkit::AppFixture::SetUp();
        factories = {};
        factories.DataTrans = [this](core::App& app) -> core::HubEntry* {
            hub = &app.emplace<RecordingHub>();
            return hub;
        };
    }

    // Every slot with a factory that notes its global's name.
    void recordAllSlots() {
        auto note = [this](const char* name) {
            return [this, name](core::App&) { created.push_back(name); };
        };
        auto hubFactory = factories.DataTrans;
        factories.DataTrans = [this, hubFactory](core::App& app) {
            created.push_back("DataTrans");
            return hubFactory(app);
        };
        factories.help = note("help");
        factories.UCE = note("UCE");
        factories.updateSingleGame = note("updateSingleGame");
        factories.redBag_UIglobal = note("redBag_UIglobal");
        factories.NetSprite = note("NetSprite");
        factories.PayInfo = [this](core::App&, bool appStore) {
            created.push_back(appStore ? "PayInfo:getIosPayItem" : "PayInfo:getAmountInfo");
        };
        factories.SoundMangerDDZ = note("SoundMangerDDZ");
        factories.Replay_Func = note("Replay_Func");
        factories.Loading = note("Loading");
        factories.mjhall_web = note("mjhall_web");
    }

    RecordingHub* hub = nullptr;
    std::vector<std::string> created;
};

}  // namespace boottest
