#pragma once
// What the screenshot share asks of the message hub. The hub sits above the
// bridge, so it fills these calls in when it is created; a call left unset
// is not offered, and the share goes no further than that step. Filled by
// hub::DataTrans and hub::DataTransWeb themselves, not by the slot table of
// app/SlotTable.cpp.
//     bridge::ScreenShareHooks::get().ShareImageToWx =
//         [&hub](const std::string& path, int scene) { hub.ShareImageToWx(path, scene); };
#include <functional>
#include <optional>
#include <string>

#include "engine/HttpResponse.h"

namespace bridge {

struct ScreenShareHooks {
    // The HTTP outcome of the share-link request, as the hub got it.
    using HttpCallback = std::function<void(const engine::HttpResponse& response)>;

    // `GetWXShare` of DataTrans: share type, only-link flag, type (nothing:
    // the hub's default) and the callback that receives the reply.
    std::function<void(int shareType, bool onlyLink, std::optional<int> type,
                       HttpCallback callback)>
        GetWXShare;
    // `ShareImageToWx` of DataTrans: the picture's path and the WeChat scene.
    std::function<void(const std::string& path, int scene)> ShareImageToWx;

    // The running App's hooks, created on first use.
    static ScreenShareHooks& get();
};

}  // namespace bridge
