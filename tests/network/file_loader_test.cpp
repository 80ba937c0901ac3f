#include "network/file_loader.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "network/system_error.h"

namespace korvel {
namespace {

TEST(FileLoader, DecodesByMarkOrContent) {
    struct Case {
        std::string bytes;
        std::string text;
    };
    const Case cases[] = {
        {"1 2\n", "1 2\n"},
        {"\xEF\xBB\xBF"
         "1 2 \xD0\xAF\n",
         "1 2 Я\n"},
        {std::string("\xFF\xFE"
                     "1\0 \0\x2F\x04\n\0",
                     10),
         "1 Я\n"},
        {std::string("\xFE\xFF\0"
                     "1\0 \x04\x2F\0\n",
                     10),
         "1 Я\n"},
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

// Without its mark, UTF-16 would pass for UTF-8 with a zero byte after every
// digit, and the reader would quote that byte: it is named for what it is.
TEST(FileLoader, NamesUtf16WithoutAMark) {
    const std::string little(
        "3\0 \0"
        "3\0 \0"
        "0\0 \0"
        "2\0 \0"
        "1\0"
        "0\0\n\0",
        20);
    const std::string big = std::string(1, '\0') + little.substr(0, little.size() - 1);
    const auto message = [](const std::string& utf16) {
        return "Текст похож на " + utf16 +
               " без метки порядка байтов (BOM). Сохраните файл в UTF-8 или в UTF-16 с меткой.";
    };
    EXPECT_EQ(decodeText(little).message, message("UTF-16LE"));
    EXPECT_EQ(decodeText(big).message, message("UTF-16BE"));
    EXPECT_FALSE(decodeText(little).ok);
    // Cyrillic notes have no zero byte in either half; one stray zero byte is no UTF-16.
    const std::string cyrillic("3\0 \0\x2F\x04\x2F\x04\x2F\x04\n\0", 12);
    EXPECT_EQ(decodeText(cyrillic).message, message("UTF-16LE"));
    EXPECT_TRUE(decodeText(std::string("3 3 0 2 1\0\n", 11)).ok);
}

// UTF-32's marks begin as UTF-16LE's: such a file was read as UTF-16 into
// nonsense. It is named and refused.
TEST(FileLoader, NamesUtf32ByItsMark) {
    const std::string little = std::string("\xFF\xFE\0\0", 4) + std::string("3\0\0\0", 4);
    const std::string big = std::string("\0\0\xFE\xFF", 4) + std::string(
                                                                 "\0\0\0"
                                                                 "3",
                                                                 4);
    EXPECT_FALSE(decodeText(little).ok);
    EXPECT_EQ(decodeText(little).message,
              "Файл помечен как UTF-32LE: эта кодировка не читается. Сохраните файл в UTF-8 или "
              "в UTF-16.");
    EXPECT_EQ(decodeText(big, Language::english).message,
              "The file is marked as UTF-32BE: that encoding is not read. Save the file in UTF-8 "
              "or in UTF-16.");
    // UTF-16LE with its mark, and a first character that is not U+0000, is still UTF-16.
    EXPECT_TRUE(decodeText(std::string("\xFF\xFE"
                                       "3\0",
                                       4))
                    .ok);
}

// A named pipe nobody writes to once kept the reader waiting for ever: it is
// given a few seconds, then refused; one with a writer is read as a file.
TEST(FileLoader, ANamedPipeWithoutAWriterIsRefused) {
    const std::string path = ::testing::TempDir() + "korvel_pipe_" + std::to_string(getpid());
    std::remove(path.c_str());
    ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
    const LoadedFile idle = loadFile(path);
    EXPECT_FALSE(idle.ok);
    EXPECT_EQ(idle.message,
              "Канал «" + path + "»: за 10 с в него никто не написал и не закрыл его.");
    std::thread writer([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
        std::ofstream(path, std::ios::binary) << "2 1 0 1 10\n0 1 5 1 1\n";
    });
    const LoadedFile written = loadFile(path);
    writer.join();
    EXPECT_TRUE(written.ok) << written.message;
    EXPECT_EQ(written.text, "2 1 0 1 10\n0 1 5 1 1\n");
    std::remove(path.c_str());
}

TEST(FileLoader, SystemErrorsInRussian) {
    struct Case {
        int error;
        const char* text;
    };
    const Case cases[] = {
        {ENOENT, "нет такого файла или каталога"},
        {EACCES, "доступ запрещен"},
        {ENOSPC, "на устройстве не осталось места"},
        {EISDIR, "это каталог"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(systemErrorText(c.error), c.text);
        // Qt's errorString is the system's English text.
        EXPECT_EQ(systemErrorText(std::string_view(std::strerror(c.error))), c.text);
    }
    EXPECT_EQ(systemErrorText(ETXTBSY), std::strerror(ETXTBSY));
    EXPECT_EQ(systemErrorText(std::string_view("Unknown error")), "Unknown error");
}

TEST(FileLoader, ReadsFilesAndExplainsFailures) {
    const std::string path = ::testing::TempDir() + "korvel_loader.txt";
    { std::ofstream(path, std::ios::binary) << "3 3 0 2 10\r\n"; }
    const LoadedFile file = loadFile(path);
    ASSERT_TRUE(file.ok);
    EXPECT_EQ(file.text, "3 3 0 2 10\r\n");

    const LoadedFile missing = loadFile("/nonexistent/korvel.txt");
    EXPECT_FALSE(missing.ok);
    EXPECT_EQ(missing.message,
              "Не удалось открыть файл «/nonexistent/korvel.txt»: нет такого файла или каталога.");
    const LoadedFile folder = loadFile(::testing::TempDir());
    EXPECT_FALSE(folder.ok);
    EXPECT_TRUE(folder.message.ends_with(": это каталог.")) << folder.message;

    { std::ofstream(path, std::ios::binary) << "3 3 0 2 10\n" << std::string(100001, '7'); }
    EXPECT_EQ(loadFile(path).message,
              "Файл «" + path + "»: Строка 2 длиннее 100 000 знаков (100 001 знак).");

    { std::ofstream(path, std::ios::binary) << std::string(maxFileSize + 1, ' '); }
    const LoadedFile large = loadFile(path);
    EXPECT_FALSE(large.ok);
    EXPECT_NE(large.message.find("слишком велик"), std::string::npos);
    std::remove(path.c_str());
}

}  // namespace
}  // namespace korvel
