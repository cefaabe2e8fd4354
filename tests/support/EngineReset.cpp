#include "tests/support/EngineReset.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"

namespace testkit {

void resetEngine() {
    engine::HttpClient::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Director::resetForTests();
    engine::UserDefault::resetForTests();
    engine::FileUtils::resetForTests();
}

void resetEngine(const std::string& writablePath) {
    resetEngine();
    engine::FileUtils::getInstance().setWritablePath(writablePath);
}

}  // namespace testkit
