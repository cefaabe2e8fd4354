#pragma once
// The bag and prize calls of the phone web API. Only the region list that
// the address and place pickers read is here so far.
//
//     shop::PlatformBusiness::requestGetJDList(2, 19, [](const nlohmann::json& reply) { ... });
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace shop {

class PlatformBusiness {
  public:
    static constexpr const char* kLoadingName = "loading";
    static constexpr const char* kLoadingText = "正在加载...";

    using Callback = std::function<void(const nlohmann::json& reply)>;

    // "getjdlist" by GET: the regions of a level (1 the provinces) under a
    // parent region (none for level 1). The running scene's overlay
    // "loading" covers the wait; an answer of HTTP 200 hides it and hands
    // over the decoded reply, whose `Data` lists {`id`, `name`}. A failed
    // request calls nobody and leaves the overlay to its time-out.
    static void requestGetJDList(int level, std::optional<long long> parentId, Callback callback);

    // The running App's calls, created on first use.
    static PlatformBusiness& get();
    // Another web-API root ending in "?" (a loopback server in tests); empty:
    // the root of the current environment.
    void setRoot(std::string root) { root_ = std::move(root); }

  private:
    std::string root_;
};

}  // namespace shop
