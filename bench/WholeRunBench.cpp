// Whole runs of the analyser (reading, point group, blocks, reports) on generated models of
// 2 500 to 20 000 atoms: a flake whose plane is its only symmetry (Cs), a D6h flake and an Oh
// rock-salt cluster, each with bonds only and with bonds and alphas, and a damaged model of a chain
// of bonds whose atoms all sit at one point. Each run is a child process of its own, so that its
// peak resident size is its own; the best of three runs goes into a table of time and peak size
// per size that follows the benchmark output.
#include <benchmark/benchmark.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>
#include <vector>

#include "platform/RunAndWait.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"
#include "tests/symmetry/WholeRunModels.h"

namespace {

namespace fs = std::filesystem;
using orbanex_test::TestModel;

constexpr const char* kChildFlag = "--orbanex-run";

struct Shape {
    const char* name;
    std::function<TestModel(int)> make;
};

// clang-format off
const Shape kShapes[] = {
    {"Cs flake, bonds", [](int n) { TestModel m = orbanex_test::PlaneOnlyFlake(n); m.Alphas.clear(); return m; }},
    {"Cs flake, bonds+alphas", [](int n) { return orbanex_test::PlaneOnlyFlake(n); }},
    {"D6h flake, bonds", [](int n) { TestModel m = orbanex_test::GrapheneFlake(n, true); m.Alphas.clear(); return m; }},
    {"D6h flake, bonds+alphas", [](int n) { return orbanex_test::GrapheneFlake(n, true); }},
    {"Oh rock salt, bonds", [](int n) { return orbanex_test::RockSaltCluster(n, false); }},
    {"Oh rock salt, bonds+alphas", [](int n) { return orbanex_test::RockSaltCluster(n, true); }},
    {"one point, bonds (fails)", [](int n) {
         TestModel m;
         for (int i = 1; i <= n; ++i) {
             AddAtom(m, 1.0, 2.0, 3.0, "C", 12.0);
             if (i > 1) m.Bonds.push_back({i - 1, i});
         }
         return m;
     }},
};
// clang-format on

struct Row {
    std::string shape, group;
    int atoms = 0, coords = 0, status = 0;
    double seconds = 0, cpuSeconds = 0;  // wall-clock and processor time (user and system)
    long peakKiB = 0;
};
std::vector<Row> table;

// The peak resident size of this process's own address space (not counting the one it was
// started from, as the rusage of a child would).
long OwnPeakKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
    return 0;
}

// Runs the analyser in a child process on the model folder named by the prefix's
// "ToCalculate.ini"; returns its exit status, processor time and peak resident size.
int RunChild(const std::string& self, const fs::path& peakFile, double& cpuSeconds, long& peakKiB) {
    const pid_t pid = fork();
    if (pid == 0) {
        execl(self.c_str(), self.c_str(), kChildFlag, peakFile.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                 static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    std::ifstream(peakFile) >> peakKiB;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::string GroupOf(const fs::path& report) {
    std::ifstream in(report);
    std::string line;
    while (std::getline(in, line))
        if (line.find("Symmetry group") != std::string::npos) return line.substr(line.size() - 5, 4);
    return "----";
}

void WholeRun(benchmark::State& state, const Shape& shape, const std::string& self) {
    const TestModel model = shape.make(static_cast<int>(state.range(0)));
    const testsupport::TempWinePrefix wine;
    const fs::path& prefix = wine.path();
    testsupport::writeFile(prefix / "drive_c/Corvathen/Config/ToCalculate.ini", "C:\\Model\\\r\n");
    Row row{shape.name, "", static_cast<int>(model.Coords.size()), CoordCount(model)};
    row.seconds = row.cpuSeconds = 1e30;
    for (auto _ : state) {
        fs::remove_all(prefix / "drive_c/Model");
        // One layout at every size: atom numbers of five digits need wider fields than the
        // writers' columns, which are then read free-form.
        orbanex_test::WriteModelFolder(model, prefix / "drive_c/Model", true);
        const auto begin = std::chrono::steady_clock::now();
        long peakKiB = 0;
        double cpuSeconds = 0;
        row.status = RunChild(self, prefix / "peak", cpuSeconds, peakKiB);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
        state.SetIterationTime(seconds);
        row.seconds = std::min(row.seconds, seconds);
        row.cpuSeconds = std::min(row.cpuSeconds, cpuSeconds);
        row.peakKiB = std::max(row.peakKiB, peakKiB);
    }
    row.group = GroupOf(prefix / "drive_c/Model/Symmetry.txt");
    state.counters["atoms"] = row.atoms;
    state.counters["coords"] = row.coords;
    state.counters["peakRSS_MiB"] = static_cast<double>(row.peakKiB) / 1024.0;
    state.SetLabel(row.group);
    const bool expectFailure = std::string(shape.name).find("(fails)") != std::string::npos;
    if ((row.status != 0) != expectFailure) state.SkipWithError("the analysis did not end as expected");
    table.push_back(row);
}

void PrintTable() {
    std::printf("\n%-28s %5s %7s %8s %8s %8s %10s %7s %7s\n", "model", "group", "atoms", "coords", "wall (s)",
                "cpu (s)", "peak (MiB)", "x wall", "x cpu");
    const Row* previous = nullptr;
    for (const Row& r : table) {
        char wall[16] = "", cpu[16] = "";
        if (previous && previous->shape == r.shape) {
            std::snprintf(wall, sizeof wall, "%.2f", r.seconds / previous->seconds);
            std::snprintf(cpu, sizeof cpu, "%.2f", r.cpuSeconds / previous->cpuSeconds);
        }
        std::printf("%-28s %5s %7d %8d %8.3f %8.3f %10.1f %7s %7s%s\n", r.shape.c_str(), r.group.c_str(), r.atoms,
                    r.coords, r.seconds, r.cpuSeconds, static_cast<double>(r.peakKiB) / 1024.0, wall, cpu,
                    r.status != 0 ? "  (stopped)" : "");
        previous = &r;
    }
}

}  // namespace

int main(int argc, char** argv) {
    if (argc > 2 && std::strcmp(argv[1], kChildFlag) == 0) {
        platform::setEditorOverride("true");
        const int status = orbanex::SymmetryMain();
        std::ofstream(argv[2]) << OwnPeakKiB();
        return status;
    }
    const std::string self = fs::canonical("/proc/self/exe").string();
    for (const Shape& shape : kShapes) {
        auto* bench = benchmark::RegisterBenchmark(
            (std::string("WholeRun/") + shape.name).c_str(),
            [&shape, self](benchmark::State& state) { WholeRun(state, shape, self); });
        for (int atoms : {2500, 5000, 10000, 20000}) bench->Arg(atoms);
        bench->Unit(benchmark::kMillisecond)->Iterations(3)->UseManualTime();
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    PrintTable();
    return 0;
}
