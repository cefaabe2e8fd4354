#pragma once
// Which sales channel the installation belongs to, whether a store or a
// channel reviews the build, the shape of the screen, and which game client
// plays a game kind. Nothing is cached: every call reads its inputs again.
#include <string>

namespace core {

// The channel id, union id and site id joined by "-".
std::string getAppChannel();
// Whether CHANNEL_IOS is set and one of the five App-Store channel ids.
bool IsPGChannel();
bool IsAppStoreChannel();
// Whether the union id is one of the search-portal channels.
bool IsBaiDuChannel();
// The number stored under "u8_check_state" (0 when unset).
int getU8CheckState();
// A tall or notched screen.
bool DeviceIsAdapter();
// The two notched iPhone frame sizes, in either orientation.
bool DeviceIsIphoneX();
// The kind whose client plays the game kind (555 plays as 519).
int getTheTargetGameKind(int gameKind);

// The three review tests; each screen consults the ones it names.
// Store review: the bridge's isPGInCheck is 1.
bool isStoreReview();
// Channel review: getU8CheckState() is 1.
bool isChannelReview();
// Host review flag: ShenHeState is "1".
bool isHostReviewFlag();
// Any of the three: the hall's review mode.
bool isAnyReview();

}  // namespace core
