#pragma once
// core::App owns all global state of the client: the boot globals and the
// global services, created by the boot chain in a fixed order and torn down
// in reverse. There is one current App; a test starts from a fresh one, so
// nothing leaks between tests.
#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "core/Globals.h"

namespace core {

class App {
  public:
    App();
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The current App. Throws when none is running.
    static App& get();
    static bool exists();

    // The engine's singletons, which every App stands on, in the order they
    // stand on each other: the file utilities (the writable folder), the
    // key-value store in that folder and the Director (scenes, clock).
    // createEngine makes them in that order. destroyEngine ends the HTTP
    // client first (no reply reaches what is going), drops the main-thread
    // work still queued, then ends the Director, the store and the file
    // utilities; the next use makes each anew. The client calls both around
    // its run, and the test kit resets the engine through destroyEngine.
    static void createEngine();
    static void destroyEngine();

    Globals& globals() { return globals_; }

    // Services are kept by type. add() keeps creation order so that they are
    // destroyed in reverse.
    template <class T>
    T& add(std::unique_ptr<T> service) {
        T& ref = *service;
        auto key = std::type_index(typeid(T));
        if (services_.count(key)) throw std::logic_error("service created twice");
        services_[key] = Holder{service.release(), [](void* p) { delete static_cast<T*>(p); }};
        order_.push_back(key);
        return ref;
    }
    template <class T, class... Args>
    T& emplace(Args&&... args) {
        return add(std::make_unique<T>(std::forward<Args>(args)...));
    }
    // Handlers look services up several times per server message, and a
    // type_index lookup hashes and compares the type's name: the last hit
    // is kept per type and thread, and holds while no App is made or torn
    // down and no service leaves (each bumps the generation).
    template <class T>
    T* find() {
        struct Hit {
            const App* app = nullptr;
            std::uint64_t generation = 0;
            T* ptr = nullptr;
        };
        thread_local Hit hit;
        const std::uint64_t now = generation_.load(std::memory_order_acquire);
        if (hit.app == this && hit.generation == now) return hit.ptr;
        auto it = services_.find(std::type_index(typeid(T)));
        if (it == services_.end()) return nullptr;
        hit = {this, now, static_cast<T*>(it->second.ptr)};
        return hit.ptr;
    }
    template <class T>
    T& service() {
        T* p = find<T>();
        if (!p) throw std::logic_error(std::string("service not created: ") + typeid(T).name());
        return *p;
    }
    // The service, created with its default constructor on first use. For
    // services that the boot chain does not create itself.
    template <class T>
    T& lazy() {
        if (T* p = find<T>()) return *p;
        return emplace<T>();
    }

  private:
    struct Holder {
        void* ptr = nullptr;
        void (*del)(void*) = nullptr;
    };
    static void invalidateLookups() { generation_.fetch_add(1, std::memory_order_acq_rel); }

    static inline std::atomic<std::uint64_t> generation_{1};
    Globals globals_;
    std::unordered_map<std::type_index, Holder> services_;
    std::vector<std::type_index> order_;
    App* previous_ = nullptr;
};

}  // namespace core
