#pragma once
// The request builders' tests: the booted hall on a fake host that answers
// the device data (device id, version, packaged channel), with a logged-on
// user, a login reply and the records of one match session.
#include <cstdint>
#include <string>

#include "hub/DataTransBuilders.h"
#include "tests/hub/HubFixture.h"

namespace hub {

class BuildersFixture : public HubFixture {
  protected:
    static constexpr int64_t kHostUser = 777;
    static constexpr int64_t kUser = 555;
    static constexpr int64_t kSession = 9001;
    static constexpr int64_t kTable = 12;
    static constexpr int kSessionKind = 555;
    static constexpr const char* kNick = "小明";
    static constexpr const char* kDevice = "dev-1";
    static constexpr const char* kVersion = "3.2.1";
    static constexpr const char* kChannel = "164-7";
    static constexpr const char* kIosChannel = "173-2";

    // Scripts the host for `os` as the engine names it ("android",
    // "iphone", "windows", "linux"); before the boot.
    void scriptHost(const std::string& os = "android");
    // Boots to the hall and logs the user on.
    void bootLoggedOn();
    // The session the client plays in, with its stored servers and, when
    // asked, its table.
    void enterSession(bool withTable);

    DataTransBuilders builders() { return DataTransBuilders(hub()); }
    size_t mark() const { return sentRecords().size(); }
};

}  // namespace hub
