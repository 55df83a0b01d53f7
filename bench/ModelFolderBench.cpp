// Writing and reading a model folder of 9 900 atoms and 30 000 internal coordinates, beside
// writing the same text through one buffered stream (formatting the same numbers, and as a
// floor copying the finished bytes) and reading the same bytes line by line through one stream.
// The model folder writer computes every B-matrix row besides; it writes 13 files, each to a
// temporary name, and renames them all once every one is written. Reading a folder of 100 000
// atoms whose lines end with CR LF and with LF alone shows that the reader's time does not depend
// on the line ends.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iomanip>
#include <vector>
#include <string>

#include "modelfolder/Convert.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;
using namespace modelfolder;

namespace {

constexpr const char* kFolder = "C:\\Bench\\Model\\";
fs::path gHostFolder;

// Atoms on a slightly puckered lattice (no three in line), bonded along x; angles, gammas, ros
// and his between neighbours.
Model<float> bigModel() {
    Model<float> m;
    ResetModel(m);
    const int nx = 100, ny = 99;  // a model folder holds at most 9 999 atoms
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i < nx; ++i) {
            const float z = 0.3f * float((i * 7 + j * 3) % 5) - 0.6f;
            m.Coords.push_back({1.4f * float(i) - 70.0f, 1.3f * float(j) - 65.0f, z});
            m.Masses.push_back(i % 2 ? 12.0 : 1.088);
            m.Symbols.push_back(i % 2 ? "C" : "H");
        }
    const auto at = [&](int i, int j) { return j * nx + i + 1; };
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i + 1 < nx; ++i) m.Bonds.push_back({at(i, j), at(i + 1, j)});  // 9 900
    for (int j = 0; j < ny; ++j)
        for (int i = 0; i + 2 < nx; ++i) m.Alphas.push_back({at(i, j), at(i + 1, j), at(i + 1, (j + 1) % ny)});
    for (int i = 0; m.Alphas.size() < 10000; ++i) m.Alphas.push_back({at(i, 0), at(i + 1, 0), at(i + 2, 0)});
    for (int k = 0; k < 4000; ++k) {
        const int i = 1 + k % 98, j = k / 98;
        m.Gammas.push_back({at(i - 1, j), at(i, j), at(i + 1, j), k % 2 ? 5 : 0, at(i, j + 1), at(i + 1, j + 1)});
        m.Ros.push_back({at(i - 1, j), at(i, j), at(i, j + 1), at(i + 1, j)});
    }
    for (int k = 0; k < 2100; ++k) {
        const int i = 1 + k % 98, j = k / 98;
        m.His.push_back({at(i - 1, j), at(i, j), at(i, j + 1), 3, 0, 0, at(i, j), at(i + 1, j), at(i + 1, j + 1),
                         0, at(i, j), at(i + 1, j)});
    }
    CountsFromLists(m);
    return m;
}

Model<float>& model() {
    static Model<float> m = bigModel();
    return m;
}

// All files of the folder, one after the other.
const std::string& allBytes() {
    static const std::string bytes = [] {
        std::string b;
        for (const auto& [name, content] : FormatModelFolder(model())) b += content;
        return b;
    }();
    return bytes;
}

void BM_WriteModelFolder(benchmark::State& state) {
    for (auto _ : state) WriteModelFolder(kFolder, model());
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(allBytes().size()));
    state.counters["coords"] = model().nBonds + model().nAlpha + model().nGamma + model().nRo + model().nHi;
}

// The numbers of every file, in file order, for a writer that formats them through one stream.
struct Field {
    bool real;
    int width;  // integers
    double value;
    bool lineEnd;
    std::string text;  // symbols
};

const std::vector<Field>& allFields() {
    static const std::vector<Field> fields = [] {
        std::vector<Field> f;
        for (const auto& [name, content] : FormatModelFolder(model())) {
            // Re-cut the written text into its fields, so the stream writes the same bytes.
            std::size_t start = 0;
            const bool symbols = name == AtomSymbolsFile;
            const int ints = name == InfTableFile                                   ? -12
                             : name == BqStructuresFile                             ? 2
                             : name == BaStructuresFile || name == BgStructuresFile ? 3
                             : name == BrStructuresFile                             ? 4
                             : name == BhStructuresFile || name == BhVectorsFile    ? 6
                             : name == BgVectorsFile                                ? 3
                                                                                    : 0;
            while (start < content.size()) {
                const std::size_t end = content.find("\r\n", start);
                const std::string line = content.substr(start, end - start);
                if (symbols) {
                    f.push_back({false, 0, 0, false, line});
                } else if (ints < 0) {
                    for (std::size_t c = 0; c < line.size(); c += 12)
                        f.push_back({false, 12, std::stod(line.substr(c, 12)), false, {}});
                } else {
                    std::size_t c = 0;
                    for (int k = 0; k < ints; ++k, c += 4)
                        f.push_back({false, 4, std::stod(line.substr(c, 4)), false, {}});
                    for (; c < line.size(); c += 11)
                        f.push_back({true, 11, std::stod(line.substr(c, 11)), false, {}});
                }
                f.back().lineEnd = true;
                start = end + 2;
            }
        }
        return f;
    }();
    return fields;
}

