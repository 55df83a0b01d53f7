#include "symmetry/Symmol.h"

#include <algorithm>
#include <cmath>
#include <charconv>
#include <string>

#include "symmetry/GeneratorTable.h"
#include "symmetry/Params.h"
#include "symmetry/PointGroup.h"
#include "symmetry/SymmetryBlocks.h"
#include "symmetry/Symcrd.h"
#include "symmetry/Tarnix.h"

namespace orbanex {

namespace {

constexpr int kStructureNameField = 40;

// value right-aligned in width columns; a wider number widens its field.
std::string RightAligned(const std::string& text, int width) {
    return text.size() >= static_cast<std::size_t>(width) ? text : std::string(width - text.size(), ' ') + text;
}
std::string IntField(int value, int width) { return RightAligned(std::to_string(value), width); }

// A coordinate in six columns with two decimals, without a leading zero below 1 in magnitude;
// six asterisks when it does not fit.
std::string CoordinateField(float value) {
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text, static_cast<double>(value), std::chars_format::fixed, 2);
    std::string s(text, written.ptr);
    if (s == "-0.00") s = "0.00";
    if (s.rfind("0.", 0) == 0) s.erase(0, 1);
    else if (s.rfind("-0.", 0) == 0) s.erase(1, 1);
    if (s.size() > 6) return "******";
    return RightAligned(s, 6);
}

// An error with its limit: the three message lines, then the code and the limit as records.
void WriteLimitMessage(int newCode, const std::string& detail, int limit) {
    Channel& errors = errorChannel();
    errors.writeLine("");
    errors.writeLine("   ** Error in symmetry determination");
    errors.writeLine(detail);
    errors.write(newCode);
    errors.write(limit);
}

// A coordinate without image: what has none under which generator, and why.
void WriteMissingImage(int newCode, const std::string& missingImage) {
    Channel& errors = errorChannel();
    errors.writeLine("");
    errors.writeLine("   ** Error in symmetry determination");
    errors.writeLine(
        "   ** Error: " + (missingImage.empty() ? "an internal coordinate has no image" : missingImage) + ":");
    errors.writeLine("   **        the model's internal coordinates do not follow its symmetry");
    errors.write(newCode);
}

std::string Trimmed(const std::string& text) {
    const auto first = text.find_first_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, text.find_last_not_of(' ') - first + 1);
}

// The atom numbers of columns `columns` of row i, separated by commas.
std::string AtomNumbers(const Array<int>& atomList, int i, std::initializer_list<int> columns) {
    std::string text;
    for (int c : columns) text += (text.empty() ? "" : ", ") + std::to_string(atomList(i, c));
    return text;
}

void ReportDegeneration() {
    Channel& errors = errorChannel();
    errors.writeLine("     ** Warning: unresolved degeneration ");
    errors.writeLine("     **          of principal inertia moments,");
    errors.writeLine("     **          symmetry group is not determined.");
    errors.write(60);
}

void ReportNoSymmetry() {
    Channel& errors = errorChannel();
    errors.writeLine("     ** Warning: no symmetry element found,");
    errors.writeLine("     **          the molecule has no symmetry (point group C1),");
    errors.writeLine("     **          symmetry blocks are not formed.");
    errors.write(60);
}

}  // namespace

