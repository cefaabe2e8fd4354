/*
 * Tears the engine down before setting the writable path, which the teardown would otherwise
 * discard.
 */
#include "tests/support/EngineReset.h"

#include "core/App.h"
#include "engine/FileUtils.h"

namespace testkit {

void resetEngine() { core::App::destroyEngine(); }

void resetEngine(const std::string& writablePath) {
    resetEngine();
    engine::FileUtils::getInstance().setWritablePath(writablePath);
}

}  // namespace testkit
