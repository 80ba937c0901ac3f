// Arbitrary bytes as a CSV list, a JSON network and DIMACS lines: a form the
// readers take gives a network text the text reader takes, and that network
// written as CSV or JSON reads back to the same network and the same bytes.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "app/network_formats.h"
#include "network/file_loader.h"
#include "network/network_reader.h"
#include "network/text_box.h"

namespace {

using korvel::NetworkFormat;

void check(const std::string& text, NetworkFormat form) {
    korvel::InputOptions options;
    options.limits = korvel::largeLimits;
    const korvel::NamedNetworkRead read = korvel::readNamedNetwork(text, form, options);
    if (!read.ok) {
        if (read.message.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    const std::string networkText = korvel::writeNetwork(read.network, NetworkFormat::text);
    korvel::MemoryTextBox box;
    box.setText(networkText);
    korvel::Network<float> net;
    if (!korvel::readNetwork(box, net, korvel::Language::russian, korvel::largeLimits).ok)
        __builtin_trap();
    // CSV keeps every number as written; JSON writes some in its own form ("+5"
    // as 5, ".5" as 0.5), and then keeps those.
    for (const NetworkFormat to : {NetworkFormat::csv, NetworkFormat::json}) {
        const std::string written = korvel::writeNetwork(read.network, to);
        const korvel::NamedNetworkRead again = korvel::readNamedNetwork(written, to, options);
        if (!again.ok || korvel::writeNetwork(again.network, to) != written) __builtin_trap();
        if (to == NetworkFormat::csv &&
            korvel::writeNetwork(again.network, NetworkFormat::text) != networkText)
            __builtin_trap();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size > 64 * 1024) return 0;
    const korvel::LoadedFile file =
        korvel::decodeText(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!file.ok) return 0;
    for (const NetworkFormat form :
         {NetworkFormat::csv, NetworkFormat::json, NetworkFormat::dimacs})
        check(file.text, form);
    return 0;
}
