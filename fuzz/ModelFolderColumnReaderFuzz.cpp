// The column reader and the writer on arbitrary folders: the input is cut at "@@" into the files
// of a model folder (ModelFolderInput.h). Reading may fail only with modelfolder::Error. A folder
// that reads must format without fault, with counts that add up, and, written to a second folder,
// read back as the same model wherever the format has room for its values.
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "modelfolder/BMatrix.h"
#include "modelfolder/Error.h"
#include "fuzz/ModelFolderInput.h"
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

// Whether every value has room in its field, so that the written folder reads back as it was.
template <typename Real>
bool fitsItsFields(const Model<Real>& m) {
    for (const auto& c : m.Coords)
        for (Real x : c)
            if (!(std::fabs(static_cast<double>(x)) < 99999.0)) return false;
    for (double mass : m.Masses)
        if (!std::isfinite(mass)) return false;
    return true;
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

    // Fusolet's policy fails only with the floating-point messages.
    try {
        FormatModelFolder(m, {DegeneratePolicy::Fail});
    } catch (const Error& e) {
        check(std::strcmp(e.what(), FpFaultMessage(FpFault::DivisionByZero)) == 0 ||
              std::strcmp(e.what(), FpFaultMessage(FpFault::InvalidOperation)) == 0);
    }
    // Molvista's policy never fails; "InfTable.txt" holds the counts and their sum.
    WriteModelFolder(kCopy, m);
    const long long sum = 0LL + m.nBonds + m.nAlpha + m.nGamma + m.nRo + m.nHi;
    check(m.nCoords == sum);

    if (!fitsItsFields(m)) return;
    Model<Real> back;
    ResetModel(back);
    back.AtomTypes = m.AtomTypes;
    back.SelectedAtomType = m.SelectedAtomType;
    ReadModelFolder(kCopy, back, options);  // an Error here is a fault: it ends the run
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
