#pragma once
// Analytics vocabulary and state: the page table, the page shown last, the
// room text of connection-quality reports, the registration event ids and the
// click-event records that screens hand to the button-touch extension and to
// the bridge's click reports.
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace core {

// A click-event record: the event id (a page id, "-" and a number) and a
// Chinese description of the click.
struct EventRecord {
    std::string key;
    std::string value;
};

// A row of the page table: a screen's class name, its page id and page name.
struct PageRecord {
    std::string filename;
    std::string key;
    std::string value;
};

class eventConfig {
  public:
    eventConfig();

    static eventConfig& get();

    // The click-event record of that global name; nullptr when there is none
    // (such a record reports nothing).
    const EventRecord* record(std::string_view name) const;
    // Every record by its global name.
    const std::map<std::string, EventRecord, std::less<>>& records() const { return records_; }

    std::string g_pageid;                  // page id of the screen shown last
    std::string g_pagename;                // page name of the screen shown last
    std::string g_roomId;                  // room text of the connection-quality report
    std::string g_EventId_zc = "E100001";  // a registration
    std::string g_EventId_dl = "E100002";
    std::string g_EventId_yx = "E100003";
    std::vector<PageRecord> g_page_config;

  private:
    std::map<std::string, EventRecord, std::less<>> records_;
};

}  // namespace core
