#pragma once
// Development, review and publish settings of the build and the hall web
// root. Loaded first at boot; the publish mode comes from the host, the web
// hosts behind the roots from the build settings.
#include <string>

namespace core {

class olvconfig {
  public:
    // Loads from the installed host and the build settings.
    olvconfig();

    // The running App's module, loaded on first use.
    static olvconfig& get();

    int DEBUG = 2;                     // log level of the framework copies
    bool OLV_DEV_MODE = false;         // true: game packages load from source folders
    int OLV_DDZ_LOOK_LIKE = 2;         // look of the Dou Dizhu room tiles
    int SHEN_HE_GAME = 734;            // game page refreshed in review mode
    int global_use_publish_mode = 0;   // 1 live servers; the account panel may change it
    std::string global_ipStr;          // root of hall pages and hot-update files
    std::string global_preFix_ending;  // ".phe" live, ".php" test
};

}  // namespace core
