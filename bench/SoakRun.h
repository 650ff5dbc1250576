#pragma once

// A control's soak run long: a million random events (or as many as the first argument asks
// for, with the seed as the second), the invariants checked after each. Prints the events per
// second and the resident memory at the start and the end, which must stay flat.

#include <unistd.h>
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "platform/Messages.h"

namespace bench {

// Resident memory of this process in KiB, from /proc/self/statm.
inline long ResidentKiB() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

// TSoak is built from a seed and has Step(), Broken(), Steps() and LastAction().
template <class TSoak>
int RunSoak(int argc, char* argv[]) {
    const long events = argc > 1 ? std::strtol(argv[1], nullptr, 10) : 1000000;
    const auto seed = static_cast<std::uint32_t>(argc > 2 ? std::strtoul(argv[2], nullptr, 10) : 1);
    long messages = 0;
    platform::SetShowMessageHandler([&](const std::string&) { ++messages; });

    TSoak soak(seed);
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
    }
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    std::printf("%ld events (seed %u) in %.1f s: %.0f events/s, %ld messages\n", events, seed,
                seconds, events / seconds, messages);
    const long endKiB = ResidentKiB();
    std::printf("resident memory: %ld KiB at the start, %ld KiB at the end, %ld KiB at most\n",
                startKiB, endKiB, std::max(peakKiB, endKiB));
    return 0;
}

}  // namespace bench
