#pragma once
// Real zip packages made by the tests with libzip, including the kinds a
// hostile or damaged server could hand out: names that climb out of the
// folder, absolute names, symbolic links, and archives cut short.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace assetstest {

struct ZipItem {
    std::string name;     // a name ending in "/" is a folder
    std::string content;  // for a link: its target
    bool symlink = false;
};

// Writes the items in order into a zip file at `path`.
inline void writeZip(const std::filesystem::path& path, const std::vector<ZipItem>& items) {
    int code = 0;
    zip_t* za = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(za, nullptr) << "zip_open " << code;
    for (const ZipItem& item : items) {
        zip_int64_t index = -1;
        if (!item.name.empty() && item.name.back() == '/') {
            index = zip_dir_add(za, item.name.c_str(), ZIP_FL_ENC_UTF_8);
        } else {
            zip_source_t* src = zip_source_buffer(za, item.content.data(), item.content.size(), 0);
            ASSERT_NE(src, nullptr);
            index = zip_file_add(za, item.name.c_str(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
            if (index < 0) zip_source_free(src);
        }
        ASSERT_GE(index, 0) << item.name << ": " << zip_strerror(za);
        if (item.symlink) {
            const zip_uint32_t mode = (S_IFLNK | 0777u) << 16;
            ASSERT_EQ(zip_file_set_external_attributes(za, static_cast<zip_uint64_t>(index), 0,
                                                       ZIP_OPSYS_UNIX, mode),
                      0);
        }
    }
    ASSERT_EQ(zip_close(za), 0);
}

inline std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The zip bytes of the items.
inline std::string zipBytes(const std::filesystem::path& scratch,
                            const std::vector<ZipItem>& items) {
    writeZip(scratch, items);
    if (::testing::Test::HasFatalFailure()) return {};
    std::string bytes = readFile(scratch);
    std::filesystem::remove(scratch);
    return bytes;
}

inline void writeFile(const std::filesystem::path& path, const std::string& content) {
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
}

}  // namespace assetstest
