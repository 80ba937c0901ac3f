// korvel-cli's layouts: dot from the module korvel-dot.so, loaded at the first
// picture. This program is built beside korvel-cli, where the module is looked for.
#include <gtest/gtest.h>

#include "repeated_layouts.h"

namespace korvel::picture {
namespace {

// The module keeps dot's marks cleared as the linked library does: its own
// decompose() comes before Graphviz's for the libraries it loads.
TEST(DotModule, LaysOutAlikeHundredsOfTimesInOneProcess) { EXPECT_EQ(layoutsUnlikeTheFirst(), 0); }

}  // namespace
}  // namespace korvel::picture
