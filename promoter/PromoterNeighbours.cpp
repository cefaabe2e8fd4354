/*
 * Returns the instance held by the App, so its slots are shared.
 */
#include "promoter/PromoterNeighbours.h"

#include "core/App.h"

namespace promoter {

PromoterNeighbours& PromoterNeighbours::get() {
    return core::App::get().lazy<PromoterNeighbours>();
}

}  // namespace promoter
