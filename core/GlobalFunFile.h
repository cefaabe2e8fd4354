#pragma once
// File functions of the global library for the writable folder. On Windows a
// path is converted to the desktop's GBK code page (the host's TGBK) before
// the file is opened.
#include <string>
#include <vector>

namespace core {

std::string get_utf8_writable_path();
// The writable folder's path converted to GBK.
std::string get_ascii_writable_path();
// The whole content of the file; a file that cannot be opened is an error.
std::string read_files(const std::string& path);
// Replaces the file with the lines, each followed by "\n". The new content
// replaces the old one at once (readers never see a part of it); a file that
// cannot be written is an error.
void write_content(const std::string& path, const std::vector<std::string>& lines);
// Kind 0: whether the file is on the search path; any other kind: whether a
// sprite frame of that name is loaded.
bool checkFileIsExist(const std::string& name, int kind = 0);

}  // namespace core
