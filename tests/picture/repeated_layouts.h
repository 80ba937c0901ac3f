// dot searches a graph for its components with a one-byte mark that it keeps
// from one layout to the next; once in 255 searches it comes round to the mark
// its ranking leaves on every node, and that layout read freed memory (a crash
// after a few hundred layouts in a window or a page). A network ranked with two
// searches (node 2 has no arc out) laid out again and again, a network ranked
// with one in between so that the rare search meets every phase of the mark.
#pragma once

#include <gtest/gtest.h>

#include "network/network_reader.h"
#include "network/text_box.h"
#include "picture/layout.h"

namespace korvel::picture {

// How many of 270 layouts of the same network came out otherwise than the first.
inline int layoutsUnlikeTheFirst() {
    const auto read = [](const char* text) {
        MemoryTextBox box;
        box.setText(text);
        Network<float> net;
        EXPECT_TRUE(readNetwork(box, net).ok);
        return net;
    };
    const Network<float> chain = read("3 2 0 2 10\n0 1 5 1 1\n1 2 5 1 1\n");
    const Network<float> deadEnd = read("4 3 0 3 10\n0 1 5 1 1\n0 2 5 1 1\n1 3 5 1 1\n");
    const Layout first = layoutNetwork(deadEnd);
    EXPECT_TRUE(first.ok) << first.message;
    int differing = 0;
    for (int phase = 0; phase < 3; ++phase) {
        layoutNetwork(chain);
        for (int k = 0; k < 90; ++k) {
            const Layout again = layoutNetwork(deadEnd);
            bool same = again.ok && again.nodes.size() == first.nodes.size();
            for (std::size_t v = 0; same && v < first.nodes.size(); ++v)
                same = again.nodes[v].centre == first.nodes[v].centre;
            differing += same ? 0 : 1;
        }
    }
    return differing;
}

}  // namespace korvel::picture
