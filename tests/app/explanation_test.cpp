#include "app/explanation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "fixture.h"
#include "network_generator.h"
#include "report/number_format.h"

namespace korvel {
namespace {

using testing::FakeControls;

// What limited a pass as its record has it: an arc, the resource (0), or nothing (-1).
template <typename Real>
int recordedLimit(const PassRecord<Real>& record) {
    if (record.changedFlow()) return record.limitArc;
    if (record.kind == PassKind::potentialsStep) return record.thetaArc;
    if (record.kind == PassKind::end && record.end == EndReason::stopped && !record.noProgress)
        return record.thetaArc;
    return -1;
}

// Runs a network to its end pass by pass and holds every pass's explanation
// against its record: the one span marked as the limit names the record's arc
// (or the resource), reads as it, and every span's text ends in its number.
// Where the gains and capacities are positive it also holds the record against
// the flows: the limiting arc of a flow change ends at a bound, or else the
// resource is used up. Returns how many flow changes it saw limited by an arc.
template <typename Real>
int checkRun(const std::string& text, const std::string& name, bool positiveNetwork) {
    MemoryTextBox box;
    FakeControls controls;
    controls.chosenMode = RunMode::toEnd;
    controls.ticked = false;
    Program program(box, controls);
    program.setPrecision(sizeof(Real) == sizeof(float) ? Precision::single : Precision::precise);
    program.setDecimalSeparator(",");
    const Outcome read = program.openText(text);
    EXPECT_TRUE(read.ok) << name << ": " << read.message;
    if (!read.ok) return 0;
    for (int guard = 0; guard < 100000 && program.pass(); ++guard) {
    }
    int arcLimited = 0;
    for (int pass = std::max(1, program.firstPass()); pass <= program.latestPass(); ++pass) {
        const Explanation said = program.explanation(pass);
        const std::string where = name + " pass " + std::to_string(pass) + ": " + said.text;
        for (const ExplanationSpan& span : said.spans) {
            if (span.begin + span.length > said.text.size()) {
                ADD_FAILURE() << "span past the text in " << where;
                continue;
            }
            const std::string piece = said.text.substr(span.begin, span.length);
            if (span.kind == ExplanationSpan::Kind::resource)
                EXPECT_EQ(piece, "ресурс источника") << where;
            else
                EXPECT_TRUE(piece.ends_with(integer(span.number))) << piece << " in " << where;
        }
        program.visitPassModel(pass, [&](const auto& model) {
            const auto& record = model.record;
            const int limit = recordedLimit(record);
            const ExplanationSpan* named = said.limit();
            if (limit < 0) {
                EXPECT_EQ(named, nullptr) << where;
                return;
            }
            ASSERT_NE(named, nullptr) << where;
            EXPECT_EQ(named->kind,
                      limit == 0 ? ExplanationSpan::Kind::resource : ExplanationSpan::Kind::arc)
                << where;
            EXPECT_EQ(named->number, limit) << where;
            if (limit > 0) {
                EXPECT_EQ(said.text.substr(named->begin, named->length), "дуга " + integer(limit))
                    << where;
            }
            if (!record.changedFlow()) {
                EXPECT_NE(said.text.find("θ = " + fixed(record.theta, 8, 5, ",")),
                          std::string::npos)
                    << where;
                return;
            }
            if (!positiveNetwork) return;
            const auto& net = model.tables.network;
            const auto& sol = model.tables.solution;
            if (limit == 0) {
                // The resource limited: what was left of it went in.
                EXPECT_LT(std::fabs(static_cast<double>(net.resource) - sol.inputFlow),
                          1e-3 * std::max(1.0, static_cast<double>(net.resource)))
                    << where;
                return;
            }
            ++arcLimited;
            const double flow = sol.arcFlow[limit];
            const double capacity = net.arcCapacity[limit];
            const double slack = 1e-3 * std::max(1.0, capacity);
            EXPECT_TRUE(flow < slack || capacity - flow < slack)
                << "arc " << limit << " flow " << flow << " of " << capacity << " in " << where;
        });
    }
    return arcLimited;
}

std::string fileText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The limits worked out by hand, one fault each: the last cut on the way to the
// sink wins over an earlier one; a gain carries an earlier cut on; a loop's room
// cuts a cycle; the resource when no arc cuts; theta's arc.
TEST(Explanation, NamesTheLimitWorkedOutByHand) {
    struct Case {
        const char* name;
        const char* text;
        int pass;
        int limit;  // arc, or 0 the resource
    };
    const Case cases[] = {
        {"first arc narrow", "3 2 0 2 10\n0 1 3 0 1\n1 2 5 0 1\n", 1, 1},
        {"last arc narrow", "3 2 0 2 10\n0 1 5 0 1\n1 2 3 0 1\n", 1, 2},
        {"gain carries the first cut, the last cuts again", "3 2 0 2 10\n0 1 4 0 2\n1 2 6 0 1\n", 1,
         2},
        {"gain carries the first cut", "3 2 0 2 10\n0 1 4 0 2\n1 2 9 0 1\n", 1, 1},
        {"resource", "3 2 0 2 2\n0 1 5 0 1\n1 2 5 0 1\n", 1, 0},
        {"lossy loop's room", "3 3 0 2 10\n0 1 5 0 1\n1 1 4 0 0.5\n1 2 5 3 1\n", 1, 2},
        {"series: theta", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n", 4, 2},
        {"series: resource", "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n", 5, 0},
    };
    for (const Case& c : cases) {
        MemoryTextBox box;
        FakeControls controls;
        controls.chosenMode = RunMode::toEnd;
        Program program(box, controls);
        ASSERT_TRUE(program.openText(c.text).ok) << c.name;
        while (program.pass()) {
        }
        ASSERT_LE(c.pass, program.latestPass()) << c.name;
        const Explanation said = program.explanation(c.pass);
        const ExplanationSpan* named = said.limit();
        ASSERT_NE(named, nullptr) << c.name << ": " << said.text;
        EXPECT_EQ(named->number, c.limit) << c.name << ": " << said.text;
        program.visitPassModel(c.pass, [&](const auto& model) {
            EXPECT_EQ(recordedLimit(model.record), c.limit) << c.name;
        });
    }
}

// Every pass of the samples, the proof's findings, generated networks of every
// gain kind and networks with negative gains, in both precisions.
TEST(Explanation, EveryPassNamesWhatItsRecordSaysLimitedIt) {
    struct Net {
        std::string name;
        std::string text;
        bool positive;  // gains and capacities above zero: the limit can be held against the flows
    };
    std::vector<Net> nets;
    for (const auto& dir :
         {std::filesystem::path(KORVEL_SAMPLES), std::filesystem::path(KORVEL_FINDINGS)})
        for (const auto& entry : std::filesystem::directory_iterator(dir))
            if (entry.path().extension() == ".txt")
                nets.push_back({entry.path().filename().string(), fileText(entry.path()), true});
    for (const auto kind : {proof::GainKind::unit, proof::GainKind::losses, proof::GainKind::gains,
                            proof::GainKind::mixed})
        for (const auto& size : {std::pair{4, 6}, std::pair{8, 16}, std::pair{20, 60}})
            for (std::uint64_t seed = 1; seed <= 4; ++seed) {
                const proof::NetworkRecipe recipe{size.first, size.second, kind, seed};
                nets.push_back({proof::describe(recipe), proof::generateNetwork(recipe), true});
            }
    // Negative gains: a label of the other sign; cycles through the source that a
    // negative gain closes, the last of which absorbs nothing and stops the run.
    nets.push_back({"negative gain on the way",
                    "4 4 0 3 10\n0 1 5 1 1\n1 2 5 1 -0.5\n2 3 5 1 1\n0 3 2 4 1\n", false});
    nets.push_back(
        {"negative gains in cycles", "3 3 0 2 41\n0 1 8 2 -0.9\n0 1 6 2 -0.9\n0 1 5 0 7\n", false});

    int arcLimited = 0;
    for (const Net& net : nets) {
        arcLimited += checkRun<float>(net.text, net.name + " single", net.positive);
        arcLimited += checkRun<double>(net.text, net.name + " double", net.positive);
    }
    // The set reaches flow changes that an arc limited, not only the resource.
    EXPECT_GT(arcLimited, 0);
}

// A history of the latest passes (korvel-cli --explain) forgets the older ones,
// so that a long run's memory stays flat, and tells every pass as the whole
// history does: once every pass of a run was kept, some 0.5 KB each.
TEST(Explanation, ARecentHistoryTellsEachPassAsTheWholeOne) {
    const std::string text = testing::sampleText("large.txt");
    const auto run = [&](int recent, std::vector<std::string>& told) {
        MemoryTextBox box;
        FakeControls controls;
        controls.chosenMode = RunMode::toEnd;
        controls.ticked = false;
        Program program(box, controls);
        program.setRecentPasses(recent);
        EXPECT_TRUE(program.openText(text).ok);
        while (program.pass()) told.push_back(program.explanation(program.latestPass()).text);
        told.push_back(program.explanation(program.latestPass()).text);
        return program.firstPass();
    };
    std::vector<std::string> whole, recent;
    EXPECT_EQ(run(0, whole), 0);
    EXPECT_GT(run(4, recent), 200);  // the run takes 257 passes
    EXPECT_GT(whole.size(), 250u);
    EXPECT_EQ(recent, whole);
}

}  // namespace
}  // namespace korvel
