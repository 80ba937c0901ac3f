// A locale whose numbers have a decimal comma, as users run the program: the
// system's ru_RU.UTF-8, else one made once with localedef in the test's build
// folder (KORVEL_LOCALE_DIR), found through LOCPATH.
#pragma once

#include <locale.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace korvel::testing {

inline bool commaLocale(const char*& name) {
    name = "ru_RU.UTF-8";
    const auto usable = [&] {
        const locale_t l = newlocale(LC_NUMERIC_MASK, name, static_cast<locale_t>(nullptr));
        if (l == static_cast<locale_t>(nullptr)) return false;
        freelocale(l);
        return true;
    };
    if (usable()) return true;
    // Made before the first look there: glibc remembers a locale it did not find.
    const std::string made = std::string(KORVEL_LOCALE_DIR) + "/" + name;
    if (!std::filesystem::exists(made + "/LC_NUMERIC")) {
        std::filesystem::create_directories(KORVEL_LOCALE_DIR);
        const std::string command = "localedef -i ru_RU -f UTF-8 " + made + " >/dev/null 2>&1";
        [[maybe_unused]] const int status = std::system(command.c_str());
    }
    setenv("LOCPATH", KORVEL_LOCALE_DIR, 1);
    return usable();
}

}  // namespace korvel::testing
