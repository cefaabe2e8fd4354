#include "core/olvconfig.h"

#include "core/App.h"
#include "core/BuildSettings.h"
#include "host/Host.h"

namespace core {

olvconfig::olvconfig() {
    int publishMode = host::current().ChangeUsePublishMode();
    global_use_publish_mode = publishMode;
    const BuildSettings& settings = BuildSettings::get();
    if (publishMode == 1) {
        global_ipStr = "http://" + settings.value("hall_web_host") + "/matchhall";
        global_preFix_ending = ".phe";
    } else {
        global_ipStr = "http://" + settings.value("hall_test_host") + ":8040";
        global_preFix_ending = ".php";
    }
}

olvconfig& olvconfig::get() { return App::get().lazy<olvconfig>(); }

}  // namespace core
