/*
 * The slot table lives in the running App: get() creates it, find() only looks it up.
 */
#include "hall/PlazaNeighbours.h"

#include "core/App.h"

namespace hall {

PlazaNeighbours& PlazaNeighbours::get() { return core::App::get().lazy<PlazaNeighbours>(); }

PlazaNeighbours* PlazaNeighbours::find() {
    return core::App::exists() ? core::App::get().find<PlazaNeighbours>() : nullptr;
}

}  // namespace hall
