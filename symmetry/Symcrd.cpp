#include "symmetry/Symcrd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <string_view>

#include "symmetry/ModelValues.h"
#include "symmetry/Tarnix.h"

namespace orbanex {
namespace {

constexpr int kNameField = 40;
constexpr float kSameDirection = 0.0001f;

// One structure line: k atom numbers and 3k reals.
struct LineBuffer {
    int atoms[6] = {};
    float rows[18] = {};
};

bool columnInteger(std::string_view field, int& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i < field.size() && field[i] == '-') ++i;
    if (i == field.size()) return false;
    for (std::size_t k = i; k < field.size(); ++k)
        if (field[k] < '0' || field[k] > '9') return false;
    value = std::atoi(std::string(field).c_str());
    return true;
}

bool columnReal(std::string_view field, float& value) {
    std::size_t i = 0;
    while (i < field.size() && field[i] == ' ') ++i;
    if (i < field.size() && field[i] == '-') ++i;
    std::size_t digits = i;
    while (digits < field.size() && field[digits] >= '0' && field[digits] <= '9') ++digits;
    // Digits, a point and exactly four decimals, as the model writers put them.
    if (digits == i || field.size() - digits != 5 || field[digits] != '.') return false;
    for (std::size_t k = digits + 1; k < field.size(); ++k)
        if (field[k] < '0' || field[k] > '9') return false;
    value = std::strtof(std::string(field).c_str(), nullptr);
    return true;
}

// A line in the writers' columns (4-character atom numbers, then 11-character reals) is read by
// those columns: atom numbers of 1000 and more touch the field before them and would merge when
// read free-form. Any other line is read free-form.
bool readByColumns(FreeformReader& reader, int k, LineBuffer& buffer) {
    std::string_view line = reader.currentLine();
    if (line.size() != static_cast<std::size_t>(37 * k)) return false;
    int atoms[6];
    float rows[18];
    for (int j = 0; j < k; ++j)
        if (!columnInteger(line.substr(4 * j, 4), atoms[j])) return false;
    for (int m = 0; m < 3 * k; ++m)
        if (!columnReal(line.substr(4 * k + 11 * m, 11), rows[m])) return false;
    for (int j = 0; j < k; ++j) buffer.atoms[j] = atoms[j];
    for (int m = 0; m < 3 * k; ++m) buffer.rows[m] = rows[m];
    reader.skipLine();
    return true;
}

// Reads one line of k atoms into buffer; false (with the buffer partly filled) when it fails.
bool readStructureLine(FreeformReader& reader, int k, LineBuffer& buffer) {
    if (readByColumns(reader, k, buffer)) return true;
    return reader.read(std::span<int>(buffer.atoms, k), std::span<float>(buffer.rows, 3 * k));
}

struct StructureFile {
    const char* name;
    int atoms;  // atom numbers on a line
};

void openStructureFile(const char* name) { OpenModelFile(PadField(name, kNameField), "Old"); }

// Normalises a direction row of the buffer; a row of length 0 cannot give a direction.
int directionIndex(float* row, const char* file, int line, int& svecCount, Array<float>& svec) {
    if (row[0] * row[0] + row[1] * row[1] + row[2] * row[2] == 0.0f)
        FatalError(std::string("Error in file ") + file + ", line " + std::to_string(line) +
                   ": direction vector of length 0");
    int index = 0;
    NormalizeVector(row[0], row[1], row[2], svecCount, svec, index);
    return index;
}

float ProjectionMagnitude(float p) { return 100.0f * std::fabs(p) + static_cast<float>(kProjectionCodeBase); }

}  // namespace

bool ProjectionCodeFits(float p) { return ProjectionMagnitude(p) < 2147483648.0f; }

int ProjectionCode(float p, int s1) {
    const float s2 = p >= 0 ? 1.0f : -1.0f;
    return static_cast<int>(ProjectionMagnitude(p) * static_cast<float>(s1) * s2);
}

void NormalizeVector(float& x, float& y, float& z, int& svecCount, Array<float>& svec, int& index) {
    const float s = x * x + y * y + z * z;
    const float f = 1.0f / std::sqrt(s);
    x *= f;
    y *= f;
    z *= f;
    if (svecCount > 0) {
        for (int sign : {1, -1}) {
            for (int j = 1; j <= svecCount; ++j) {
                const float d = static_cast<float>(sign) * (svec(j, 1) * x + svec(j, 2) * y + svec(j, 3) * z);
                if (std::fabs(d - 1.0f) <= kSameDirection) {
                    index = sign * j;
                    return;
                }
            }
        }
    }
    if (svecCount >= svec.extent(1)) svec.growRows(svec.extent(1) < 4 ? 4 : 2 * svec.extent(1));
    if (svec.extent(2) < 3) svec.allocate(svec.extent(1), 3);
    ++svecCount;
    svec(svecCount, 1) = x;
    svec(svecCount, 2) = y;
    svec(svecCount, 3) = z;
    index = svecCount;
}

