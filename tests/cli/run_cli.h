// korvel-cli run as a process for the command-line tests: a network text on
// standard input, standard output and error read back, under a chosen locale.
// KORVEL_CLI names the program.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace {

struct Outcome {
    int exitCode = -1;
    std::string out;
    std::string err;
};

std::string slurp(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A file name of this test process's own (tests run as parallel processes).
std::string scratch(const std::string& name) {
    return ::testing::TempDir() + "korvel_cli_" + std::to_string(getpid()) + "_" + name;
}

// Runs korvel-cli with `environment` before it on the shell's line ("LC_ALL=C",
// "env -u LANG LANG=en_US.UTF-8"), standard output into a file of its own or into
// `output`.
Outcome runIn(const std::string& environment, const std::string& arguments,
              const std::string& input, const std::string& output = "",
              const std::string& program = KORVEL_CLI) {
    static int calls = 0;
    const std::string base = scratch(std::to_string(++calls));
    const std::string in = base + "_in", out = base + "_out", err = base + "_err";
    std::ofstream(in, std::ios::binary) << input;
    const std::string command = environment + " " + program + " " + arguments + " <" + in + " >" +
                                (output.empty() ? out : output) + " 2>" + err;
    const int status = std::system(command.c_str());
    Outcome run;
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    run.out = slurp(out);
    run.err = slurp(err);
    for (const std::string& path : {in, out, err}) std::remove(path.c_str());
    return run;
}

// Runs korvel-cli under the locale `locale`, standard output into a file of its
// own or into `output`.
Outcome cli(const std::string& arguments, const std::string& input = "",
            const std::string& locale = "C", const std::string& output = "") {
    return runIn("LC_ALL=" + locale, arguments, input, output);
}

}  // namespace
