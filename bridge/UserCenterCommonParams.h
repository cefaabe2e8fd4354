#pragma once
// The parameters that user-centre requests fill the same way: the app id,
// the device, the edition's game id, the channel, the address, the app
// version, the terminal kind and the stored access token. A request names
// the ones it carries; a value the bridge does not give is the empty text.
//
//     auto params = UserCenterCommonParams::make({Field::appId, Field::gameId});
#include <initializer_list>
#include <string>

#include "bridge/UserCenterRequest.h"

namespace bridge {

class UserCenterCommonParams {
  public:
    enum class Field {
        appId,
        deviceId,
        gameId,
        unionId,
        siteId,
        userIp,
        version,
        terminalSource,
        access_token,
    };

    // The store key of the access token (kept sealed).
    static constexpr const char* kAccessTokenKey = "User_Access_Token";
    // The store key of the refresh token (kept sealed).
    static constexpr const char* kRefreshTokenKey = "User_Refresh_Token";

    static UserCenterRequest::Params make(std::initializer_list<Field> fields);
    static void add(UserCenterRequest::Params& params, Field field);

    // 0 when Global_ENABLE_TARNDDZ reads as the number 0, else 2.
    static int editionGameId();
    // 4 on a pad, else 1 on Windows, else 3.
    static int terminalSource();
};

}  // namespace bridge
