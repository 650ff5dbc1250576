#pragma once

// The floor every figure of the diagram benchmarks is measured against: one memcpy of a frame
// of width x height 32-bit pixels (the benchmark's two arguments), between buffers that are
// already in use, as the screen bitmap of a control is. Registered by each program that needs
// it, so that the floor and the figure come from the same process.

#include <benchmark/benchmark.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

namespace bench {

inline void BM_FrameCopy(benchmark::State& state) {
    const auto pixels = static_cast<std::size_t>(state.range(0) * state.range(1));
    const std::vector<std::uint32_t> source(pixels, 0x00C0C0C0);
    std::vector<std::uint32_t> target(pixels);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), pixels * sizeof(std::uint32_t));
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(pixels * sizeof(std::uint32_t)));
}

}  // namespace bench
