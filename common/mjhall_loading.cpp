/*
 * Builds the loading node around a core::Loading overlay, made in the constructor and attached as
 * a child by create().
 */
#include "common/mjhall_loading.h"

namespace common {

std::shared_ptr<mjhall_loading> mjhall_loading::create() {
    auto loading = std::make_shared<mjhall_loading>();
    loading->setName("mjhall_loading");
    loading->addChild(loading->overlay_);
    return loading;
}

mjhall_loading::mjhall_loading() : overlay_(core::Loading::create()) {}

}  // namespace common
