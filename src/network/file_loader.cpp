/*
 * Loading runs in stages: loadFile gathers raw bytes from a path or standard input, decode settles
 * on one encoding and converts to UTF-8, and decodeText then checks line lengths. The order of
 * tests in decode matters, because later encodings accept bytes that belong to earlier ones. A
 * failure at any stage comes back as a message in the result, and loadFile puts the file's name
 * before those that come from decoding.
 */
#include "network/file_loader.h"

#include <fcntl.h>
#include <iconv.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "network/system_error.h"
#include "network/text_measure.h"

namespace korvel {

namespace {

// Converts through a fixed buffer, appending each filled part to out. On failure out may hold the
// text converted so far, so callers clear it. Empty input succeeds with empty text.
bool convert(const char* from, std::string_view bytes, std::string& out) {
    iconv_t cd = iconv_open("UTF-8", from);
    // (iconv_t)-1 is how iconv_open says it failed.
    if (cd == reinterpret_cast<iconv_t>(-1)) return false;  // NOLINT(performance-no-int-to-ptr)
    out.clear();
    // iconv takes a pointer to non-const bytes, so it is given a copy.
    std::string input(bytes);
    char* in = input.data();
    std::size_t inLeft = input.size();
    char buffer[4096];
    bool ok = true;
    while (inLeft > 0) {
        char* o = buffer;
        std::size_t outLeft = sizeof buffer;
        std::size_t r = iconv(cd, &in, &inLeft, &o, &outLeft);
        out.append(buffer, sizeof buffer - outLeft);
        // E2BIG only says that the buffer is full: iconv has advanced in and inLeft, and the next
        // turn goes on from there. Any other error ends the conversion, including a sequence cut
        // short, such as UTF-16 of 3 bytes.
        if (r == static_cast<std::size_t>(-1) && errno != E2BIG) {
            ok = false;
            break;
        }
    }
    iconv_close(cd);
    return ok;
}

// The first line longer than the window can lay out in reasonable time, and how
// long it is; none: 0.
std::pair<std::size_t, std::size_t> longLine(std::string_view text) {
    // Lines count from 1, which leaves 0 free to mean that none is too long.
    std::size_t line = 1;
    std::size_t length = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r' || c == '\n') {
            if (length > maxLineCharacters) return {line, length};
            // CR LF is one line end, so "a\r\nb" has two lines; a lone CR or LF ends a line too.
            if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
            ++line;
            length = 0;
        } else if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) {
            // UTF-8 continuation bytes (10xxxxxx) are passed over, so this counts characters: a
            // two-byte Cyrillic letter adds 1.
            ++length;
        }
    }
    // The last line may have no line end, so it is measured here.
    if (length > maxLineCharacters) return {line, length};
    return {0, 0};
}

// "UTF-16LE" or "UTF-16BE" for a text that reads as UTF-16 without its mark:
// network files are mostly digits and blanks, whose second byte (LE) or first
// (BE) is zero in UTF-16, while no text of any other encoding has zero bytes.
const char* unmarkedUtf16(std::string_view bytes) {
    // Zero bytes at even offsets, then at odd ones.
    std::size_t zeros[2] = {0, 0};
    for (std::size_t i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0') ++zeros[i % 2];
    const std::size_t pairs = bytes.size() / 2;
    if (pairs == 0) return nullptr;
    // At least half the pairs need a zero on one side, with at most an eighth as many on the
    // other. "12" as 31 00 32 00 has 2 pairs, zeros[1] = 2 and zeros[0] = 0, which gives UTF-16LE.
    if (zeros[1] * 2 >= pairs && zeros[0] * 8 <= zeros[1]) return "UTF-16LE";
    if (zeros[0] * 2 >= pairs && zeros[1] * 8 <= zeros[0]) return "UTF-16BE";
    return nullptr;
}

LoadedFile decode(std::string_view bytes, Language language);

}  // namespace

