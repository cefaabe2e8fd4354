#pragma once
// The mail records of the user-centre mail list: whether a mail carries
// attachments, the attachment totals for the award pop-up, the count of
// mails that need the player (the hall's red dot), and the texts of
// brace-marked mail bodies.
//
// A mail record is a JSON object: "msgId", "msgTitle", "msgContent" (rich
// text), "msgAuthor", "msgAddTime", "msgStatus" (0 unread, 1 read),
// "msgAttachment" (a JSON text holding the attachment list, or the empty
// text), "msgAttachmentStatus" (0 not yet collected, 1 collected) and
// "msgAttachmentExptime". An attachment is an object with "fundId" (0 for a
// prop), "prizeId" (props only) and "prizeNum" (above 0). Numbers may also
// come as numeric texts.
#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

namespace core {

// Fund id as text -> count: what the award-row pop-up shows.
using AwardMap = std::map<std::string, std::int64_t>;

// Whether the mail carries attachments ("msgAttachment" present, not empty).
bool IsHaveStuff(const nlohmann::json& mail);
// The counts of every fund over all attachments of all the mails; props and
// attachments that do not decode are left out.
AwardMap getFundInfo(const nlohmann::json& mails);
// Mails with attachments still to collect and plain mails still unread. Sets
// UserInfo's new-mail count to 0 and then to the count, and returns it.
int getMailShowCount(const nlohmann::json& mails);
// The part after the key of the first non-empty "{...}" that holds the key;
// the whole text when none does. Entities are decoded first.
std::string splitMailString(std::string_view text, std::string_view key);
// The part after the last "{...}"; the whole text when it has none.
// Entities are decoded first.
std::string getNewMailString(std::string_view text);

}  // namespace core
