// Valid card-game, match and hall messages, built field by field, to a
// client in the hall (StructuredTarget.h).
#define HALL_STRUCTURED_STAGE fuzzkit::Stage::Hall
#define HALL_STRUCTURED_NAME "hallfields_fuzz"
#include "fuzz/StructuredTarget.h"
