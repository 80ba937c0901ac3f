// Arbitrary bytes as a network file: the loader, the reader, and for a text that
// is accepted a bounded run to the end with the report on, in both precisions,
// then the check and a Repeat.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/program.h"
#include "network/file_loader.h"

namespace {

// Far more than a network that ends needs: a guard for a run that would not end.
constexpr int maxPasses = 3000;

void run(const std::string& text, korvel::Precision precision) {
    korvel::MemoryTextBox box;
    korvel::FixedControls controls(true, korvel::RunMode::toEnd);
    korvel::Program program(box, controls);
    program.activate();
    program.setPrecision(precision);
    if (!program.openText(text).ok) return;
    int passes = 0;
    while (passes < maxPasses && program.pass()) ++passes;
    program.check();
    (void)program.snapshot();
    // Repeat takes the report away and starts over on the same text.
    if (!program.repeat().ok || program.iteration() != 0) __builtin_trap();
    for (passes = 0; passes < 10 && program.pass(); ++passes) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const korvel::LoadedFile file =
        korvel::decodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.ok) return 0;
    run(file.text, korvel::Precision::single);
    run(file.text, korvel::Precision::precise);
    return 0;
}
