/*
 * These tests turn network texts into page links and read them back, checking that text and
 * settings survive, that damaged links are refused, and that long networks stay within a length
 * limit. The text travels in the link's fragment either as plain text or in a packed form, and the
 * tests tell the two apart by the key before the data. Most tests need only the link functions.
 * The size test also opens each generated text in a program, and the last one runs a pass and a
 * check so that a report stands in the box.
 */
#include "app/network_link.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "app/program.h"
#include "fixture.h"
#include "network/text_box.h"
#include "network_generator.h"

namespace korvel {
namespace {

const std::string page = "file:///usr/share/korvel/web/korvel.html";

// Looks only for the packed key, so every other link counts as "net". The leading ampersand is
// there because the version comes first in the fragment.
std::string dataKind(const std::string& link) {
    return link.find("&pack=") != std::string::npos ? "pack" : "net";
}

// Texts of every kind come back as the link carried them, in the form that is shorter.
TEST(NetworkLink, EveryTextComesBackAsLinked) {
    struct Case {
        const char* name;
        std::string text;
        std::string kind;  // the form expected; "" where either may win
    };
    // The texts expected as "net" each depart from a plain table of numbers, and the departure has
    // to survive. A field typed as 05 must not come back as 5, for example, and
    // 1234567890.123456789 has 10 + 9 = 19 digits to keep. In the packed cases the sign and zeros
    // of -0.000 must survive too.
    const std::vector<Case> cases = {
        {"example", testing::sampleText("example.txt"), ""},
        {"plain numbers", "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n", "pack"},
        {"fractions with leading zeros and signs", "2 1 0 1 0.05\n0 1 -0.000 -12.5 0.001\n",
         "pack"},
        {"CR LF and no last line end", "2 1 0 1 5\r\n0 1 10 1 0.5", ""},
        {"a note after the fields", "2 1 0 1 5 resource\n0 1 10 1 0.5\n", "net"},
        {"exponents and a plus", "2 1 0 1 1e3\n0 1 +10 1 0.5\n", "net"},
        {"blanks and tabs", "2 1  0 1 5\n0\t1 10 1 0.5\n", "net"},
        {"lines after the arcs", "2 1 0 1 5\n0 1 10 1 0.5\n\nкомментарий\n", "net"},
        {"fewer arc lines than the header says", "2 3 0 1 5\n0 1 10 1 0.5\n", "net"},
        {"a leading zero", "2 1 0 1 05\n0 1 10 1 0.5\n", "net"},
        {"nineteen digits", "2 1 0 1 5\n0 1 1234567890.123456789 1 0.5\n", "net"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const LinkSettings settings{Precision::precise, RunMode::toEnd, Language::english, 7};
        // The page address already has a fragment here. The new one must replace it, which the
        // prefix check on the next line proves.
        const std::string link = networkLink(page + "#old", c.text, settings);
        EXPECT_EQ(link.rfind(page + "#v=1&", 0), 0u) << link;
        if (!c.kind.empty()) {
            EXPECT_EQ(dataKind(link), c.kind) << link;
        }
        const OpenedLink opened = readLink(link, Language::english);
        ASSERT_TRUE(opened.ok) << opened.message;
        EXPECT_TRUE(opened.carriesNetwork);
        // Compared with the normalised text, since the CR LF case comes back with LF ends and a
        // final line end it did not have.
        EXPECT_EQ(opened.text, linkedText(c.text));
        EXPECT_EQ(opened.settings.precision, Precision::precise);
        EXPECT_EQ(opened.settings.mode, RunMode::toEnd);
        EXPECT_EQ(opened.settings.reportLanguage, Language::english);
        EXPECT_EQ(opened.settings.pass, 7);
    }
    // CR LF counts as one line end and so does a lone CR; a missing last line end is added.
    EXPECT_EQ(linkedText("a\r\nb\rc"), "a\nb\nc\n");
    // Settings not given are not named, and come back as not given.
    const std::string bare = networkLink(page, "2 1 0 1 5\n0 1 10 1 0.5\n");
    EXPECT_EQ(bare.find("precision"), std::string::npos);
    const OpenedLink opened = readLink(bare);
    // These three are tested for presence, while the pass is a plain number whose 0 stands for not
    // given.
    EXPECT_FALSE(opened.settings.precision || opened.settings.mode ||
                 opened.settings.reportLanguage);
    EXPECT_EQ(opened.settings.pass, 0);
}

// A link that cannot be read is refused in words and gives no text; an address
// that is no link's is no refusal.
TEST(NetworkLink, DamagedLinksAreRefusedInWords) {
    const std::string good =
        networkLink(page, "3 3 0 2 10\n0 1 8 2 0.9\n1 2 6 1.5 0.8\n0 2 3 5 1\n");
    // The 5 skips "pack=" itself. No settings were passed, so the data runs to the end of the
    // link, and cutting six characters off the link below shortens the data.
    const std::string data = good.substr(good.find("pack=") + 5);
    // The word after the header's fields keeps this text out of the packed form, so "net=" can be
    // found in the link below.
    const std::string text = networkLink(page, "2 1 0 1 5 note\n0 1 10 1 0.5\n");
    struct Case {
        const char* name;
        std::string address;
        const char* words;
    };
    const std::vector<Case> cases = {
        {"cut short", good.substr(0, good.size() - 6), "copied only in part"},
        {"a character outside base64url", page + "#v=1&pack=" + data + "+", "cannot be read"},
        {"the packed form given as text", page + "#v=1&net=" + data, "cannot be read"},
        {"a text given as packed", page + "#v=1&pack=" + text.substr(text.find("net=") + 4),
         "cannot be read"},
        {"no network", page + "#v=1&precision=double", "cannot be read"},
        {"no version", page + "#net=" + data, "cannot be read"},
        {"a newer version", page + "#v=2&pack=" + data, "newer Korvel (v=2)"},
        {"a precision it cannot have", good + "&precision=triple", "\"precision=triple\""},
        {"a mode it cannot have", good + "&mode=fast", "\"mode=fast\""},
        {"a language it cannot have", good + "&lang=de", "\"lang=de\""},
        {"a negative pass", good + "&pass=-1", "\"pass=-1\""},
        {"a pass that is no number", good + "&pass=3x", "\"pass=3x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OpenedLink opened = readLink(c.address, Language::english);
        EXPECT_FALSE(opened.ok);
        // True even for a refused link, which tells a damaged link from an address that is no
        // link.
        EXPECT_TRUE(opened.carriesNetwork);
        EXPECT_TRUE(opened.text.empty());
        EXPECT_NE(opened.message.find(c.words), std::string::npos) << opened.message;
        EXPECT_NE(opened.message.find("Nothing was changed."), std::string::npos);
        EXPECT_EQ(readLink(c.address).message.find("Nothing"), std::string::npos)
            << "in Russian as well";
    }
    for (const std::string& address :
         {page, page + "#", page + "#network", std::string("pass=2")}) {
        const OpenedLink opened = readLink(address);
        EXPECT_TRUE(opened.ok) << address;
        EXPECT_FALSE(opened.carriesNetwork) << address;
    }
    // A key this version does not know is passed over.
    EXPECT_TRUE(readLink(good + "&title=x&flag").ok);
}

// A largest classic network with six significant digits in every real field.
std::string sixDigitNetwork(std::uint64_t seed) {
    const std::string plain = proof::generateNetwork({50, 150, proof::GainKind::mixed, seed});
    // The state depends on the seed alone, so each seed gives the same network on every run.
    // Unsigned overflow wraps and is well defined.
    std::uint64_t state = seed * 0x9E3779B97F4A7C15ULL + 1;
    // Gives a number from 0 to range - 1 and advances the captured state, so the order of the
    // calls decides which field gets which number.
    const auto next = [&state](std::uint64_t range) {  // splitmix64
        std::uint64_t z = (state += 0x9E3779B97F4A7C15ULL);
        z = (z ^ (z >> 30U)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27U)) * 0x94D049BB133111EBULL;
        return (z ^ (z >> 31U)) % range;
    };
    std::istringstream in(plain);
    std::string text;
    std::string line;
    std::getline(in, line);
    int m = 0, n = 0, s = 0, t = 0;
    // Only the first four header fields are kept; the resource is drawn anew from 100000 to
    // 999999.
    std::sscanf(line.c_str(), "%d %d %d %d", &m, &n, &s, &t);
    text = std::to_string(m) + ' ' + std::to_string(n) + ' ' + std::to_string(s) + ' ' +
           std::to_string(t) + ' ' + std::to_string(100000 + next(900000)) + '\n';
    char field[64];
    while (std::getline(in, line)) {
        int from = 0, to = 0;
        std::sscanf(line.c_str(), "%d %d", &from, &to);
        // Whole numbers are drawn and the point is placed when printing: 123456 becomes capacity
        // 123.456 or price 1234.56. Gains run from 0.50000 to 1.99999.
        const std::uint64_t capacity = 100000 + next(900000);
        const std::uint64_t price = 100000 + next(900000);
        const std::uint64_t gain = 50000 + next(150000);
        // The remainders are padded with zeros, so a gain of 100007 prints as 1.00007 and not 1.7.
        // With two-digit nodes a line takes 30 characters, well inside the buffer.
        std::snprintf(field, sizeof field, "%d %d %llu.%03llu %llu.%02llu %llu.%05llu\n", from, to,
                      static_cast<unsigned long long>(capacity / 1000),
                      static_cast<unsigned long long>(capacity % 1000),
                      static_cast<unsigned long long>(price / 100),
                      static_cast<unsigned long long>(price % 100),
                      static_cast<unsigned long long>(gain / 100000),
                      static_cast<unsigned long long>(gain % 100000));
        text += field;
    }
    return text;
}

// The measure of the link's size: every largest classic network fits in 2,000
// characters, the page's installed address and every setting included.
TEST(NetworkLink, LargestClassicNetworksFitInTwoThousandCharacters) {
    std::size_t longest = 0;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        const std::string text = sixDigitNetwork(seed);
        // One header line and 150 arc lines.
        ASSERT_EQ(std::count(text.begin(), text.end(), '\n'), 151);
        // It is a network the reader takes.
        MemoryTextBox box;
        testing::FakeControls controls;
        Program program(box, controls);
        program.activate();
        ASSERT_TRUE(program.openText(text).ok) << text;
        const std::string link =
            networkLink(page, text, {Precision::precise, RunMode::toEnd, Language::english, 999});
        EXPECT_EQ(dataKind(link), "pack");
        // The text already ends its lines with LF, so it must come back character for character.
        EXPECT_EQ(readLink(link).text, text);
        longest = std::max(longest, link.size());
    }
    RecordProperty("longest_link", static_cast<int>(longest));
    EXPECT_LE(longest, 2000u);
}

// The page is looked for under share, next to the bin directory, with or without a slash at the
// end. Blanks and non-ASCII letters are escaped byte by byte in UTF-8, so one Cyrillic letter
// gives two escapes, while slashes stay.
TEST(NetworkLink, InstalledPageIsBesideTheProgram) {
    EXPECT_EQ(installedPageAddress("/usr/bin"), "file:///usr/share/korvel/web/korvel.html");
    EXPECT_EQ(installedPageAddress("/home/ann/my korvel/bin/"),
              "file:///home/ann/my%20korvel/share/korvel/web/korvel.html");
    EXPECT_EQ(installedPageAddress("/opt/корвел/bin"),
              "file:///opt/%D0%BA%D0%BE%D1%80%D0%B2%D0%B5%D0%BB/share/korvel/web/korvel.html");
}

// The link of a box carries what was typed or opened, never the report.
TEST(NetworkLink, TypedTextLeavesTheReportOut) {
    const std::string text = "3 2 0 2 5\n0 1 10 1 0.5\n1 2 10 1 1\n";
    MemoryTextBox box;
    testing::FakeControls controls;
    Program program(box, controls);
    program.activate();
    ASSERT_TRUE(program.openText(text).ok);
    EXPECT_EQ(typedTextOf(program, box), text);
    program.continuePress();
    program.check();
    // The text has three lines, so a larger count shows that a report was appended and the next
    // comparison has something to leave out.
    ASSERT_GT(box.count(), 4);
    EXPECT_EQ(typedTextOf(program, box), text);
    // A line typed below the report is the user's.
    box.add("typed");
    EXPECT_EQ(typedTextOf(program, box), text + "typed\n");
}

}  // namespace
}  // namespace korvel
