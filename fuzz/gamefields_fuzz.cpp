// Valid card-game, match and hall messages, built field by field, to a
// client at a running table of the card game (StructuredTarget.h).
#define HALL_STRUCTURED_STAGE fuzzkit::Stage::Table
#define HALL_STRUCTURED_NAME "gamefields_fuzz"
#include "fuzz/StructuredTarget.h"
