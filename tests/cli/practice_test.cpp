// korvel-cli --practice against its own trace, on the proof set's networks.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "network_generator.h"
#include "run_cli.h"

namespace {

using Json = nlohmann::ordered_json;

std::vector<Json> jsonLines(const std::string& text) {
    std::vector<Json> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(Json::parse(line));
    return lines;
}

std::string linesText(const std::vector<Json>& lines) {
    std::string text;
    for (const Json& line : lines) text += line.dump() + "\n";
    return text;
}

const std::set<std::string> integerKeys = {"thetaArc", "limitArc", "cycleNode"};

// Each part moved off by the least a grader must see: one unit in the third
// decimal, another arc or node, another outcome. Non-finite values stay out.
Json changed(const Json& trace) {
    Json answer;
    answer["iteration"] = trace["iteration"];
    const int arcs = static_cast<int>(trace["arcFlow"].size());
    const int nodes = static_cast<int>(trace["nodePotential"].size());
    const auto otherArc = [&](int j) { return j % arcs + 1; };
    for (const auto& [key, value] : trace.items()) {
        if (key == "iteration" || key == "explanation") continue;
        if (key == "kind") {
            answer[key] = value == "labelling" ? "path" : "labelling";
        } else if (key == "status") {
            answer[key] = "x";
        } else if (key == "cycleNode") {
            answer[key] = (value.get<int>() + 1) % nodes;
        } else if (integerKeys.count(key) != 0) {
            answer[key] = otherArc(value.get<int>());
        } else if (value.is_number()) {
            answer[key] = value.get<double>() + 0.001;
        } else if (value.is_array() && !value.empty() && value[0].is_number()) {
            Json list = value;
            if (key == "labelArcs") {
                std::size_t at = 0;
                while (at + 1 < list.size() && list[at].get<int>() <= 0) ++at;
                list[at] = list[at].get<int>() <= 0 ? 1 : otherArc(list[at].get<int>());
            } else if (key == "pathArcs") {
                list[0] = otherArc(list[0].get<int>());
            } else {
                list[0] = list[0].get<double>() + 0.001;
            }
            answer[key] = list;
        }
    }
    return answer;
}

// The reals written as fractions and products that give the same value.
Json asFormulas(const Json& trace, int& turn) {
    const auto formula = [&](double x) {
        char text[80];
        if (turn++ % 2 == 0)
            std::snprintf(text, sizeof text, "%.17g/7", x * 7);
        else
            std::snprintf(text, sizeof text, "%.17g*4", x / 4);
        return std::string(text);
    };
    Json answer = trace;
    for (auto& [key, value] : answer.items()) {
        if (integerKeys.count(key) != 0 || key == "iteration") continue;
        if (value.is_number_float()) value = formula(value.get<double>());
        if (value.is_array() && (key == "arcFlow" || key == "nodePotential"))
            for (Json& entry : value)
                if (entry.is_number_float()) entry = formula(entry.get<double>());
    }
    return answer;
}

struct Graded {
    std::vector<Json> passes;
    Json score;
};

Graded practise(const std::string& network, const std::string& precision,
                const std::vector<Json>& answers) {
    const std::string path = scratch("answers.jsonl");
    std::ofstream(path, std::ios::binary) << linesText(answers);
    const Outcome run = cli("--precision " + precision + " --practice " + path + " -", network);
    std::remove(path.c_str());
    EXPECT_EQ(run.exitCode, 0) << run.err;
    Graded graded;
    graded.passes = jsonLines(run.out);
    if (graded.passes.empty()) return graded;
    graded.score = graded.passes.back()["score"];
    graded.passes.pop_back();
    return graded;
}

// Every pass of every network of the proof set, its trace line fed back as the
// answer, is right; each part moved off is wrong with the trace's value; the
// reals written as fractions and products are right, and said to be read so.
TEST(CliPractice, GradesTheProofSetAgainstItsOwnTrace) {
    for (const char* precision : {"single", "double"}) {
        for (const auto& recipe : korvel::proof::proofSet(1)) {
            const std::string network = korvel::proof::generateNetwork(recipe);
            SCOPED_TRACE(korvel::proof::describe(recipe) + " " + precision);
            const std::vector<Json> trace = jsonLines(
                cli("--precision " + std::string(precision) + " --trace - -", network).out);
            ASSERT_FALSE(trace.empty());
            int asked = 0;
            for (const Json& line : trace) asked += static_cast<int>(line.size()) - 1;

            const Graded same = practise(network, precision, trace);
            ASSERT_EQ(same.passes.size(), trace.size());
            EXPECT_EQ(same.score, Json({{"right", asked}, {"asked", asked}}));
            for (const Json& pass : same.passes) EXPECT_TRUE(pass["wrong"].empty()) << pass;

            std::vector<Json> changedLines;
            for (const Json& line : trace) changedLines.push_back(changed(line));
            const Graded off = practise(network, precision, changedLines);
            ASSERT_EQ(off.passes.size(), trace.size());
            EXPECT_EQ(off.score["right"], 0);
            for (std::size_t i = 0; i < trace.size(); ++i) {
                EXPECT_TRUE(off.passes[i]["right"].empty()) << off.passes[i];
                for (const auto& [key, value] : changedLines[i].items()) {
                    if (key == "iteration") continue;
                    EXPECT_EQ(off.passes[i]["wrong"][key], trace[i][key])
                        << "pass " << i + 1 << " " << key;
                }
            }

            int turn = 0;
            std::vector<Json> formulas;
            for (const Json& line : trace) formulas.push_back(asFormulas(line, turn));
            const Graded read = practise(network, precision, formulas);
            EXPECT_EQ(read.score, Json({{"right", asked}, {"asked", asked}}));
            ASSERT_FALSE(read.passes.empty());
            const Json& forms = read.passes.front()["read"];
            EXPECT_EQ(forms["inputFlow"], "fraction");
            EXPECT_EQ(forms["outputFlow"], "product");
        }
    }
}

// Networks of every kind and at the edges of the numbers (the verdict audit's):
// the trace fed back is right there too, its exponents, "INF" and "NAN" read.
TEST(CliPractice, GradesOddNetworksAgainstTheirOwnTrace) {
    for (const char* precision : {"single", "double"}) {
        for (std::uint64_t seed = 1; seed <= 8; ++seed) {
            for (const std::string& network : {korvel::proof::generateWildNetwork(seed),
                                               korvel::proof::generateExtremeNetwork(seed)}) {
                SCOPED_TRACE("seed " + std::to_string(seed) + " " + precision);
                const std::vector<Json> trace = jsonLines(
                    cli("--large --precision " + std::string(precision) + " --trace - -", network)
                        .out);
                if (trace.empty()) continue;  // refused: nothing to answer
                int asked = 0;
                for (const Json& line : trace) asked += static_cast<int>(line.size()) - 1;
                const Graded same = practise(network, std::string(precision) + " --large", trace);
                EXPECT_EQ(same.score, Json({{"right", asked}, {"asked", asked}}));
            }
        }
    }
}

// The file's own faults: a line that is no answer is named; an answer to a
// pass that never runs is wrong with no value; the exit code is 0 whatever the score.
TEST(CliPractice, AnswerFileFaults) {
    const std::string network = korvel::proof::generateNetwork({3, 3});
    const std::string path = scratch("faulty.jsonl");
    struct Case {
        const char* text;
        int exitCode;
        const char* said;  // on standard output for 0, on standard error else
    };
    const Case cases[] = {
        {"{\"kind\":\"labelling\"}\n\n[1,2]\n", 2, "строка 3: не читается как ответ"},
        {"{\"iteration\":\"one\"}\n", 2, "строка 1:"},
        {"{\"theta\":{\"a\":1}}\n", 2, "строка 1:"},
        {"{\"iteration\":100000,\"kind\":\"end\",\"theta\":1}\n", 0,
         "{\"iteration\":100000,\"right\":[],\"wrong\":{\"kind\":null,\"theta\":null}}\n"
         "{\"score\":{\"right\":0,\"asked\":2}}\n"},
        {"{\"iteration\":1,\"kind\":\"labelling\",\"theta\":1}\n", 0,
         "{\"iteration\":1,\"right\":[\"kind\"],\"wrong\":{\"theta\":null}}\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        std::ofstream(path, std::ios::binary) << c.text;
        const Outcome run = cli("--practice " + path + " -", network);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.said), std::string::npos)
            << run.out << run.err;
    }
    std::remove(path.c_str());
    const Outcome missing = cli("--practice /nonexistent/answers.jsonl -", network);
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_NE(missing.err.find("/nonexistent/answers.jsonl"), std::string::npos);
    EXPECT_EQ(cli("--json --practice " + path + " -", network).exitCode, 2);
}

}  // namespace
