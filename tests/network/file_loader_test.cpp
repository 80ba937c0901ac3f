#include "network/file_loader.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace korvel {
namespace {

TEST(FileLoader, DecodesByMarkOrContent) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"1 2\n", "1 2\n"},
        {"\xEF\xBB\xBF" "1 2 \xD0\xAF\n", "1 2 Я\n"},
        {std::string("\xFF\xFE" "1\0 \0\x2F\x04\n\0", 10), "1 Я\n"},
        {std::string("\xFE\xFF\0" "1\0 \x04\x2F\0\n", 10), "1 Я\n"},
        // Not UTF-8: an older file in Windows-1251 with a Cyrillic note after the arcs.
        {"2 1 0 1 5\n0 1 1 1 1\n\xCF\xF0\xE8\xEC\xE5\xF0\n", "2 1 0 1 5\n0 1 1 1 1\nПример\n"},
    };
    for (const Case& c : cases) {
        const LoadedFile file = decodeText(c.bytes);
        ASSERT_TRUE(file.ok) << file.message;
        EXPECT_EQ(file.text, c.text);
    }
}

TEST(FileLoader, RejectsBrokenUnicodeBehindAMark) {
    EXPECT_FALSE(decodeText("\xEF\xBB\xBF\xC3").ok);
    EXPECT_FALSE(decodeText(std::string("\xFF\xFE\x00\xD8", 4)).ok);  // lone surrogate
}

TEST(FileLoader, ReadsFilesAndExplainsFailures) {
    const std::string path = ::testing::TempDir() + "korvel_loader.txt";
    { std::ofstream(path, std::ios::binary) << "3 3 0 2 10\r\n"; }
    const LoadedFile file = loadFile(path);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.text, "3 3 0 2 10\r\n");

    const LoadedFile missing = loadFile("/nonexistent/korvel.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message, "Не удалось открыть файл «/nonexistent/korvel.txt»: No such file or directory.");

    EXPECT_FALSE(loadFile(::testing::TempDir()).ok);  // a directory

    { std::ofstream(path, std::ios::binary) << std::string(maxFileSize + 1, ' '); }
    const LoadedFile large = loadFile(path);
    EXPECT_FALSE(large.ok);
    EXPECT_NE(large.message.find("слишком велик"), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace korvel
