// Times `work` as the benchmark and `floor` beside it in the same
// iterations, so drift and a cold CPU hit both alike; reports the floor (in
// seconds times `unit`) and the ratio work / floor as counters. Use with
// UseManualTime().
#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

template <class Work, class Floor>
void againstFloor(benchmark::State& state, Work work, Floor floor, double unit) {
    using Clock = std::chrono::steady_clock;
    double workSeconds = 0, floorSeconds = 0;
    for (auto _ : state) {
        auto t0 = Clock::now();
        work();
        auto t1 = Clock::now();
        floor();
        auto t2 = Clock::now();
        double w = std::chrono::duration<double>(t1 - t0).count();
        workSeconds += w;
        floorSeconds += std::chrono::duration<double>(t2 - t1).count();
        state.SetIterationTime(w);
    }
    state.counters["floor"] = floorSeconds / state.iterations() * unit;
    state.counters["ratio"] = workSeconds / floorSeconds;
}