std::string MissingImageText(const Array<int>& modelInfo, const Array<int>& atomList,
                             const Array<Label4>& groupNames, int groupKind, const MissingImage& missing) {
    const int i = missing.coordinate, g = missing.generator;
    struct Kind {
        const char* name;
        int count;
    };
    const Kind kinds[] = {{"q", modelInfo(kInfoBonds)},
                          {"alpha", modelInfo(kInfoAlpha)},
                          {"gamma", modelInfo(kInfoGamma)},
                          {"ro", modelInfo(kInfoRo)},
                          {"hi", modelInfo(kInfoHi)}};
    int kind = 0, number = i;
    while (kind < 4 && number > kinds[kind].count) number -= kinds[kind++].count;
    std::string atoms;
    switch (kind) {
    case 0: atoms = "atoms " + AtomNumbers(atomList, i, {1, 3}); break;
    case 1:
    case 2: atoms = "atoms " + AtomNumbers(atomList, i, {1, 2, 3}); break;
    case 3: atoms = "atoms " + AtomNumbers(atomList, i, {1, 2, 3, 4}); break;
    default:
        atoms = "planes " + AtomNumbers(atomList, i, {1, 2, 3}) + " and " + AtomNumbers(atomList, i, {7, 8, 9});
    }
    // The cubic groups name their first three operations together.
    const int name = groupKind == kGroupKindCubic ? (g <= 3 ? 2 : g - 1) : g + 1;
    return "coordinate " + std::to_string(i) + ", " + kinds[kind].name + " " + std::to_string(number) + " (" +
           atoms + "), has no image under generator " + std::to_string(g) + " (" +
           Trimmed(LabelText(groupNames(name))) + ")";
}

// Point-group codes 1 to 5: the message, the new code in errorCode.
void ReportPointGroupFailure(int& errorCode, const std::string& missingImage) {
    switch (errorCode) {
    case 1:
        ReportDegeneration();
        errorCode = 60;
        break;
    case 2:
        errorChannel().writeLine("     ==> Wrong information on vibr. coord. vectors");
        errorChannel().write(61);
        errorCode = 61;
        break;
    case 3:
        WriteMissingImage(62, missingImage);
        errorCode = 62;
        break;
    case 4:
        WriteMissingImage(63, missingImage);
        errorCode = 63;
        break;
    case kPointGroupNoSymmetry:
        ReportNoSymmetry();
        errorCode = 60;
        break;
    }
}

void ReportBlockFailure(int& errorCode) {
    switch (errorCode) {
    case kBlocksNoGenerators:
        ReportDegeneration();
        errorCode = 60;
        break;
    case kBlocksSizeExceeded:
        WriteLimitMessage(65, "   ** Error: block size is greater than " + IntField(blockSizeLimit, 5),
                          blockSizeLimit);
        errorCode = 65;
        break;
    case kBlocksCountExceeded:
        WriteLimitMessage(66, "   ** Error: number of blocks is greater than " + IntField(blockLimit, 5),
                          blockLimit);
        errorCode = 66;
        break;
    case kBlocksElementsExceeded:
        WriteLimitMessage(67, "   ** Error: more than" + IntField(elementLimit, 6) + " elements in C-matrix",
                          elementLimit);
        errorCode = 67;
        break;
    case kBlocksNoCharacterTable:
        WriteLimitMessage(64,
                          "   ** Error: no character table for an orbit of" + IntField(UnsupportedOrbitSize(), 5) +
                              " coordinates",
                          UnsupportedOrbitSize());
        errorCode = 64;
        break;
    }
}

int FullSymmetryBlock(const Array<Label4>& blockLabels, int nBlocks) {
    const Label4 blank = ToLabel4("    "), a = ToLabel4("   a"), sim = ToLabel4(" sim");
    int found = 0;
    for (int b = 1; b <= nBlocks; ++b) {
        const Label4 &l1 = blockLabels(b, 1), &l2 = blockLabels(b, 2), &l3 = blockLabels(b, 3);
        if ((l1 == a || l1 == blank || l1 == sim) && (l2 == sim || l2 == blank) && (l3 == l2 || l3 == blank))
            found = b;
    }
    return found;
}

