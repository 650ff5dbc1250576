// The binary control's soak, run long: a million random events (or as many as the first
// argument asks for, with the seed as the second), the invariants checked after each. Prints
// the events per second and the resident memory at the start and the end, which must stay flat.
//
// Usage: soak_pd2c [EVENTS [SEED]]

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Messages.h"
#include "support/BinarySoak.h"

namespace {

// Resident memory of this process in KiB, from /proc/self/statm.
long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace

int main(int argc, char* argv[]) {
    const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    long messages = 0;
    platform::SetShowMessageHandler([&](const std::string&) { ++messages; });

    pd2c_soak::TBinarySoak soak(seed);
    // Warm up first, so the start figure holds the caches a paint fills (glyphs, fonts).
    for (int i = 0; i < 2000; ++i) {
        soak.Step();
    }
    const long startKiB = ResidentKiB();
    const auto start = std::chrono::steady_clock::now();
    long peakKiB = startKiB;
    for (long i = 0; i < events; ++i) {
        soak.Step();
        if (const std::string broken = soak.Broken(); !broken.empty()) {
            std::printf("seed %u, step %d (%s): %s\n", seed, soak.Steps(),
                        soak.LastAction().c_str(), broken.c_str());
            return 1;
        }
        if (i % 10000 == 0) {
            peakKiB = std::max(peakKiB, ResidentKiB());
        }
        // A long run on a busy machine tells how far it got and whether the memory stays flat.
        if (i % 100000 == 99999) {
            const double seconds =
                std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            std::printf("%ld events in %.1f s, %ld KiB resident\n", i + 1, seconds, ResidentKiB());
            std::fflush(stdout);
        }
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld events (seed %u) in %.1f s: %.0f events/s, %ld messages\n", events, seed,
                seconds, events / seconds, messages);
    std::printf("resident memory: %ld KiB at the start, %ld KiB at the end, %ld KiB at most\n",
                startKiB, ResidentKiB(), peakKiB);
    return 0;
}
