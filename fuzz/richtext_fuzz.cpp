// Feeds arbitrary text to the rich-text markup of RichTextEx (colour, size,
// font, image and link tags, entities), as the server's notices and tips
// reach it, then lays the label out once. Any text must give a label,
// never a crash or a hang.
#include <cstddef>
#include <cstdint>
#include <string>

#include "app/ResourceLookup.h"
#include "core/RichTextEx.h"
#include "engine/ErrorBoundary.h"
#include "engine/Log.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogToStderr(false);
    app::installResourceLookup();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::guarded("richtext", [&] {
        auto label = core::RichTextEx::create();
        label->setText(text);
        label->setMultiLineMode(true);
        label->setContentSize(engine::Size(300, 200));
        label->formatText();
        // Read back once more: entities both ways.
        (void)core::RichTextEx::htmlEncode(core::RichTextEx::htmlDecode(text));
    });
    return 0;
}
