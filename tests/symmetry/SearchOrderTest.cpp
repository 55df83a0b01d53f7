// The searches that look only at nearby atoms, or order a list in n log n steps, give what a pass
// over every atom gives: the same first match, the same list in the same order. Checked against
// plain passes on generated molecules crowded with near-misses, ties and atoms at one place.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numeric>
#include <random>
#include <utility>
#include <vector>

#include "symmetry/CubicGroup.h"
#include "symmetry/GeneratorTable.h"
#include "symmetry/SymmetryBlocks.h"
#include "symmetry/Symmtc.h"

namespace orbanex {
namespace {

struct Molecule {
    int n = 0;
    Array<float> x, y, z, mass;
};

// Atoms at a few places and masses, each place taken by several atoms, some moved by just under
// or just over the tolerance, so that most searches meet ties and near-misses.
Molecule Crowded(std::mt19937& rng, int n, float spread) {
    std::uniform_int_distribution<int> place(0, std::max(1, n / 4));
    std::uniform_int_distribution<int> nudge(0, 6);
    const float steps[] = {0.0f, 0.0f, 0.0f, 0.0099f, -0.0099f, 0.0101f, 0.02f};
    std::uniform_real_distribution<float> coordinate(-spread, spread);
    std::vector<std::array<float, 4>> places;
    for (int p = 0; p <= n / 4; ++p)
        places.push_back({coordinate(rng), coordinate(rng), coordinate(rng), p % 3 == 0 ? 1.0078f : 12.0f});
    Molecule m;
    m.n = n;
    m.x.allocate(n), m.y.allocate(n), m.z.allocate(n), m.mass.allocate(n);
    for (int i = 1; i <= n; ++i) {
        const auto& p = places[static_cast<std::size_t>(place(rng))];
        m.x(i) = p[0] + steps[nudge(rng)];
        m.y(i) = p[1] + steps[nudge(rng)];
        m.z(i) = p[2];
        m.mass(i) = p[3] + (nudge(rng) == 3 ? 0.0099f : 0.0f);
    }
    return m;
}

bool Close(float a, float b) { return std::fabs(a - b) <= kCoincidence; }

// The plain coincidence test: every atom's image is the first atom that matches it.
std::pair<int, std::vector<int>> PlainMatch(const Molecule& m, const Array<float>& R) {
    std::vector<int> images;
    for (int i = 1; i <= m.n; ++i) {
        const float px = R(1, 1) * m.x(i) + R(1, 2) * m.y(i) + R(1, 3) * m.z(i);
        const float py = R(2, 1) * m.x(i) + R(2, 2) * m.y(i) + R(2, 3) * m.z(i);
        const float pz = R(3, 1) * m.x(i) + R(3, 2) * m.y(i) + R(3, 3) * m.z(i);
        int image = 0;
        for (int j = 1; j <= m.n && image == 0; ++j)
            if (Close(px, m.x(j)) && Close(m.mass(i), m.mass(j)) && Close(py, m.y(j)) && Close(pz, m.z(j)))
                image = j;
        if (image == 0) return {0, images};
        images.push_back(image);
    }
    return {1, images};
}

// The plain equivalence list: the atoms in number order, then ordered by the selection sort that
// takes, of equal distances, the one furthest down.
std::vector<int> PlainEquivalents(const Molecule& m, int atom) {
    std::vector<int> list{atom};
    auto radius = [&m](int j) { return std::sqrt(m.x(j) * m.x(j) + m.y(j) * m.y(j) + m.z(j) * m.z(j)); };
    for (int j = 1; j <= m.n; ++j)
        if (j != atom && Close(m.mass(atom), m.mass(j)) && Close(radius(atom), radius(j))) list.push_back(j);
    auto distance = [&](int j) {
        const float dx = m.x(j) - m.x(atom), dy = m.y(j) - m.y(atom), dz = m.z(j) - m.z(atom);
        return dx * dx + dy * dy + dz * dz;
    };
    for (std::size_t p = 1; p + 1 < list.size(); ++p) {
        std::size_t nearest = p;
        float best = distance(list[p]);
        for (std::size_t q = p + 1; q < list.size(); ++q)
            if (best >= distance(list[q])) best = distance(list[q]), nearest = q;
        std::swap(list[p], list[nearest]);
    }
    return list;
}

Array<float> Rotation(float angle, int kind) {
    Array<float> R(3, 3);
    EROT(std::cos(angle), std::sin(angle), kind, R, 2);
    return R;
}

TEST(SearchOrderTest, CoincidenceFindsThePlainFirstMatch) {
    std::mt19937 rng(7);
    for (int trial = 0; trial < 60; ++trial) {
        Molecule m = Crowded(rng, 20 + trial * 7, trial % 4 == 0 ? 0.0f : 3.0f);
        const std::vector<Array<float>> operations = {Rotation(0.0f, 5), Rotation(3.141593f, 5), Rotation(0.0f, 3),
                                                      Rotation(0.0f, 4), Rotation(0.3f, 5)};
        for (const Array<float>& R : operations) {
            Array<int> images(kOperationSlots * m.n);
            Array<float> matrices(kOperationSlots, 3, 3);
            int offset = 0, found = -1;
            MatchesMolecule(m.n, R, found, m.x, m.y, m.z, m.mass, images, matrices, offset);
            const auto [plainFound, plainImages] = PlainMatch(m, R);
            ASSERT_EQ(found, plainFound) << "trial " << trial;
            if (found == 0) continue;
            ASSERT_EQ(offset, m.n);
            for (int i = 1; i <= m.n; ++i)
                ASSERT_EQ(images(i), plainImages[i - 1]) << "trial " << trial << ", atom " << i;
        }
    }
}

TEST(SearchOrderTest, EquivalentAtomsAndShellsInThePlainOrder) {
    std::mt19937 rng(11);
    for (int trial = 0; trial < 40; ++trial) {
        Molecule m = Crowded(rng, 10 + trial * 5, trial % 5 == 0 ? 0.0f : 2.0f);
        Array<int> list(m.n);
        int count = 0;
        for (int atom = 1; atom <= m.n; atom += 3) {
            ListEquivalentAtoms(atom, list, count, m.n, 2, m.x, m.y, m.z, m.mass);
            ASSERT_EQ(std::vector<int>(list.data(), list.data() + count), PlainEquivalents(m, atom))
                << "trial " << trial << ", atom " << atom;
        }
        // The smallest shell: of the plain lists of each atom not yet listed, the first smallest.
        std::vector<bool> listed(static_cast<std::size_t>(m.n) + 1, false);
        std::vector<int> best;
        for (int i = 1; i <= m.n; ++i) {
            if (listed[i]) continue;
            const std::vector<int> shell = PlainEquivalents(m, i);
            for (int j : shell) listed[j] = true;
            if (shell.size() >= 2 && (best.empty() || shell.size() < best.size())) best = shell;
        }
        if (best.empty()) best = PlainEquivalents(m, 1);
        FindSmallestShell(list, m.n, count, m.x, m.y, m.z, m.mass);
        ASSERT_EQ(std::vector<int>(list.data(), list.data() + count), best) << "trial " << trial;
    }
}

// The order of generator 1 against the plain walk from every coordinate, on tables that are signed
// permutations, that send several coordinates onto one, and that hold the mark.
TEST(SearchOrderTest, OrbitGeneratorOrderAsThePlainWalk) {
    auto plain = [](const Array<int>& table, int n) {
        long long order = 1;
        for (int i = 1; i <= n; ++i) {
            int c = i, length = 0;
            bool stop = false;
            do {
                const int t = table(std::abs(c), 1);
                if (t == kNoSingleImage || std::abs(t) > n) {
                    stop = true;
                    break;
                }
                c = t * (c < 0 ? -1 : 1);
                ++length;
            } while (c != i && length <= 2 * n);
            if (stop || c != i) continue;
            order = std::lcm(order, static_cast<long long>(length));
            if (order > 1000000) return 1;
        }
        return static_cast<int>(order);
    };
    std::mt19937 rng(5);
    for (int trial = 0; trial < 300; ++trial) {
        const int n = 1 + trial % 40;
        Array<int> table(n, 1);
        std::vector<int> images(static_cast<std::size_t>(n));
        std::iota(images.begin(), images.end(), 1);
        std::shuffle(images.begin(), images.end(), rng);
        for (int i = 1; i <= n; ++i) {
            int t = images[static_cast<std::size_t>(i - 1)];
            if (trial % 3 == 1 && rng() % 4 == 0) t = 1 + static_cast<int>(rng() % static_cast<unsigned>(n));
            if (trial % 3 == 2 && rng() % 8 == 0) t = kNoSingleImage;
            table(i, 1) = rng() % 3 == 0 ? -t : t;
        }
        ASSERT_EQ(OrbitGeneratorOrder(table, n), plain(table, n)) << "trial " << trial;
    }
}

}  // namespace
}  // namespace orbanex
