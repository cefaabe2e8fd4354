#pragma once
// The global services that init creates, in its fixed order. Services of
// the later subsystems live in their own libraries, which the core cannot
// name; whoever assembles the client (app/ClientAssembly.cpp, the test
// fixture) fills in their factories. A factory left empty gets the boot chain's own least
// stand-in, so the order and the boot steps hold in every assembly.
#include <functional>

namespace core {

class App;
class HubEntry;

struct ServiceFactories {
    // 1. The message hub: creates it in the App and returns its entry.
    std::function<HubEntry*(App&)> DataTrans;
    // 2. protoTrans and 3. UserInfo are the core's own.
    // 4. to 12.: each creates its service in the App.
    std::function<void(App&)> UCE;
    std::function<void(App&)> updateSingleGame;
    std::function<void(App&)> redBag_UIglobal;
    std::function<void(App&)> NetSprite;
    // Also runs the boot step: getIosPayItem on App-Store channels, else getAmountInfo.
    std::function<void(App&, bool appStoreChannel)> PayInfo;
    std::function<void(App&)> SoundMangerDDZ;
    std::function<void(App&)> Replay_Func;
    std::function<void(App&)> Loading;
    std::function<void(App&)> mjhall_web;
    // The bridge `help`, loaded by init before the channel definitions.
    std::function<void(App&)> help;
};

}  // namespace core
