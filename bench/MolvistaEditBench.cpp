// Editing commands on growing models: Find-Add Bonds, Inverse Centre and a 6-fold axis on
// 1000, 2000 and 4000 atoms. Each doubling of the atoms should cost at most about 2.5 times.
#include <benchmark/benchmark.h>

#include <cmath>

#include "builder/routs/RoutsEdit.h"
#include "builder/routs/RoutsSymmetry.h"

namespace {

using Model = modelfolder::Model<float>;

// Atoms on a cubic lattice of spacing 1.5 in the positive octant (off the origin and the z axis),
// so that every image is a new atom; with `bonds`, every nearest-neighbour pair is a bond.
Model lattice(int n, bool bonds) {
    Model m;
    const int side = static_cast<int>(std::ceil(std::cbrt(double(n))));
    for (int i = 0; m.nAtoms < n; ++i) {
        const int x = i % side, y = (i / side) % side, z = i / (side * side);
        m.Coords.push_back({0.75f + 1.5f * x, 0.75f + 1.5f * y, 0.75f + 1.5f * z});
        m.Masses.push_back(12.0);
        m.Symbols.push_back("C");
        ++m.nAtoms;
    }
    if (bonds) FindAddBonds(m, 1, 2);
    return m;
}

void BM_FindAddBonds(benchmark::State& state) {
    const Model start = lattice(static_cast<int>(state.range(0)), false);
    for (auto _ : state) {
        state.PauseTiming();
        Model m = start;
        state.ResumeTiming();
        FindAddBonds(m, 1, 2);
        benchmark::DoNotOptimize(m.nBonds);
    }
    state.SetComplexityN(state.range(0));
}

void BM_InverseCentre(benchmark::State& state) {
    const Model start = lattice(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        Model m = start;
        state.ResumeTiming();
        ApplyMirrorOrInversion(m, {0, 0, 0});
        benchmark::DoNotOptimize(m.nAtoms);
    }
    state.SetComplexityN(state.range(0));
}

void BM_SixFoldAxis(benchmark::State& state) {
    const Model start = lattice(static_cast<int>(state.range(0)), true);
    for (auto _ : state) {
        state.PauseTiming();
        Model m = start;
        state.ResumeTiming();
        ApplySymmetryAxis(m, {0, 0, 1}, 6);
        benchmark::DoNotOptimize(m.nAtoms);
    }
    state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_FindAddBonds)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_InverseCentre)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();
BENCHMARK(BM_SixFoldAxis)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace

BENCHMARK_MAIN();
