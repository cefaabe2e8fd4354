#include "core/App.h"

#include "engine/Director.h"
#include "engine/FileUtils.h"
#include "engine/HttpClient.h"
#include "engine/MainThreadQueue.h"
#include "engine/UserDefault.h"

namespace core {
namespace {
App* g_current = nullptr;
}

App::App() : previous_(g_current) {
    invalidateLookups();
    g_current = this;
}

App::~App() {
    // A service leaves the registry before it is destroyed: what its
    // destruction sets off (a node's exit releasing a screen, say) must not
    // find it half destroyed.
    for (auto it = order_.rbegin(); it != order_.rend(); ++it) {
        auto found = services_.find(*it);
        if (found == services_.end()) continue;
        const auto entry = found->second;
        services_.erase(found);
        invalidateLookups();
        entry.del(entry.ptr);
    }
    invalidateLookups();
    g_current = previous_;
}

App& App::get() {
    if (!g_current) throw std::logic_error("no App is running");
    return *g_current;
}

bool App::exists() { return g_current != nullptr; }

void App::createEngine() {
    engine::FileUtils::getInstance();
    engine::UserDefault::getInstance();
    engine::Director::getInstance();
}

void App::destroyEngine() {
    engine::HttpClient::destroyInstance();
    engine::MainThreadQueue::instance().clear();
    engine::Director::destroyInstance();
    engine::UserDefault::destroyInstance();
    engine::FileUtils::destroyInstance();
}

}  // namespace core
