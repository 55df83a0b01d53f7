#pragma once
// A C-matrix checked against any point group, degenerate species included: what a user of the
// blocks relies on is that every matrix the group leaves unchanged (the force constants, the
// kinetic matrix) is block diagonal in them, and that the blocks are as small as the group allows.
// The group's operations act on the internal coordinates as signed permutations
// (GroupBlocksCheck.h); from them this check builds
// - an element of the centre of the group algebra, a sum over the classes with random weights,
//   which is one number on all coordinates of one species and different numbers on different ones;
// - two random matrices that every operation leaves unchanged.
// A block must lie in one species; every block must leave both random matrices block diagonal;
// and a species that occurs n times with dimension d must fill d blocks of n rows (the numbers
// found from the characters of the C-matrix's own rows of that species).
#include <algorithm>
#include <cmath>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "tests/symmetry/GroupBlocksCheck.h"

namespace orbanex_test {

namespace species_check {

using Dense = std::vector<std::vector<double>>;  // [row][column], coordinates from 0

inline bool SameMatrix(const Mat& a, const Mat& b) {
    double d = 0;
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j) d += std::fabs(a[i][j] - b[i][j]);
    return d < 1e-6;
}

inline Mat TransposedMat(const Mat& m) {
    Mat t{};
    for (int a = 0; a < 3; ++a)
        for (int b = 0; b < 3; ++b) t[a][b] = m[b][a];
    return t;
}

// The class of each operation: the operations conjugate to it share its number.
inline std::vector<int> Classes(const std::vector<Mat>& group) {
    std::vector<int> classOf(group.size(), -1);
    int classes = 0;
    for (std::size_t g = 0; g < group.size(); ++g) {
        if (classOf[g] >= 0) continue;
        for (const Mat& h : group) {
            const Mat conjugate = Multiply(h, Multiply(group[g], TransposedMat(h)));
            for (std::size_t k = 0; k < group.size(); ++k)
                if (SameMatrix(group[k], conjugate)) classOf[k] = classes;
        }
        ++classes;
    }
    return classOf;
}

// P r for the signed permutation `image` (coordinates from 1; r from 0).
inline std::vector<double> Carried(const std::vector<int>& image, const std::vector<double>& r) {
    std::vector<double> out(r.size(), 0.0);
    for (std::size_t i = 0; i < r.size(); ++i)
        out[static_cast<std::size_t>(std::abs(image[i + 1]) - 1)] += (image[i + 1] > 0 ? 1 : -1) * r[i];
    return out;
}

// A symmetric matrix every operation leaves unchanged: the group average of a random one.
inline Dense InvariantMatrix(const std::vector<std::vector<int>>& ops, std::size_t n, std::mt19937& rng) {
    std::uniform_real_distribution<double> pick(-1, 1);
    Dense a(n, std::vector<double>(n)), m(n, std::vector<double>(n, 0.0));
    for (std::size_t i = 0; i < n; ++i)
        for (std::size_t j = 0; j <= i; ++j) a[i][j] = a[j][i] = pick(rng);
    for (const auto& op : ops)
        for (std::size_t i = 0; i < n; ++i)
            for (std::size_t j = 0; j < n; ++j) {
                const std::size_t pi = static_cast<std::size_t>(std::abs(op[i + 1]) - 1);
                const std::size_t pj = static_cast<std::size_t>(std::abs(op[j + 1]) - 1);
                m[pi][pj] += (op[i + 1] > 0 ? 1 : -1) * (op[j + 1] > 0 ? 1 : -1) * a[i][j];
            }
    return m;
}

inline double DotRows(const std::vector<double>& a, const std::vector<double>& b) {
    double s = 0;
    for (std::size_t i = 0; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

inline std::vector<double> Times(const Dense& m, const std::vector<double>& r) {
    std::vector<double> out(r.size(), 0.0);
    for (std::size_t i = 0; i < r.size(); ++i) out[i] = DotRows(m[i], r);
    return out;
}

}  // namespace species_check

// The first fault of the C-matrix against the whole group `group` (every operation, the identity
// included), "" when there is none.
inline std::string SpeciesFault(const BuiltMolecule& m, const std::vector<Mat>& group, const Cmatrix& c,
                                double within = 1e-6) {
    using namespace species_check;
    const std::size_t n = static_cast<std::size_t>(CoordCount(m));
    const std::vector<Gradient> g = Gradients(m);
    std::vector<std::vector<int>> ops;
    for (const Mat& op : group) {
        ops.push_back(SignedPermutation(m, g, op, within));
        for (std::size_t i = 1; i <= n; ++i)
            if (ops.back()[i] == 0)
                return "the group does not carry coordinate " + std::to_string(i) + " onto one";
    }
    if (static_cast<std::size_t>(c.nRows) != n || c.rows.size() != n) return "not one row per coordinate";
    std::vector<std::vector<double>> rows;
    std::vector<int> blockOf;
    for (std::size_t b = 0, row = 0; b < c.sizes.size(); ++b)
        for (int k = 0; k < c.sizes[b]; ++k, ++row) {
            std::vector<double> dense(n, 0.0);
            for (const auto& [column, coeff] : c.rows[row]) dense[static_cast<std::size_t>(column - 1)] = coeff;
            rows.push_back(dense);
            blockOf.push_back(static_cast<int>(b));
        }
    for (std::size_t a = 0; a < n; ++a)
        for (std::size_t b = a; b < n; ++b)
            if (std::fabs(DotRows(rows[a], rows[b]) - (a == b ? 1.0 : 0.0)) > 1e-5)
                return "rows " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " not orthonormal";

    // The centre element's number on each row; rows of one block share it.
    std::mt19937 rng(12345);
    std::uniform_real_distribution<double> weight(1, 2);
    const std::vector<int> classOf = Classes(group);
    std::vector<double> classWeight(group.size());
    for (double& w : classWeight) w = weight(rng);
    std::vector<double> value(n);
    double largest = 0;
    for (std::size_t r = 0; r < n; ++r) {
        std::vector<double> z(n, 0.0);
        for (std::size_t o = 0; o < ops.size(); ++o) {
            const std::vector<double> carried = Carried(ops[o], rows[r]);
            for (std::size_t i = 0; i < n; ++i)
                z[i] += classWeight[static_cast<std::size_t>(classOf[o])] * carried[i];
        }
        value[r] = DotRows(rows[r], z);
        double rest = 0;
        for (std::size_t i = 0; i < n; ++i)
            rest += (z[i] - value[r] * rows[r][i]) * (z[i] - value[r] * rows[r][i]);
        if (std::sqrt(rest) > 1e-4 * static_cast<double>(group.size()) * 2)
            return "row " + std::to_string(r + 1) + " mixes species";
        largest = std::max(largest, std::fabs(value[r]));
    }
    const double same = 1e-4 * std::max(largest, 1.0);
    for (std::size_t r = 1; r < n; ++r)
        if (blockOf[r] == blockOf[r - 1] && std::fabs(value[r] - value[r - 1]) > same)
            return "block " + std::to_string(blockOf[r] + 1) + " mixes species";

    // Each species: its multiplicity from the characters of its rows, and its blocks.
    std::vector<bool> done(n, false);
    for (std::size_t r = 0; r < n; ++r) {
        if (done[r]) continue;
        std::vector<std::size_t> mine;
        for (std::size_t q = r; q < n; ++q)
            if (!done[q] && std::fabs(value[q] - value[r]) <= same) {
                mine.push_back(q);
                done[q] = true;
            }
        double squares = 0;
        for (const auto& op : ops) {
            double character = 0;
            for (std::size_t q : mine) character += DotRows(rows[q], Carried(op, rows[q]));
            squares += character * character;
        }
        const long multiplicity = std::lround(std::sqrt(squares / static_cast<double>(ops.size())));
        if (multiplicity == 0 || static_cast<long>(mine.size()) % multiplicity != 0)
            return "a species of " + std::to_string(mine.size()) + " rows has no whole dimension";
        std::map<int, long> blockRows;
        for (std::size_t q : mine) ++blockRows[blockOf[q]];
        const long dimension = static_cast<long>(mine.size()) / multiplicity;
        if (static_cast<long>(blockRows.size()) != dimension)
            return "a species of dimension " + std::to_string(dimension) + " fills " +
                   std::to_string(blockRows.size()) + " blocks";
        for (const auto& [block, count] : blockRows)
            if (count != multiplicity)
                return "block " + std::to_string(block + 1) + " holds " + std::to_string(count) +
                       " rows of a species that occurs " + std::to_string(multiplicity) + " times";
    }

    // Matrices the group leaves unchanged stay block diagonal.
    for (int trial = 0; trial < 2; ++trial) {
        const Dense invariant = InvariantMatrix(ops, n, rng);
        double scale = 0;
        for (const auto& line : invariant)
            for (double v : line) scale = std::max(scale, std::fabs(v));
        std::vector<std::vector<double>> carried;
        for (const auto& row : rows) carried.push_back(Times(invariant, row));
        for (std::size_t a = 0; a < n; ++a)
            for (std::size_t b = 0; b < n; ++b)
                if (blockOf[a] != blockOf[b] && std::fabs(DotRows(rows[a], carried[b])) > 1e-4 * scale)
                    return "an invariant matrix couples rows " + std::to_string(a + 1) + " and " +
                           std::to_string(b + 1) + " of different blocks";
    }
    return "";
}

}  // namespace orbanex_test
