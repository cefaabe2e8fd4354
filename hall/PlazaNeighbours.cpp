#include "hall/PlazaNeighbours.h"

#include "core/App.h"

namespace hall {

PlazaNeighbours& PlazaNeighbours::get() { return core::App::get().lazy<PlazaNeighbours>(); }

}  // namespace hall
