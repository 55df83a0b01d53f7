#pragma once
// A C-matrix checked against a molecule's point group: the group's operations rebuilt from the
// geometry (BuiltMolecules.h) act on the internal coordinates as signed permutations, found by
// turning each coordinate's B-matrix row; every block of the C-matrix must be closed under them,
// of one species, and as large as the species' share of the coordinates.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "tests/symmetry/AnalyserRun.h"
#include "tests/symmetry/BuiltMolecules.h"

namespace orbanex_test {

using Gradient = std::map<int, Vec>;  // atom number -> derivative of the coordinate by its position

template <std::size_t K>
inline void Accumulate(Gradient& g, const modelfolder::SRow<K>& row) {
    for (std::size_t k = 0; k < K; ++k)
        g[row.atoms[k]] = g[row.atoms[k]] + Vec{row.s[k][0], row.s[k][1], row.s[k][2]};
}

inline std::vector<Gradient> Gradients(const BuiltMolecule& m) {
    const modelfolder::CoordList<double>& c = m.Coords;
    std::vector<Gradient> out;
    auto add = [&out](const auto& row) {
        Gradient g;
        Accumulate(g, row);
        out.push_back(g);
    };
    for (const auto& b : m.Bonds) add(modelfolder::BondRow(c, b));
    for (const auto& a : m.Alphas) add(modelfolder::AlphaRow(c, a));
    for (const auto& g : m.Gammas) add(modelfolder::GammaRow(c, g));
    for (const auto& r : m.Ros) add(modelfolder::RoRow(c, r));
    for (const auto& h : m.His) add(modelfolder::HiRow(c, h));
    return out;
}

// What the operation does to each coordinate: image[i] = j or -j (coordinates from 1), 0 when
// the operation carries coordinate i onto none. Atoms and B-matrix rows are matched within
// `within`, the nearest first (the geometry may be symmetric only that far).
inline std::vector<int> SignedPermutation(const BuiltMolecule& m, const std::vector<Gradient>& g, const Mat& op,
                                          double within = 1e-6) {
    const Vec centre = m.massCentre();
    const int nAtoms = static_cast<int>(m.Coords.size());
    std::vector<int> atomImage(nAtoms + 1, 0);
    for (int a = 1; a <= nAtoms; ++a) {
        const Vec p = centre + Apply(op, m.Coords[a - 1] - centre);
        double nearest = within;
        for (int b = 1; b <= nAtoms; ++b)
            if (Length(p - m.Coords[b - 1]) <= nearest && m.Masses[a - 1] == m.Masses[b - 1]) {
                nearest = Length(p - m.Coords[b - 1]);
                atomImage[a] = b;
            }
    }
    std::vector<int> image(g.size() + 1, 0);
    for (std::size_t i = 0; i < g.size(); ++i) {
        Gradient turned;
        for (const auto& [atom, v] : g[i]) turned[atomImage[atom]] = Apply(op, v);
        double nearest = within;
        for (std::size_t j = 0; j < g.size(); ++j) {
            if (g[j].size() != turned.size()) continue;
            for (int sign : {1, -1}) {
                double farthest = 0;
                for (const auto& [atom, v] : turned) {
                    const auto it = g[j].find(atom);
                    farthest = it == g[j].end()
                                   ? 1e9
                                   : std::max(farthest, Length(v - static_cast<double>(sign) * it->second));
                }
                if (farthest <= nearest) {
                    nearest = farthest;
                    image[i + 1] = sign * static_cast<int>(j + 1);
                }
            }
        }
    }
    return image;
}

// The text after `label` on the report line that holds it.
inline std::string ReportField(const std::string& report, const std::string& label) {
    const auto at = report.find(label);
    if (at == std::string::npos) return "";
    const auto end = report.find("\r\n", at);
    return report.substr(at + label.size(), end - at - label.size());
}

using Row = std::vector<double>;  // coefficients over coordinates 1 .. n (index 0 unused)

inline Row Permuted(const std::vector<int>& image, const Row& r) {
    Row out(r.size(), 0.0);
    for (std::size_t i = 1; i < r.size(); ++i) out[std::abs(image[i])] += (image[i] > 0 ? 1 : -1) * r[i];
    return out;
}
inline double Dot(const Row& a, const Row& b) {
    double s = 0;
    for (std::size_t i = 1; i < a.size(); ++i) s += a[i] * b[i];
    return s;
}

// The first fault of the C-matrix against the group `operations`, "" when there is none: rows
// orthonormal and covering every coordinate; each block closed under every operation, of one
// species (the same character per row under each operation), as many rows as the species occurs
// in the coordinates, and no two blocks of one species.
inline std::string BlockFault(const BuiltMolecule& m, const std::vector<Mat>& operations, const Cmatrix& c,
                              double within = 1e-6) {
    const int n = CoordCount(m);
    const std::vector<Gradient> g = Gradients(m);
    std::vector<std::vector<int>> ops;
    for (const Mat& op : operations) {
        ops.push_back(SignedPermutation(m, g, op, within));
        for (int i = 1; i <= n; ++i)
            if (ops.back()[i] == 0)
                return "the operations do not carry coordinate " + std::to_string(i) + " onto one";
    }
    if (c.nRows != n || static_cast<int>(c.rows.size()) != n) return "not one row per coordinate";
    std::vector<Row> rows;
    for (const auto& sparse : c.rows) {
        Row row(n + 1, 0.0);
        for (const auto& [column, coeff] : sparse) row[column] = coeff;
        rows.push_back(row);
    }
    for (int a = 0; a < n; ++a)
        for (int b = a; b < n; ++b)
            if (std::fabs(Dot(rows[a], rows[b]) - (a == b ? 1.0 : 0.0)) > 1e-5)
                return "rows " + std::to_string(a + 1) + " and " + std::to_string(b + 1) + " not orthonormal";

    std::vector<std::vector<double>> species;
    int first = 0;
    for (int size : c.sizes) {
        const std::string block = "block of rows " + std::to_string(first + 1) + " to " +
                                  std::to_string(first + size);
        std::vector<double> characters;
        double count = 0;
        bool oneDimensional = true;
        for (const auto& op : ops) {
            double trace = 0;
            for (int k = first; k < first + size; ++k) {
                const Row image = Permuted(op, rows[k]);
                Row rest = image;
                for (int q = first; q < first + size; ++q) {
                    const double overlap = Dot(rows[q], image);
                    for (int i = 1; i <= n; ++i) rest[i] -= overlap * rows[q][i];
                }
                if (std::sqrt(Dot(rest, rest)) > 1e-4)
                    return block + ": row " + std::to_string(k + 1) + " leaves it";
                trace += Dot(rows[k], image);
            }
            const double character = trace / size;
            oneDimensional = oneDimensional && std::fabs(std::fabs(character) - 1) < 1e-4;
            characters.push_back(character);
            double full = 0;
            for (int i = 1; i <= n; ++i) full += op[i] == i ? 1 : op[i] == -i ? -1 : 0;
            count += character * full;
        }
        const double expected = (oneDimensional ? 1.0 : 2.0) * count / static_cast<double>(ops.size());
        if (std::fabs(size - expected) > 1e-3)
            return block + ": " + std::to_string(size) + " rows where the species has " + std::to_string(expected);
        for (const auto& other : species) {
            double difference = 0;
            for (std::size_t o = 0; o < ops.size(); ++o) difference += std::fabs(other[o] - characters[o]);
            if (difference < 1e-3) return block + ": a species of an earlier block";
        }
        species.push_back(characters);
        first += size;
    }
    return "";
}

inline void ExpectBlocksOfTheGroup(const BuiltMolecule& m, const RunResult& r) {
    EXPECT_EQ(BlockFault(m, m.operations, ParseCmatrix(r.cmatrix)), "");
}

}  // namespace orbanex_test
