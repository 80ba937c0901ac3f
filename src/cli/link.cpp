#include "cli/link.h"

#include <cstdio>
#include <filesystem>
#include <iostream>

#include "app/controls.h"
#include "app/program.h"
#include "cli/output.h"
#include "network/text_box.h"

namespace korvel::cli {

std::string installedPage() {
    std::error_code error;
    const std::filesystem::path program = std::filesystem::read_symlink("/proc/self/exe", error);
    return installedPageAddress(error ? std::string("/usr/bin") : program.parent_path().string());
}

int printLink(const std::string& path, const std::string& pageAddress, const LinkSettings& settings,
              Language language, Limits limits) {
    // Read as a run would read it: a link is for others to open, and one to a
    // network the reader refuses is not made; a report saved after the network
    // in the file is set aside, as the page would set it aside.
    MemoryTextBox box;
    FixedControls controls;
    Program program(box, controls);
    program.setHistoryKept(false);
    program.setMessageLanguage(language);
    program.setPrecision(settings.precision.value_or(Precision::single));
    program.setLimits(limits);
    program.activate();
    const Outcome opened = program.open(path);
    if (!opened.ok) {
        std::cerr << opened.message << '\n';
        return 2;
    }
    const std::string link = networkLink(pageAddress, typedTextOf(program, box), settings) + '\n';
    return printOut(link, language);
}

}  // namespace korvel::cli