void ReadStructures(Array<int>& modelInfo, Array<float>& svec, Array<int>& atomList, int& svecCount,
                    Array<float>* planeProjections) {
    const int nBonds = modelInfo(kInfoBonds), nAlpha = modelInfo(kInfoAlpha), nGamma = modelInfo(kInfoGamma);
    const int nRo = modelInfo(kInfoRo), nHi = modelInfo(kInfoHi), nCoords = modelInfo(kInfoCoords);
    const int rows = std::max(nCoords, nBonds + nAlpha + nGamma + nRo + nHi);

    svecCount = 0;
    if (atomList.extent(1) < rows || atomList.extent(2) != 12) atomList.allocate(rows, 12);
    for (int r = 1; r <= atomList.extent(1); ++r)
        for (int c = 1; c <= 12; ++c) atomList(r, c) = 0;
    if (svec.extent(1) < nCoords || svec.extent(2) != 3) svec.allocate(nCoords, 3);
    svec.fill(0.0f);
    if (planeProjections) planeProjections->allocate(atomList.extent(1), 4);

    // Line buffers of one run: bonds, alphas and gammas together, ros, his.
    LineBuffer bondLine, angleLine, roLine, hiLine;
    FreeformReader* reader = nullptr;
    int r = 0;

    // An atom number the model does not have would index past the atom lists later on; 0 (a line
    // that could not be read into an empty buffer) names no atom and is left to the later steps.
    const int nAtoms = modelInfo(kInfoAtoms);
    auto nextLine = [&](const char* file, int k, LineBuffer& buffer) {
        int line = reader->lineNumber();
        if (!readStructureLine(*reader, k, buffer))
            errorChannel().write(std::string("Error reading file ") + file);
        for (int j = 0; j < k; ++j)
            if (buffer.atoms[j] != 0 && (buffer.atoms[j] < 1 || buffer.atoms[j] > nAtoms))
                FatalError(std::string("Error in file ") + file + ", line " + std::to_string(line) + ": atom " +
                           std::to_string(buffer.atoms[j]) + " is not in the model");
        ++r;
        return line;
    };

    openStructureFile("BqStructures.txt");
    reader = &mainChannel().reader();
    for (int n = 1; n <= nBonds; ++n) {
        nextLine("BqStructures.txt", 2, bondLine);
        atomList(r, 1) = bondLine.atoms[0];
        atomList(r, 3) = bondLine.atoms[1];
    }
    mainChannel().close();

    if (nAlpha > 0) {
        openStructureFile("BaStructures.txt");
        reader = &mainChannel().reader();
        for (int n = 1; n <= nAlpha; ++n) {
            nextLine("BaStructures.txt", 3, angleLine);
            for (int c = 1; c <= 3; ++c) atomList(r, c) = angleLine.atoms[c - 1];
        }
        mainChannel().close();
    }

    // Gammas and ros: the atoms, and the direction of one row (the centre's, the fourth atom's).
    auto readDirected = [&](int count, const char* file, int k, LineBuffer& buffer, int directionRow) {
        if (count <= 0) return;
        openStructureFile(file);
        reader = &mainChannel().reader();
        for (int n = 1; n <= count; ++n) {
            int line = nextLine(file, k, buffer);
            for (int c = 1; c <= k; ++c) atomList(r, c) = buffer.atoms[c - 1];
            atomList(r, 6) = directionIndex(&buffer.rows[3 * (directionRow - 1)], file, line, svecCount, svec);
        }
        mainChannel().close();
    };
    readDirected(nGamma, "BgStructures.txt", 3, angleLine, 2);
    readDirected(nRo, "BrStructures.txt", 4, roLine, 4);

    if (nHi > 0) {
        openStructureFile("BhStructures.txt");
        reader = &mainChannel().reader();
        for (int n = 1; n <= nHi; ++n) {
            int line = nextLine("BhStructures.txt", 6, hiLine);
            for (int c = 1; c <= 3; ++c) {
                atomList(r, c) = hiLine.atoms[c - 1];
                atomList(r, 6 + c) = hiLine.atoms[2 + c];
            }
            for (int k = 1; k <= 2; ++k) {
                float* first = &hiLine.rows[3 * (3 * k - 3)];
                float* third = &hiLine.rows[3 * (3 * k - 1)];
                const float ends[2][3] = {{first[0], first[1], first[2]}, {third[0], third[1], third[2]}};
                const float length = first[0] * first[0] + first[1] * first[1] + first[2] * first[2];
                // The chosen row itself becomes the unit direction.
                float* direction = length > 0.0001f ? first : third;
                const int index = directionIndex(direction, "BhStructures.txt", line, svecCount, svec);
                const int s1 = index > 0 ? 1 : -1;
                atomList(r, 6 * k) = std::abs(index);
                auto code = [&](const float* row) {
                    const float p = row[0] * direction[0] + row[1] * direction[1] + row[2] * direction[2];
                    if (!ProjectionCodeFits(p))
                        FatalError("Error in file BhStructures.txt, line " + std::to_string(line) + ": plane " +
                                   std::to_string(k) + " has the projection " + ShortestText(p) +
                                   ", too large for its code");
                    return ProjectionCode(p, s1);
                };
                atomList(r, 6 * k - 2) = code(first);
                atomList(r, 6 * k - 1) = code(third);
                if (planeProjections)
                    for (int e = 0; e < 2; ++e)
                        (*planeProjections)(r, 2 * k - 1 + e) =
                            static_cast<float>(s1) *
                            (ends[e][0] * direction[0] + ends[e][1] * direction[1] + ends[e][2] * direction[2]);
            }
        }
        mainChannel().close();
    }
}

}  // namespace orbanex
