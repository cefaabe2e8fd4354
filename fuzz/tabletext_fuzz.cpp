// Feeds arbitrary bytes to the table-text reader. Any input must give either
// a table or a TableTextError, never a crash, a hang or another exception;
// a table that is read is walked fully so that every value is touched.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "core/GlobalFunTable.h"
#include "core/TableText.h"

namespace {

size_t walk(const core::TablePtr& table, size_t depth) {
    size_t n = 0;
    for (const auto& [key, value] : table->entries()) {
        n += key.toText().size() + value.toText().size();
        if (value.isTable() && depth < core::TableText::kMaxDepth + 1)
            n += walk(value.table(), depth + 1);
    }
    return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    try {
        core::TablePtr table = core::TableText::parse(text);
        walk(table, 0);
        core::Value copy = core::deepcopy(core::Value(table));
        walk(copy.table(), 0);
    } catch (const core::TableTextError&) {
        // malformed input is expected
    }
    // The lenient entry point never throws.
    (void)core::stringToTable(text);
    return 0;
}
