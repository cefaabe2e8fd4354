#include "bridge/UserCenterCommonParams.h"

#include "bridge/UCE.h"
#include "bridge/help.h"
#include "core/App.h"
#include "core/GlobalFunChannel.h"
#include "core/SignedApiRequest.h"
#include "engine/UserDefault.h"

namespace bridge {

using Field = UserCenterCommonParams::Field;

UserCenterRequest::Params UserCenterCommonParams::make(std::initializer_list<Field> fields) {
    UserCenterRequest::Params params;
    for (Field field : fields) add(params, field);
    return params;
}

void UserCenterCommonParams::add(UserCenterRequest::Params& params, Field field) {
    switch (field) {
        case Field::appId:
            params["appId"] = UCE::getInstance().appId();
            break;
        case Field::deviceId:
            params["deviceId"] = help::getInstance().getModelID();
            break;
        case Field::gameId:
            params["gameId"] = editionGameId();
            break;
        case Field::unionId:
            params["unionId"] = core::SignedApiRequest::splitChannel(core::getAppChannel()).first;
            break;
        case Field::siteId:
            params["siteId"] = core::SignedApiRequest::splitChannel(core::getAppChannel()).second;
            break;
        case Field::userIp:
            params["userIp"] = help::getInstance().getIPAddress().toText();
            break;
        case Field::version:
            params["version"] = help::getInstance().getVersionName().toText();
            break;
        case Field::terminalSource:
            params["terminalSource"] = terminalSource();
            break;
        case Field::access_token:
            params["access_token"] =
                engine::UserDefault::getInstance().getSealedStringForKey(kAccessTokenKey);
            break;
    }
}

int UserCenterCommonParams::editionGameId() {
    const auto& tarn = core::App::get().globals().Global_ENABLE_TARNDDZ;
    return tarn && core::Value(*tarn).toNumber() == 0.0 ? 0 : 2;
}

int UserCenterCommonParams::terminalSource() {
    if (help::getInstance().getIsPad().asBool().value_or(false)) return 4;
    return core::App::get().globals().isWindows() ? 1 : 3;
}

}  // namespace bridge
