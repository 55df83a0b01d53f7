// The point-group step (axes, search, frame and generator image table) on generated D6h flakes
// and Oh clusters with all their nearest-neighbour bonds.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "symmetry/GenInf.h"
#include "symmetry/Params.h"
#include "symmetry/PointGroup.h"

namespace {

using orbanex::Array;

struct Model {
    std::vector<std::array<double, 3>> atoms;
    std::vector<std::array<int, 2>> bonds;
};

// The points of a lattice nearest the origin, grown shell by shell until at least `target`,
// so that the cut keeps the lattice's symmetry; bonds join atoms at the bond length.
Model Cut(std::vector<std::array<double, 3>> points, int target, double bond) {
    std::sort(points.begin(), points.end(), [](const auto& a, const auto& b) {
        return a[0] * a[0] + a[1] * a[1] + a[2] * a[2] < b[0] * b[0] + b[1] * b[1] + b[2] * b[2];
    });
    auto radius = [](const std::array<double, 3>& p) {
        return std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]);
    };
    std::size_t n = std::min<std::size_t>(target, points.size());
    while (n < points.size() && radius(points[n]) - radius(points[n - 1]) < 1e-6) ++n;
    Model m;
    m.atoms.assign(points.begin(), points.begin() + static_cast<long>(n));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = i + 1; j < n; ++j) {
            const double dx = m.atoms[i][0] - m.atoms[j][0], dy = m.atoms[i][1] - m.atoms[j][1],
                         dz = m.atoms[i][2] - m.atoms[j][2];
            if (std::fabs(std::sqrt(dx * dx + dy * dy + dz * dz) - bond) < 1e-6)
                m.bonds.push_back({static_cast<int>(i) + 1, static_cast<int>(j) + 1});
        }
    return m;
}

// A graphene flake about the centre of one hexagon.
Model Flake(int target) {
    const double a = 1.42;
    std::vector<std::array<double, 3>> points;
    const int span = static_cast<int>(std::sqrt(target)) + 4;
    for (int i = -span; i <= span; ++i)
        for (int j = -span; j <= span; ++j) {
            const double cx = a * std::sqrt(3.0) * (i + 0.5 * j), cy = a * 1.5 * j;
            for (int k = 0; k < 6; ++k) {
                // each hexagon centre owns two of its corners
                if (k > 1) break;
                const double t = M_PI / 6 + M_PI / 3 * k;
                points.push_back({cx + a * std::cos(t), cy + a * std::sin(t), 0.0});
            }
        }
    return Cut(points, target, a);
}

// A cluster of a simple cubic lattice about the centre of one cube.
Model Cluster(int target) {
    std::vector<std::array<double, 3>> points;
    const int span = static_cast<int>(std::cbrt(target)) + 3;
    for (int i = -span; i < span; ++i)
        for (int j = -span; j < span; ++j)
            for (int k = -span; k < span; ++k) points.push_back({i + 0.5, j + 0.5, k + 0.5});
    return Cut(points, target, 1.0);
}

void Run(benchmark::State& state, const Model& m) {
    const int nAtoms = static_cast<int>(m.atoms.size());
    const int nCoords = static_cast<int>(m.bonds.size());
    orbanex::SetSizeValues(nAtoms, nCoords);
    Array<int> atomList(nCoords, 12);
    for (int i = 1; i <= nCoords; ++i) {
        atomList(i, 1) = m.bonds[i - 1][0];
        atomList(i, 3) = m.bonds[i - 1][1];
    }
    Array<float> masses(nAtoms);
    masses.fill(12.0f);
    int errorCode = 0;
    for (auto _ : state) {
        state.PauseTiming();
        Array<float> coords(nAtoms, 3), svec(nCoords, 3), axes(3, 3);
        for (int i = 1; i <= nAtoms; ++i)
            for (int k = 1; k <= 3; ++k) coords(i, k) = static_cast<float>(m.atoms[i - 1][k - 1]);
        Array<int> blockSizes(3), table;
        Array<orbanex::Label4> names(4);
        int svecCount = 0;
        state.ResumeTiming();
        orbanex::DeterminePointGroup(nAtoms, nCoords, coords, atomList, masses, svec, svecCount, blockSizes, table,
                                     axes, names, errorCode);
        benchmark::DoNotOptimize(table.data());
        if (errorCode != 0) state.SkipWithError(("unexpected error code " + std::to_string(errorCode)).c_str());
        state.SetLabel(orbanex::LabelText(names(1)));
    }
    state.counters["atoms"] = nAtoms;
    state.counters["bonds"] = nCoords;
}

void BM_PointGroupFlake(benchmark::State& state) { Run(state, Flake(static_cast<int>(state.range(0)))); }
void BM_PointGroupCluster(benchmark::State& state) { Run(state, Cluster(static_cast<int>(state.range(0)))); }

BENCHMARK(BM_PointGroupFlake)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointGroupCluster)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
