/*
 * Turns a system error, given as an errno value or as the system's own wording, into a short
 * phrase in the chosen language, through one table that both overloads scan.
 */
#include "network/system_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvel {

namespace {

// The errors a user can cause and mend: a wrong name, a file of another user's,
// a full disk, a folder chosen for a file.
struct Reason {
    int code;
    const char* russian;
    const char* english;
};

// A new row serves both overloads; codes must stay distinct, since the first match wins.
constexpr Reason reasons[] = {
    {ENOENT, "нет такого файла или каталога", "no such file or directory"},
    {EACCES, "доступ запрещен", "permission denied"},
    {EPERM, "операция не позволена", "operation not permitted"},
    {ENOSPC, "на устройстве не осталось места", "no space left on device"},
    {EDQUOT, "превышена дисковая квота", "disk quota exceeded"},
    {EISDIR, "это каталог", "is a directory"},
    {ENOTDIR, "часть пути не является каталогом", "a part of the path is not a directory"},
    {EROFS, "файловая система только для чтения", "read-only file system"},
    {ENAMETOOLONG, "слишком длинное имя файла", "file name too long"},
    {EFBIG, "файл слишком велик", "file too large"},
    {EIO, "ошибка ввода-вывода", "input/output error"},
};

}  // namespace

std::string systemErrorText(int error, Language language) {
    for (const Reason& reason : reasons)
        if (reason.code == error) return say(language, reason.russian, reason.english);
    // A code with no row gets the C library's wording, whatever the language; the returned string
    // is a copy, because a later strerror call may overwrite its buffer.
    return std::strerror(error);
}

// Finds the code backwards, by comparing the text with strerror of each row, so only the whole,
// exact wording matches: a prefix such as a file name prevents it.
std::string systemErrorText(std::string_view systemText, Language language) {
    for (const Reason& reason : reasons)
        if (systemText == std::strerror(reason.code))
            return say(language, reason.russian, reason.english);
    // Unmatched text, empty included, comes back unchanged.
    return std::string(systemText);
}

}  // namespace korvel
