#pragma once
// The client of the fuzz targets that feed the receive path: booted as the
// desktop app boots it, on a fake host, in a writable folder of its own,
// with every web host moved to a closed loopback port so that nothing
// leaves the machine. The process-wide parts (resources, settings, the
// folder, the store file) are set up once; the client itself is booted
// once per stage and brought there by the server messages a real session
// would see:
//   Logon  the logon screen, nothing received yet
//   Hall   a successful login reply: the hall runs
//   Table  the hall, then a match start, the enter reply, the table's
//          status with the player and a bot and a round start: the
//          two-player card game runs at table kTableId of session kSession
// reset() brings a client that has received inputs back to its stage by
// booting it afresh in the process-wide set-up, which is what keeps one
// input from leaking into the next.
#include <cstdint>
#include <memory>
#include <string>

namespace fuzzkit {

enum class Stage { Logon, Hall, Table };

class FuzzClient {
  public:
    static constexpr std::int64_t kUserId = 100001;
    static constexpr std::int64_t kSession = 7001;
    static constexpr std::int64_t kTableId = 5001;
    static constexpr int kGameKind = 519;
    static constexpr int kTableAppId = 40;

    // Once per process, from LLVMFuzzerInitialize; `name` names the scratch folder.
    static void setUpProcess(const char* name);

    // Boots and brings the client to `stage`; aborts when it does not get there.
    explicit FuzzClient(Stage stage);
    ~FuzzClient();
    FuzzClient(const FuzzClient&) = delete;
    FuzzClient& operator=(const FuzzClient&) = delete;

    // Back to the stage, nothing of the last input left.
    void reset();
    // One server message (a whole envelope), then a frame of the main loop.
    void receive(std::string envelope);
    // Virtual time for the timers the last messages started.
    void settle();

    // Envelopes as the server sends them.
    static std::string envelope(int kind, int sub, const std::string& data,
                                std::int64_t session = 0, int appType = 0, int appId = 0);
    // A card-game message of the running table (MatchClient game data).
    static std::string gameMessage(int dataId, const std::string& data);

  private:
    struct Booted;
    void boot();
    void reach();

    const Stage stage_;
    std::unique_ptr<Booted> booted_;
};

}  // namespace fuzzkit
