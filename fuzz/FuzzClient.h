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
// Between inputs reset() empties what the last input left queued (main-loop
// calls, host notices) and checks that the client still stands at its
// stage (the hall there, the game at its table); a game that left for the
// hall is brought back to its table by the match road; only when neither
// holds, and after every freshEvery() inputs (2000) in any case, it boots
// the client afresh. A boot costs far more than an input, so this is what makes the
// fuzzer fast; the price is that an input may meet what earlier ones left
// in the client. Replays (and HALL_FUZZ_FRESH_EVERY=1) boot for every input,
// so a finding replays on its own.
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

    // Back to the stage (see above).
    void reset();
    // To another stage: a later one is reached from where the client stands
    // (a login, a match), when it stands at its stage; an earlier one takes
    // a boot.
    void moveTo(Stage stage);
    static int freshEvery();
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
    // false when the client did not get there.
    bool reach(Stage from = Stage::Logon);
    void reboot();
    bool atStage() const;

    Stage stage_;
    std::unique_ptr<Booted> booted_;
    int inputsSinceBoot_ = 0;
};

}  // namespace fuzzkit
