/*
 * Stateless lookup from server type to constant app id, written as one switch.
 */
#include "hub/AppIdRule.h"

#include "core/GameCmdDefine.h"

namespace hub {

std::optional<int> AppIdRule::fixedAppId(int serverType) {
    namespace T = core::cmd::Server_AppType_ID;
    switch (serverType) {
        case T::Gate:
        case T::Fund:
        case T::List:
        case T::Mail:
        case T::Lucky:
        case T::Signin:
        case T::Extend:
        case T::OnlineTask:
        case T::Friend:
        case T::SignIn_Unify:
        case T::Treasure:
        case T::ActivityApp:
        case T::LuckyWord:
        case T::AmuseTask:
        case T::AmuseData:
            return 2;
        case T::ConfigApp:
            return 700;
        default:
            // Empty rather than 0, so a caller has to test the result and supply the id itself
            // before building a request.
            return std::nullopt;
    }
}

}  // namespace hub
