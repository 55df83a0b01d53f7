// Frames per second of Molvista's 3D view for models of 500, 2 000 and 8 000 atoms, drawn with
// balls, hulls and bonds. The picture does not change between frames.
#include <QApplication>
#include <QTest>

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>

#include "builder/routs/Routs.h"
#include "builder/frmMain.h"

namespace {

// Atoms on a cubic lattice 1.4 Angstrom apart, hydrogen, carbon and a heavy atom in turn, each
// bonded to the atom before it on its row.
TModel latticeModel(int n) {
    TModel m;
    modelfolder::ResetModel(m);
    const int side = int(std::ceil(std::cbrt(double(n))));
    const double half = (side - 1) * 1.4 / 2;
    const double masses[] = {1.088, 12.0, 31.97};
    const char* symbols[] = {"H", "C", "S"};
    for (int i = 0; i < n; ++i) {
        const int x = i % side, y = (i / side) % side, z = i / (side * side);
        m.Coords.push_back({float(x * 1.4 - half), float(y * 1.4 - half), float(z * 1.4 - half)});
        m.Masses.push_back(masses[i % 3]);
        m.Symbols.push_back(symbols[i % 3]);
        if (x > 0) m.Bonds.push_back(modelfolder::TBond{i, i + 1});
    }
    m.nAtoms = n;
    m.nBonds = int(m.Bonds.size());
    return m;
}

// range(0): atoms; range(1): 1 when spheres come from display lists built once, 0 when GLU
// builds them every frame.
void DrawFrames(benchmark::State& state) {
    SphereListsEnabled = state.range(1) != 0;
    ResetProgramState();
    auto window = std::make_unique<TfrmGL>();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) {
        state.SkipWithError("the window was never shown");
        return;
    }
    window->mnuNew->trigger();
    Molecule = latticeModel(int(state.range(0)));
    for (int i = 0; i < Molecule.nAtoms; ++i) modelfolder::UpdateMaxRadius(Molecule.Coords, i, ViewRadius);
    ViewRadius += ViewState.hullRadius;
    window->FormResize();
    window->view->drawNow();  // the sphere geometry is built here, once

    for (auto _ : state) window->view->drawNow();

    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["atoms"] = double(Molecule.nAtoms);
}

}  // namespace

BENCHMARK(DrawFrames)
    ->ArgNames({"atoms", "lists"})
    ->ArgsProduct({{500, 2000, 8000}, {1, 0}})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