// Reads each lead byte for the sequence's length, gathers the code point from the continuation
// bytes, then checks its range. Empty text is valid.
bool isValidUtf8(std::string_view s) {
    std::size_t i = 0;
    const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    while (i < s.size()) {
        unsigned char c = byte(i);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int more;
        unsigned min;
        unsigned cp;
        if ((c & 0xE0) == 0xC0) {
            more = 1, min = 0x80, cp = c & 0x1Fu;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2, min = 0x800, cp = c & 0x0Fu;
        } else if ((c & 0xF8) == 0xF0) {
            more = 3, min = 0x10000, cp = c & 0x07u;
        } else {
            return false;
        }
        // The index of the sequence's last byte must lie inside the text, or the loop below would
        // read past its end.
        if (i + static_cast<std::size_t>(more) >= s.size()) return false;
        for (int k = 1; k <= more; ++k) {
            unsigned char cc = byte(i + static_cast<std::size_t>(k));
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3Fu);
        }
        // Refuses forms longer than needed, values past Unicode's end and surrogates. C0 AF, for
        // example, gives 0x2F, below the two-byte minimum of 0x80.
        if (cp < min || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
        i += static_cast<std::size_t>(more) + 1;
    }
    return true;
}

LoadedFile decodeText(std::string_view bytes, Language language) {
    LoadedFile result = decode(bytes, language);
    if (!result.ok) return result;
    if (const auto [line, length] = longLine(result.text); line != 0) {
        result.ok = false;
        result.text.clear();
        result.text.shrink_to_fit();
        result.message = longLineMessage(line, length, language);
        // The message is given the number counted from 1, while this field counts from 0.
        result.line = static_cast<int>(line) - 1;
    }
    return result;
}

namespace {

LoadedFile decode(std::string_view bytes, Language language) {
    LoadedFile result;
    const auto starts = [&](std::string_view prefix) {
        return bytes.substr(0, prefix.size()) == prefix;
    };
    if (starts("\xEF\xBB\xBF")) {
        std::string_view body = bytes.substr(3);
        // A mark is binding: bad bytes after it are refused, not tried as Windows-1251.
        if (!isValidUtf8(body)) {
            result.message =
                say(language,
                    "Файл помечен как UTF-8, но содержит недопустимые последовательности байтов.",
                    "The file is marked as UTF-8 but holds invalid byte sequences.");
            return result;
        }
        result.text.assign(body);
        result.ok = true;
        return result;
    }
    // UTF-32's marks begin as UTF-16LE's does: told apart first, and named.
    const char* utf32 = nullptr;
    // The explicit length keeps the zero bytes. Without it this prefix would end after FF FE and
    // match every marked UTF-16LE file, and the next one would be empty and match everything.
    if (starts(std::string_view("\xFF\xFE\0\0", 4))) utf32 = "UTF-32LE";
    if (starts(std::string_view("\0\0\xFE\xFF", 4))) utf32 = "UTF-32BE";
    if (utf32 != nullptr) {
        result.message =
            say(language, "Файл помечен как ", "The file is marked as ") + std::string(utf32) +
            say(language, ": эта кодировка не читается. Сохраните файл в UTF-8 или в UTF-16.",
                ": that encoding is not read. Save the file in UTF-8 or in UTF-16.");
        return result;
    }
    const char* utf16 = nullptr;
    if (starts("\xFF\xFE")) utf16 = "UTF-16LE";
    if (starts("\xFE\xFF")) utf16 = "UTF-16BE";
    if (utf16 != nullptr) {
        if (!convert(utf16, bytes.substr(2), result.text)) {
            result.text.clear();
            result.message = say(language, "Файл помечен как ", "The file is marked as ") +
                             std::string(utf16) +
                             say(language, ", но не может быть прочитан в этой кодировке.",
                                 " but cannot be read in that encoding.");
            return result;
        }
        result.ok = true;
        return result;
    }
    // This must precede the UTF-8 test, since digits with zero bytes between them are valid UTF-8
    // as well.
    if (const char* unmarked = unmarkedUtf16(bytes)) {
        result.message =
            say(language, "Текст похож на ", "The text looks like ") + std::string(unmarked) +
            say(language,
                " без метки порядка байтов (BOM). Сохраните файл в UTF-8 или в UTF-16 с меткой.",
                " without a byte-order mark (BOM). Save the file in UTF-8, or in UTF-16 with the "
                "mark.");
        return result;
    }
    if (isValidUtf8(bytes)) {
        result.text.assign(bytes);
        result.ok = true;
        return result;
    }
    // Comes last because a single-byte code page accepts nearly any bytes.
    if (!convert("WINDOWS-1251", bytes, result.text)) {
        result.text.clear();
        result.message = say(language, "Не удалось прочитать текст файла: кодировка не распознана.",
                             "Could not read the file's text: its encoding is not recognised.");
        return result;
    }
    result.ok = true;
    return result;
}

}  // namespace

