#pragma once
// Where the engine reads resources (layouts, sprite sheets, images, fonts)
// by name: through the file service's search path, so that a hot-updated
// file in the writable folder wins over the copy shipped in res/, as it does
// for every other file the client reads. The engine's own default reads
// names relative to the current folder, which only suits its tests.
namespace app {

void installResourceLookup();

}  // namespace app
