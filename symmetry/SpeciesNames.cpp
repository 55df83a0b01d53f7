#include "symmetry/SpeciesNames.h"

#include <cmath>
#include <cstdio>

namespace orbanex {

namespace {

// The three tables one after another: size 4 from value 1, size 6 from 17, size 12 from 53.
// clang-format off
constexpr float kCubicTables[196] = {
    // size 4
    1, 1, 1, 1,
    1, 1, -1, -1,
    1, -1, 1, -1,
    1, -1, -1, 1,
    // size 6
    1, 1, 1, 1, 1, 1,
    1, 0, -1, 0, -1, 1,
    1, -2, 1, -2, 1, 1,
    1, 0, 0, 0, 0, -1,
    0, 0, -1, 0, 1, 0,
    0, -1, 0, 1, 0, 0,
    // size 12
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    1, 0, 1, -1, 0, 0, -1, -1, -1, 0, 1, 1,
    1, -2, 1, 1, -2, -2, 1, 1, 1, -2, 1, 1,
    1, -1, 1, 0, -1, 1, 0, 0, 0, 1, -1, -1,
    1, 0, -1, -1, 0, 0, 1, 1, -1, 0, -1, 1,
    0, -1, 0, 1, 1, -1, -1, 1, -1, 1, 0, 0,
    1, 0, -1, 0, 0, 0, 0, 0, 0, 0, 1, -1,
    0, 0, 0, -1, 0, 0, -1, 1, 1, 0, 0, 0,
    0, 1, 0, 0, -1, -1, 0, 0, 0, 1, 0, 0,
    1, 1, 1, 0, 1, -1, 0, 0, 0, -1, -1, -1,
    1, 0, -1, 1, 0, 0, -1, -1, 1, 0, -1, 1,
    0, -1, 0, -1, 1, -1, 1, -1, 1, 1, 0, 0,
};
// clang-format on

int FirstCosineRow(int n) { return n % 2 == 0 ? 3 : 2; }
int PairCount(int n) { return n < 2 ? 0 : (n - FirstCosineRow(n) + 2) / 2; }

Label4 PairLabel(int n, int pair) {
    if (PairCount(n) == 1) return ToLabel4("   e");
    char text[16];
    std::snprintf(text, sizeof text, "%4s", ("e" + std::to_string(pair)).c_str());
    return ToLabel4(text);
}

}  // namespace

const float* CubicCharacterTable(int n) {
    switch (n) {
    case 4: return kCubicTables;
    case 6: return kCubicTables + 16;
    case 12: return kCubicTables + 52;
    default: return nullptr;
    }
}

Label4 CyclicLabel(int n, int r) {
    if (r == 1) return ToLabel4("   a");
    if (n % 2 == 0 && r == 2) return ToLabel4("   b");
    return PairLabel(n, (r - FirstCosineRow(n)) / 2 + 1);
}

Label4 CyclicSpeciesLabel(int L, int j) {
    if (j == 0) return ToLabel4("   a");
    if (2 * j == L) return ToLabel4("   b");
    return PairLabel(L, j);
}

bool SpeciesNames(const int& n, const int& groupKind, Array<float>& characterMatrix, Array<Label4>& rowLabels,
                  int groupOrder) {
    const Label4 blank = ToLabel4("    ");
    if (groupKind == 3) {
        // An orbit of one coordinate is the first entry of the size-4 table.
        const float* table = CubicCharacterTable(n == 1 ? 4 : n);
        if (table == nullptr) return false;
        for (int r = 1; r <= n; ++r) {
            for (int j = 1; j <= n; ++j) characterMatrix(r, j) = table[(r - 1) * n + j - 1];
            rowLabels(r, 1) = r == 1 ? ToLabel4("   a") : ToLabel4("   f");
            rowLabels(r, 2) = blank;
            rowLabels(r, 3) = blank;
        }
        return true;
    }

    for (int j = 1; j <= n; ++j) characterMatrix(1, j) = 1.0f;
    if (n >= 2)
        for (int j = 1; j <= n; ++j) characterMatrix(2, j) = j % 2 == 1 ? 1.0f : -1.0f;
    const float step = 2.0f * 3.141592f / static_cast<float>(n);
    const int first = FirstCosineRow(n);
    for (int k = 1; k <= PairCount(n); ++k) {
        for (int j = 1; j <= n; ++j) {
            // The multiple of the step is taken within one turn: with the short pi the rows of a
            // long orbit drift out of step with its permutations, and the refinement then keeps
            // halves that should cancel.
            const float angle = static_cast<float>(((j - 1) * k) % n) * step;
            characterMatrix(first + 2 * k - 2, j) = std::cos(angle);
            characterMatrix(first + 2 * k - 1, j) = std::sin(angle);
        }
    }

    // Species k of each row: 0 for row 1, n / 2 for the alternating row, the pair number else.
    const int L = groupOrder > 0 ? groupOrder : n;
    for (int r = 1; r <= n; ++r) {
        int k = 0;
        if (r == 1) k = 0;
        else if (n % 2 == 0 && r == 2) k = n / 2;
        else k = (r - first) / 2 + 1;
        rowLabels(r, 1) = (L % n == 0) ? CyclicSpeciesLabel(L, k * (L / n)) : CyclicLabel(n, r);
        rowLabels(r, 2) = blank;
        rowLabels(r, 3) = blank;
    }
    return true;
}

}  // namespace orbanex
