// Whole runs of the analyser (structure files, point group, blocks, reports) on generated D6h
// graphene flakes with all their bonds and alphas; prints the peak resident size after each.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "platform/RunAndWait.h"
#include "symmetry/Tarnix.h"
#include "tests/symmetry/WholeRunModels.h"

namespace {

namespace fs = std::filesystem;

long PeakResidentKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

void WholeRun(benchmark::State& state) {
    const orbanex_test::TestModel flake = orbanex_test::GrapheneFlake(static_cast<int>(state.range(0)));
    const fs::path prefix = fs::temp_directory_path() / ("orbanex-bench-" + std::to_string(state.range(0)));
    fs::remove_all(prefix);
    fs::create_directories(prefix / "drive_c/Corvathen/Config");
    std::ofstream(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", std::ios::binary) << "C:\\Flake\\\r\n";
    setenv("WINEPREFIX", prefix.c_str(), 1);
    platform::setEditorOverride("true");
    const fs::path start = fs::current_path();
    int status = 0;
    for (auto _ : state) {
        state.PauseTiming();
        orbanex_test::WriteModelFolder(flake, prefix / "drive_c/Flake");
        state.ResumeTiming();
        status = orbanex::SymmetryMain();
        fs::current_path(start);
    }
    state.counters["atoms"] = static_cast<double>(flake.atoms.size());
    state.counters["coords"] = flake.coordCount();
    state.counters["peakRSS_MiB"] = static_cast<double>(PeakResidentKiB()) / 1024.0;
    if (status != 0) state.SkipWithError("the analysis failed");
    std::ifstream report(prefix / "drive_c/Flake/Symmetry.txt");
    std::string line, group;
    while (group.empty() && std::getline(report, line))
        if (line.find("Symmetry group") != std::string::npos) group = line.substr(line.size() - 5, 4);
    std::cerr << group << ", " << flake.atoms.size() << " atoms, " << flake.coordCount()
              << " coordinates: peak resident size " << PeakResidentKiB() / 1024 << " MiB" << std::endl;
    fs::remove_all(prefix);
}

BENCHMARK(WholeRun)->Arg(1000)->Arg(2000)->Arg(4000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
