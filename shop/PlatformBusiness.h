#pragma once
// The bag and prize calls of the phone web API that the personal centre's
// prize screens use: the region lists of delivery addresses, the goods that
// wait to be claimed, the claim records and the claim of a physical prize.
// Each shows the running scene's shared loading overlay ("loading") where
// the call asks for one; a failed transfer or a status other than 200
// calls nobody and the overlay hides itself after its time-out.
//
// The fields carry the player's name, phone and address: they go only into
// the enciphered body and are never logged.
//
// A service of core::App, created on first use. Tests point it at a
// loopback server with setRoot; the client leaves the root empty and the
// requests go to the web-API root of the environment.
#include <functional>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "core/SignedApiRequest.h"
#include "core/WebApiReply.h"

namespace shop {

class PlatformBusiness {
  public:
    static constexpr const char* kLoadingName = "loading";
    static constexpr const char* kLoadingText = "正在加载...";

    // One level of a delivery address as the region list has it.
    struct Region {
        std::string id;
        std::string name;
    };
    // What a claim names of the prize: a bag goods node (type 0) or a claim
    // record (type 1).
    struct Prize {
        int type = 0;
        std::string Rewardid;
        std::string Rid;
        std::string Fundid;
        std::string FundName;
    };

    static PlatformBusiness& get();
    void setRoot(std::string root) { root_ = std::move(root); }

    // The regions of a level (1 to 4) under a parent (empty for level 1);
    // the callback gets the decoded reply, whose "Data" lists them.
    static void requestGetJDList(int level, const std::string& parentId,
                                 std::function<void(const nlohmann::json& reply)> callback);
    // The goods list of "getgoodstabs" (the second child of the answer).
    static void requestGoodstabs(std::function<void(pugi::xml_node goods)> callback);
    // The record list of "getrecordlist", page 0.
    static void requestGetRecordlist(std::function<void(pugi::xml_node records)> callback);
    // Claims a physical prize for delivery to the address.
    static void requestReceiveshiwu(const std::string& realname, const std::vector<Region>& areas,
                                    const std::string& address, const std::string& phone,
                                    const Prize& prize,
                                    std::function<void(const nlohmann::json& reply)> callback);

  private:
    void send(const std::string& action, core::SignedApiRequest fields, const std::string& method,
              const std::string& format, std::function<void(const core::WebApiReply&)> done) const;
    static void showLoading();
    static void hideLoading();
    static void requestXmlList(const char* action, core::SignedApiRequest fields,
                               std::function<void(pugi::xml_node list)> callback);

    std::string root_;
};

}  // namespace shop