namespace {

// How long a named pipe may keep its reader waiting for a writer.
constexpr int pipeWaitSeconds = 10;

// The file opened for reading. A named pipe opens at once, without waiting
// for a writer, and is then given pipeWaitSeconds for one to write or close:
// one nobody writes to would otherwise keep the program waiting for ever.
// Null with the message when it cannot be read.
FILE* openForReading(const std::string& path, std::string& message, Language language) {
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        message = say(language, "Не удалось открыть файл ", "Could not open the file ") +
                  inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
        return nullptr;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISFIFO(status.st_mode)) {
        pollfd watch{fd, POLLIN, 0};
        // A writer that closes without writing also ends the wait: poll reports a hang-up even
        // when only POLLIN is asked for.
        if (poll(&watch, 1, pipeWaitSeconds * 1000) <= 0) {
            close(fd);
            message = say(language, "Канал ", "The pipe ") + inQuotes(language, path) +
                      say(language, ": за ", ": nobody wrote to it or closed it within ") +
                      std::to_string(pipeWaitSeconds) +
                      say(language, " с в него никто не написал и не закрыл его.", " s.");
            return nullptr;
        }
    }
    // Blocking mode is restored so that fread waits for a slow writer; otherwise a pause between
    // writes would be a read error.
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        // The message is built before close, which may change errno. The descriptor is still ours
        // to close, as fdopen takes it over only on success.
        message = say(language, "Не удалось открыть файл ", "Could not open the file ") +
                  inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
        close(fd);
    }
    return file;
}

}  // namespace

LoadedFile loadFile(const std::string& path, Language language) {
    LoadedFile result;
    const bool standardInput = path == "-";
    // Standard input gets a deleter that does nothing, so it stays open for the rest of the
    // process.
    std::unique_ptr<FILE, int (*)(FILE*)> file(
        standardInput ? stdin : openForReading(path, result.message, language),
        standardInput ? [](FILE*) { return 0; } : &std::fclose);
    if (!file) return result;
    std::string bytes;
    char buffer[65536];
    for (;;) {
        std::size_t got = std::fread(buffer, 1, sizeof buffer, file.get());
        bytes.append(buffer, got);
        // Checked after each block, so an endless input is stopped at most 64 KiB past the limit.
        // Exactly 16 MiB passes.
        if (bytes.size() > maxFileSize) {
            result.message =
                say(language, "Файл ", "The file ") + inQuotes(language, path) +
                say(language, " слишком велик: больше 16 МиБ.", " is too large: over 16 MiB.");
            return result;
        }
        // A short read means the end or an error, and ferror tells which.
        if (got < sizeof buffer) {
            if (std::ferror(file.get())) {
                result.message =
                    say(language, "Не удалось прочитать файл ", "Could not read the file ") +
                    inQuotes(language, path) + ": " + systemErrorText(errno, language) + ".";
                return result;
            }
            break;
        }
    }
    result = decodeText(bytes, language);
    if (!result.ok)
        result.message =
            say(language, "Файл ", "File ") + inQuotes(language, path) + ": " + result.message;
    return result;
}

}  // namespace korvel
