/*
 * Makes a uniquely named folder and deletes it again without throwing.
 */
#include "tests/support/TempDir.h"

#include <cstdlib>
#include <stdexcept>

namespace testkit {

TempDir::TempDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "hall-test-XXXXXX").string();
    // mkdtemp replaces the X's in place, so tmpl then holds the real path.
    if (!mkdtemp(tmpl.data())) throw std::runtime_error("mkdtemp failed");
    path_ = tmpl;
}

TempDir::~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
}

}  // namespace testkit
