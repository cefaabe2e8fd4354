#pragma once
// Builds the hall's game list from the page-data reply: one game record per
// page entry (its own fields and those of its `client_self_def` table text),
// the channel's visibility overrides, and the tiles: a visible record of
// group 0 is a tile of its own, visible records that share a group above 0
// make one combined tile whose "..._list" arrays gather the members.
//
// Records are JSON objects; the field names are those the hall screens and
// the hub read ("pageid", "gameid", "gamekind", "visible", "group", ...).
#include <nlohmann/json.hpp>
#include <string>

#include "hallclient.pb.h"

namespace hall {

class GameListBuilder {
  public:
    // The record of one page entry.
    static nlohmann::json makeRecord(const bs::hallclient::PageItem& page);
    // The visibility overrides of the build and the channel, in their order.
    static void applyVisibility(nlohmann::json& record);
    // The tiles of the records (taken in their order, which is the page
    // order), sorted by ascending "showOrder".
    static nlohmann::json makeTiles(const nlohmann::json& records);
    // The table text {title_name="..."} of a tile title.
    static std::string titleConfig(const std::string& title);
};

}  // namespace hall