// The same text formatted through one buffered stream into one file.
void BM_WriteSameBytesOneStream(benchmark::State& state) {
    const auto& fields = allFields();
    for (auto _ : state) {
        std::ofstream out(gHostFolder / "OneStream.txt", std::ios::binary);
        out << std::fixed << std::setprecision(4);
        for (const Field& f : fields) {
            if (!f.text.empty()) out << f.text;
            else if (f.real) out << std::setw(11) << f.value;
            else out << std::setw(f.width) << static_cast<int>(f.value);
            if (f.lineEnd) out << "\r\n";
        }
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(allBytes().size()));
}

// The finished bytes copied into one file: the floor.
void BM_CopySameBytesOneStream(benchmark::State& state) {
    const std::string& bytes = allBytes();
    for (auto _ : state) {
        std::ofstream out(gHostFolder / "OneStream.txt", std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(bytes.size()));
}

void BM_ReadModelFolder(benchmark::State& state) {
    WriteModelFolder(kFolder, model());
    for (auto _ : state) {
        Model<float> m;
        ResetModel(m);
        ReadModelFolder(kFolder, m);
        benchmark::DoNotOptimize(m.Coords.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(allBytes().size()));
}

void BM_ReadSameBytesOneStream(benchmark::State& state) {
    {
        std::ofstream out(gHostFolder / "OneStream.txt", std::ios::binary);
        out << allBytes();
    }
    for (auto _ : state) {
        std::ifstream in(gHostFolder / "OneStream.txt", std::ios::binary);
        std::string line;
        std::size_t lines = 0;
        while (std::getline(in, line)) ++lines;
        benchmark::DoNotOptimize(lines);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(allBytes().size()));
}

void BM_FormatModelFolder(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(FormatModelFolder(model()));
    state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(allBytes().size()));
}

constexpr const char* kAtomsFolder = "C:\\Bench\\Atoms\\";

// A folder of 100 000 atoms and nothing else, its lines ended by `lineEnd`.
void writeAtomsFolder(const std::string& lineEnd) {
    constexpr int kAtoms = 100000;
    const fs::path dir = gHostFolder.parent_path() / "Atoms";
    fs::create_directories(dir);
    std::string coords, masses, symbols;
    for (int i = 0; i < kAtoms; ++i) {
        for (double v : {0.001 * i, -0.002 * i, 1.5}) AppendReal(coords, v);
        coords += lineEnd;
        AppendReal(masses, i % 2 ? 12.0 : 1.088);
        masses += lineEnd;
        symbols += (i % 2 ? "C" : "H") + lineEnd;
    }
    const std::string zero(12 - 1, ' ');
    std::string inf;
    for (int k = 0; k < 6; ++k) inf += (k ? zero + "0" : "      100000");
    inf += lineEnd + zero + "0" + zero + "1" + zero + "0" + lineEnd;
    const std::pair<const char*, const std::string*> files[] = {
        {InfTableFile, &inf}, {AtomCoordsFile, &coords}, {AtomMassesFile, &masses}, {AtomSymbolsFile, &symbols}};
    for (const auto& [name, text] : files) std::ofstream(dir / name, std::ios::binary) << *text;
    std::ofstream(dir / BqStructuresFile, std::ios::binary);
}

void BM_ReadHundredThousandAtoms(benchmark::State& state, const char* lineEnd) {
    writeAtomsFolder(lineEnd);
    for (auto _ : state) {
        Model<double> m;
        ReadModelFolder(kAtomsFolder, m, {false, false});
        if (m.nAtoms != 100000) state.SkipWithError("not every atom read");
        benchmark::DoNotOptimize(m.Coords.data());
    }
}

BENCHMARK_CAPTURE(BM_ReadHundredThousandAtoms, crlf, "\r\n")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadHundredThousandAtoms, lf_only, "\n")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormatModelFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteModelFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_WriteSameBytesOneStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CopySameBytesOneStream)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadModelFolder)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadSameBytesOneStream)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const testsupport::TempWinePrefix prefix;
    gHostFolder = prefix.driveC() / "Bench" / "Model";
    fs::create_directories(gHostFolder);

    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
