// The column reader and the writer on arbitrary folders: the input is cut at "@@" into the files
// of a model folder (ModelFolderInput.h). Reading may fail only with modelfolder::Error. A folder
// that reads must format without fault unless a value has no room in its field (FitsRealColumn)
// or, with Fusolet's policy, a row meets a floating-point fault; it is then refused with the
// writer's message for that. What formats has every real in its columns, with counts that add
// up, and, written to a second folder, reads back as the same model.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <regex>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "fuzz/ModelFolderInput.h"
#include "modelfolder/BMatrix.h"
#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"
#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;
using namespace modelfolder;

namespace {

constexpr const char* kFolder = "C:\\Fuzz\\";
constexpr const char* kCopy = "C:\\Copy\\";

const fs::path& hostFolder() {
    static const testsupport::TempWinePrefix prefix;
    static const fs::path folder = [] {
        fs::create_directories(prefix.driveC() / "Fuzz");
        fs::create_directories(prefix.driveC() / "Copy");
        return prefix.driveC() / "Fuzz";
    }();
    return folder;
}

void check(bool ok) {
    if (!ok) __builtin_trap();
}

using Files = std::vector<std::pair<std::string, std::string>>;

// The files whose lines are atom numbers of 4 columns, then reals of RealColumnWidth columns.
struct RealLayout {
    const char* file;
    int atoms, reals;
};
constexpr RealLayout kAtomFiles[] = {{AtomCoordsFile, 0, 3}, {AtomMassesFile, 0, 1}};
struct StructureFile {
    CoordKind kind;
    RealLayout layout;
};
constexpr StructureFile kStructureFiles[] = {{CoordKind::Bond, {BqStructuresFile, 2, 6}},
                                             {CoordKind::Alpha, {BaStructuresFile, 3, 9}},
                                             {CoordKind::Gamma, {BgStructuresFile, 3, 9}},
                                             {CoordKind::Ro, {BrStructuresFile, 4, 12}},
                                             {CoordKind::Hi, {BhStructuresFile, 6, 18}}};

std::optional<RealLayout> realLayoutOf(const std::string& file) {
    for (const RealLayout& layout : kAtomFiles)
        if (file == layout.file) return layout;
    for (const StructureFile& structures : kStructureFiles)
        if (file == structures.layout.file) return structures.layout;
    return std::nullopt;
}

template <typename Real>
int countOf(const Model<Real>& m, CoordKind kind) {
    switch (kind) {
    case CoordKind::Bond: return m.nBonds;
    case CoordKind::Alpha: return m.nAlpha;
    case CoordKind::Gamma: return m.nGamma;
    case CoordKind::Ro: return m.nRo;
    case CoordKind::Hi: return m.nHi;
    }
    return 0;
}

// The writer's refusal of a value that its field cannot hold: "<what> (<value>) does not fit the
// 11 columns of its field ... in "<file>"; nothing was saved".
struct Refusal {
    std::string what, value, file;
    bool operator==(const Refusal&) const = default;
};

std::optional<Refusal> refusalIn(const std::string& message) {
    static const std::regex form("(.+) \\((-?[0-9]+\\.[0-9]{4}|NAN|INF|-INF)\\) does not fit the " +
                                 std::to_string(RealColumnWidth) +
                                 " columns of its field[^\"]* in \"([A-Za-z]+\\.txt)\"; nothing was saved");
    std::smatch part;
    if (!std::regex_match(message, part, form)) return std::nullopt;
    return Refusal{part[1], part[2], part[3]};
}

Refusal refusalOf(const std::string& what, double value, const char* file) {
    std::string text = FormatReal(value);
    text.erase(0, text.find_first_not_of(' '));
    return {what, text, file};
}

// The refusal of the first position or mass that its field cannot hold, which the writer meets
// before any B-matrix row.
template <typename Real>
std::optional<Refusal> atomValueRefusal(const Model<Real>& m) {
    for (std::size_t i = 0; i < m.Coords.size(); ++i)
        for (int k = 0; k < 3; ++k) {
            const double v = static_cast<double>(m.Coords[i][k]);
            if (!FitsRealColumn(v))
                return refusalOf(std::string("The ") + "xyz"[k] + " coordinate of atom " + std::to_string(i + 1),
                                 v, AtomCoordsFile);
        }
    for (std::size_t i = 0; i < m.Masses.size(); ++i)
        if (!FitsRealColumn(m.Masses[i]))
            return refusalOf("The mass of atom " + std::to_string(i + 1), m.Masses[i], AtomMassesFile);
    return std::nullopt;
}

// Whether `refusal` is of a B-matrix value of a coordinate the model has, in the structure file of
// its kind, and names a value that its field cannot hold.
template <typename Real>
bool isBMatrixRefusal(const Refusal& refusal, const Model<Real>& m) {
    static const std::regex form("The B-matrix row of ([a-z]+) ([0-9]{1,9}) \\(atom -?[0-9]+, [xyz]\\)");
    std::smatch part;
    if (!std::regex_match(refusal.what, part, form)) return false;
    for (const StructureFile& structures : kStructureFiles) {
        if (part[1] != CoordKindName(structures.kind)) continue;
        return std::stoi(part[2]) <= countOf(m, structures.kind) && refusal.file == structures.layout.file &&
               !FitsRealColumn(StrToFloat(refusal.value));
    }
    return false;
}

// Every line of the files with reals has its atom numbers and reals in their columns, and each
// real is one that its field can hold.
void checkRealColumns(const Files& files) {
    for (const auto& [name, content] : files) {
        const auto layout = realLayoutOf(name);
        if (!layout) continue;
        const auto reals = static_cast<std::size_t>(4 * layout->atoms);
        for (std::size_t start = 0; start < content.size();) {
            const std::size_t end = content.find("\r\n", start);
            check(end != std::string::npos);
            const std::string_view line(content.data() + start, end - start);
            check(line.size() == reals + static_cast<std::size_t>(RealColumnWidth * layout->reals));
            for (int r = 0; r < layout->reals; ++r) {
                const std::string_view field = line.substr(reals + static_cast<std::size_t>(RealColumnWidth * r),
                                                           static_cast<std::size_t>(RealColumnWidth));
                check(FitsRealColumn(StrToFloat(field), field));
            }
            start = end + 2;
        }
    }
}

// The files of the model as the writer makes them with `options`, or nothing when it refuses the
// model, which it may do only for a value without room in its field or, with Fusolet's policy,
// a floating-point fault.
template <typename Real>
std::optional<Files> formatted(Model<Real>& m, const WriteOptions& options) {
    const auto atomRefusal = atomValueRefusal(m);
    Files files;
    try {
        files = FormatModelFolder(m, options);
    } catch (const Error& e) {
        const std::string message = e.what();
        const auto refusal = refusalIn(message);
        if (atomRefusal) {
            check(refusal == atomRefusal);
        } else {
            const bool fpFault = options.degenerate == DegeneratePolicy::Fail &&
                                 (message == FpFaultMessage(FpFault::DivisionByZero) ||
                                  message == FpFaultMessage(FpFault::InvalidOperation));
            check(fpFault || (refusal && isBMatrixRefusal(*refusal, m)));
        }
        return std::nullopt;
    }
    check(!atomRefusal);
    checkRealColumns(files);
    return files;
}

template <typename Real>
void readWriteAndReadBack(const ReadOptions& options) {
    Model<Real> m;
    ResetModel(m);
    try {
        ReadModelFolder(kFolder, m, options);
    } catch (const Error&) {
        return;
    }
    for (int count : {m.nAlpha, m.nGamma, m.nRo, m.nHi, m.nCoords, m.nBlocks}) check(count >= 0);
    if (m.nAtoms > MaxStoredAtoms) {
        try {
            CheckAtomCount(m.nAtoms);
            check(false);
        } catch (const Error&) {
        }
        return;
    }

    (void)formatted(m, {DegeneratePolicy::Fail});  // Fusolet's policy
    // Molvista's policy writes a degenerate row as zeros; "InfTable.txt" holds the counts and their sum.
    const bool formats = formatted(m, {}).has_value();
    const long long sum = 0LL + m.nBonds + m.nAlpha + m.nGamma + m.nRo + m.nHi;
    check(m.nCoords == sum);
    if (!formats) return;

    WriteModelFolder(kCopy, m);  // an Error here is a fault: it ends the run
    Model<Real> back;
    ResetModel(back);
    back.AtomTypes = m.AtomTypes;
    back.SelectedAtomType = m.SelectedAtomType;
    ReadModelFolder(kCopy, back, options);
    check(back.nAtoms == m.nAtoms && back.Symbols == m.Symbols && back.Bonds == m.Bonds);
    check(back.nAlpha == m.nAlpha && back.Alphas == m.Alphas && back.nGamma == m.nGamma &&
          back.Gammas == m.Gammas && back.nRo == m.nRo && back.Ros == m.Ros && back.nHi == m.nHi &&
          back.His == m.His);
    check(!options.readInfLine2 || (back.nCoords == m.nCoords && back.nBlocks == m.nBlocks));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzinput::writeModelFolder(hostFolder(), std::string_view(reinterpret_cast<const char*>(data), size));
    readWriteAndReadBack<float>({});
    readWriteAndReadBack<double>({false, false});
    return 0;
}
