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

// The window would lay out such a line for minutes: the file is refused first.
TEST(FileLoader, RefusesALineLongerThanTheWindowCanShow) {
    struct Case {
        std::string text;
        std::string message;  // empty: read
    };
    const std::string longest(100000, 'x');
    const Case cases[] = {
        {"3 3 0 2 10\n" + longest + "\n" + std::string(1000000, '\n'), ""},
        {"3 3 0 2 10\r\n\r" + longest + "x", "Строка 3 длиннее 100 000 знаков (100 001 знак)."},
        {std::string(10000000, '7') + "\n", "Строка 1 длиннее 100 000 знаков (10 000 000 знаков)."},
    };
    for (const Case& c : cases) {
        const LoadedFile file = decodeText(c.text);
        EXPECT_EQ(file.ok, c.message.empty()) << c.message;
        EXPECT_EQ(file.message, c.message);
    }
    // In Windows-1251 a Cyrillic letter is one byte, in UTF-8 two: characters count.
    EXPECT_TRUE(decodeText(std::string(100000, '\xDF')).ok);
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

    { std::ofstream(path, std::ios::binary) << "3 3 0 2 10\n" << std::string(100001, '7'); }
    EXPECT_EQ(loadFile(path).message, "Файл «" + path + "»: Строка 2 длиннее 100 000 знаков (100 001 знак).");

    { std::ofstream(path, std::ios::binary) << std::string(maxFileSize + 1, ' '); }
    const LoadedFile large = loadFile(path);
    EXPECT_FALSE(large.ok);
    EXPECT_NE(large.message.find("слишком велик"), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace korvel
