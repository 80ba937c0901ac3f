#include "network/system_error.h"

#include <cerrno>
#include <cstring>
#include <utility>

namespace korvel {

namespace {

// The errors a user can cause and mend: a wrong name, a file of another user's,
// a full disk, a folder chosen for a file.
constexpr std::pair<int, const char*> russian[] = {
    {ENOENT, "нет такого файла или каталога"},
    {EACCES, "доступ запрещен"},
    {EPERM, "операция не позволена"},
    {ENOSPC, "на устройстве не осталось места"},
    {EDQUOT, "превышена дисковая квота"},
    {EISDIR, "это каталог"},
    {ENOTDIR, "часть пути не является каталогом"},
    {EROFS, "файловая система только для чтения"},
    {ENAMETOOLONG, "слишком длинное имя файла"},
    {EFBIG, "файл слишком велик"},
    {EIO, "ошибка ввода-вывода"},
};

}  // namespace

std::string systemErrorText(int error) {
    for (const auto& [code, text] : russian)
        if (code == error) return text;
    return std::strerror(error);
}

std::string systemErrorText(std::string_view systemText) {
    for (const auto& [code, text] : russian)
        if (systemText == std::strerror(code)) return text;
    return std::string(systemText);
}

}  // namespace korvel