std::string SymmetryReport(const Array<Label4>& groupNames, const Array<Label4>& blockLabels,
                           const Array<int>& blockSizes, int nBlocks, int fullSymmetryBlock,
                           const Array<float>& atomCoords, int nAtoms) {
    std::string out;
    auto line = [&out](const std::string& text) { out += text + "\r\n"; };
    line("");
    line("     ==> Symmetry group " + LabelText(groupNames(1)));
    line("");
    line("     ==> Group generators " + LabelText(groupNames(2)) + " " + LabelText(groupNames(3)) + " " +
         LabelText(groupNames(4)));
    line("");
    line("     ==> Symmetry types");
    for (int first = 1; first <= nBlocks; first += 3) {
        std::string numbers = "     ==> Block number  :  ";
        std::string types = "     ==> Symmetry type :  ";
        std::string sizes = "     ==> Block size    :  ";
        for (int b = first; b <= std::min(first + 2, nBlocks); ++b) {
            const std::string number = std::to_string(b), size = std::to_string(blockSizes(b));
            const int width = static_cast<int>(std::max<std::size_t>({3, number.size(), size.size()}));
            numbers += "       " + RightAligned(number, width) + "       ";
            types += RightAligned("   " + LabelText(blockLabels(b, 1)) + " " + LabelText(blockLabels(b, 2)) + " " +
                                      LabelText(blockLabels(b, 3)),
                                  width + 14);
            sizes += "       " + RightAligned(size, width) + "       ";
        }
        line("");
        line(numbers);
        line(types);
        line(sizes);
    }
    line("");
    line("     ==> Full symmetry block: ");
    line("     " + IntField(fullSymmetryBlock, 10));
    line("");
    line("     ==> New atomic coordinates");
    line("");
    for (int i = 1; i <= nAtoms; ++i)
        line("     #" + IntField(i, 4) + "  |  x -> " + CoordinateField(atomCoords(i, 1)) + "  |  y -> " +
             CoordinateField(atomCoords(i, 2)) + "  |  z -> " + CoordinateField(atomCoords(i, 3)) + "  |");
    return out;
}

void AnalyseSymmetry(Array<int>& modelInfo, Array<float>& atomCoords, Array<float>& massFactors,
                     Array<float>& svec, Array<int>& blockSizes, Array<int>& rowCounts, Array<int>& rowColumns,
                     Array<float>& rowCoeffs, Array<float>& axes, Array<Label4>& groupNames,
                     Array<Label4>& blockLabels, int& errorCode) {
    const int nAtoms = modelInfo(kInfoAtoms);
    const int nCoords = modelInfo(kInfoCoords);
    Array<float> atomMasses(nAtoms);
    Array<int> generatorTable;
    Array<int> atomList(nCoords, 12);
    for (int i = 1; i <= nAtoms; ++i) atomMasses(i) = 1.088f / massFactors(i);

    Array<float> planeProjections;
    int svecCount = 0;
    ReadStructures(modelInfo, svec, atomList, svecCount, &planeProjections);
    DeterminePointGroup(nAtoms, nCoords, atomCoords, atomList, atomMasses, svec, svecCount, blockSizes,
                        generatorTable, axes, groupNames, errorCode, &planeProjections);
    if ((errorCode >= 1 && errorCode <= 4) || errorCode == kPointGroupNoSymmetry) {
        std::string missingImage;
        const MissingImage missing = LastMissingImage();
        if ((errorCode == kGeneratorVectorsFull || errorCode == kGeneratorNotClosed) && missing.coordinate > 0)
            missingImage = MissingImageText(modelInfo, atomList, groupNames, blockSizes(1), missing);
        ReportPointGroupFailure(errorCode, missingImage);
        return;
    }
    atomList.deallocate();
    planeProjections.deallocate();

    int nRows = 0, nBlocks = 0;
    BuildSymmetryBlocks(blockSizes, generatorTable, rowCounts, rowColumns, rowCoeffs, blockLabels, nRows, nBlocks,
                        errorCode);
    if (errorCode != 0) {
        ReportBlockFailure(errorCode);
        return;
    }

    const int fullSymmetryBlock = FullSymmetryBlock(blockLabels, nBlocks);
    OpenModelFile(PadField("Symmetry.txt", kStructureNameField), "Unknown");
    const bool written = mainChannel().writeRecord(
        SymmetryReport(groupNames, blockLabels, blockSizes, nBlocks, fullSymmetryBlock, atomCoords, nAtoms));
    // The report is stored when the channel closes: a failure shows there.
    if (!mainChannel().close() || !written) FatalError("Error writing file Symmetry.txt");
    modelInfo(kInfoBlocks) = nBlocks;
    modelInfo(kInfoRows) = nRows;
    modelInfo(kInfoFullSymmetry) = fullSymmetryBlock;
}

}  // namespace orbanex
