#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "platform/Messages.h"
#include "support/BinarySoak.h"

namespace {

// A few thousand random events per seed, the invariants checked after each; a failure names
// the seed, the step and what it did, so it can be replayed. bench/soak_pd2c runs the same for
// a million events.
TEST(Soak, RandomEventsKeepEveryInvariantOfTheBinaryControl) {
    int messages = 0;
    platform::SetShowMessageHandler([&](const std::string&) { ++messages; });
    for (const std::uint32_t seed : {1u, 2u, 3u}) {
        pd2c_soak::TBinarySoak soak(seed);
        for (int step = 0; step < 1000; ++step) {
            soak.Step();
            const std::string broken = soak.Broken();
            ASSERT_EQ(broken, "") << "seed " << seed << ", step " << soak.Steps() << ": "
                                  << soak.LastAction();
        }
    }
    platform::SetShowMessageHandler({});
    EXPECT_GT(messages, 0) << "the limits were never refused: the soak does not reach them";
}

}  // namespace
