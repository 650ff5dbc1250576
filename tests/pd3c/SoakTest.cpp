#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Messages.h"
#include "support/TernarySoak.h"

namespace {

// A hundred thousand random events over four seeds, the invariants checked after each; a
// failure names the seed, the step and what it did, so it can be replayed. bench/soak_pd3c runs
// the same for a million events.
TEST(Soak, RandomEventsKeepEveryInvariantOfTheTernaryControl) {
    int messages = 0;
    platform::SetShowMessageHandler([&](const std::string&) { ++messages; });
    for (const std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        pd3c_soak::TTernarySoak soak(seed);
        for (int step = 0; step < 25000; ++step) {
            soak.Step();
            const std::string broken = soak.Broken();
            ASSERT_EQ(broken, "") << "seed " << seed << ", step " << soak.Steps() << ": "
                                  << soak.LastAction();
        }
    }
    platform::SetShowMessageHandler({});
    EXPECT_GT(messages, 0) << "AllowZoom was never refused while zoomed: the soak does not zoom";
}

}  // namespace
