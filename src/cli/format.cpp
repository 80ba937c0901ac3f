/*
 * Rewrites a network file on standard output, either tidied in its own text form or turned from
 * one form into another. Both paths load the file, let a reader accept it and print after that, so
 * a refusal leaves standard output empty, puts its reason on standard error and returns 2. Past
 * that point the exit code is whatever printOut returns.
 */
#include "cli/format.h"

#include <cstdio>
#include <iostream>

#include "app/network_text.h"
#include "cli/output.h"
#include "network/file_loader.h"
#include "network/network_reader.h"

namespace korvel::cli {

int formatFile(const std::string& path, Precision precision, Language language, Limits limits) {
    const LoadedFile file = loadFile(path, language);
    if (!file.ok) {
        std::cerr << file.message << '\n';
        return 2;
    }
    // Only a text the reader takes is tidied: the form of a refused one could
    // hide where it went wrong.
    MemoryTextBox box;
    box.setText(file.text);
    Network<double> precise;
    Network<float> single;
    // The network filled here is dropped: reading it in the run's precision and limits is the
    // test, and the text printed is made from the file's own.
    const ReadResult read = precision == Precision::precise
                                ? readNetwork(box, precise, language, limits)
                                : readNetwork(box, single, language, limits);
    if (!read.ok) {
        std::cerr << read.message << '\n';
        return 2;
    }
    const std::string text = formatNetworkText(file.text);
    return printOut(text, language);
}

int convertFile(const std::string& path, NetworkFormat from, NetworkFormat to,
                const InputOptions& options) {
    const LoadedFile file = loadFile(path, options.language);
    if (!file.ok) {
        std::cerr << file.message << '\n';
        return 2;
    }
    const NamedNetworkRead read = readNamedNetwork(file.text, from, options);
    if (!read.ok) {
        std::cerr << read.message << '\n';
        return 2;
    }
    const std::string text = writeNetwork(read.network, to);
    return printOut(text, options.language);
}

}  // namespace korvel::cli
