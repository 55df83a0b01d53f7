#include "builder/routs/RoutsAlphas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "tests/support/ModelBuilding.h"

namespace {

using namespace testsupport;
using Model = modelfolder::Model<float>;
using A = std::array<int, 3>;
using P = std::pair<int, int>;

std::vector<A> alphas(const Model& m) {
    std::vector<A> out;
    for (const auto& a : m.Alphas) out.push_back({a.atom1, a.atom2, a.atom3});
    return out;
}

TEST(RoutsAlphas, BondPairsGiveTheOtherSharedOtherAtomsWhateverTheBondDirections) {
    struct Case {
        int b1a, b1b, b2a, b2b;
    };
    // Atoms 1 (1,0,0), 2 (0,0,0), 3 (0,1,0): a right angle at atom 2.
    for (const Case c : {Case{1, 2, 2, 3}, Case{1, 2, 3, 2}, Case{2, 1, 2, 3}, Case{2, 1, 3, 2}}) {
        Model m;
        AddAtom(m, 1, 0, 0);
        AddAtom(m, 0, 0, 0);
        AddAtom(m, 0, 1, 0);
        AddBond(m, c.b1a, c.b1b);
        AddBond(m, c.b2a, c.b2b);
        GenerateAlphas(m);
        EXPECT_EQ(alphas(m), (std::vector<A>{{1, 2, 3}})) << c.b1a << c.b1b << c.b2a << c.b2b;
        EXPECT_EQ(m.nAlpha, 1);
    }
}

TEST(RoutsAlphas, CollinearPairsAreSkippedAndTheListIsReplaced) {
    Model m;
    AddAtom(m, -1, 0, 0);
    AddAtom(m, 0, 0, 0);
    AddAtom(m, 1, 0, 0);
    AddAtom(m, 0, 1, 0);
    AddBond(m, 1, 2);
    AddBond(m, 2, 3);  // in line with 1-2
    AddBond(m, 2, 4);
    AddBond(m, 3, 4);  // shares atom 3 with 2-3, atom 4 with 2-4
    m.Alphas.push_back({});
    m.nAlpha = 1;  // a hand-made alpha is dropped
    GenerateAlphas(m);
    const std::vector<A> expected{{1, 2, 4}, {3, 2, 4}, {2, 3, 4}, {2, 4, 3}};
    EXPECT_EQ(alphas(m), expected);
    GenerateAlphas(m);
    EXPECT_EQ(alphas(m), expected);
    EXPECT_EQ(m.nAlpha, 4);
}

TEST(RoutsAlphas, LargerModelGivesTheAllPairsList) {
    // A 4 x 4 x 2 lattice with its nearest-neighbour bonds in a scrambled order, some reversed.
    Model m;
    for (int i = 0; i < 32; ++i) AddAtom(m, float(i % 4), float((i / 4) % 4), float(i / 16));
    std::vector<P> pairs;
    for (int i = 0; i < 32; ++i)
        for (int j = i + 1; j < 32; ++j) {
            const auto& a = m.Coords[i];
            const auto& b = m.Coords[j];
            if (std::fabs(a[0] - b[0]) + std::fabs(a[1] - b[1]) + std::fabs(a[2] - b[2]) == 1.0f)
                pairs.push_back((i * 7 + j) % 3 ? P{i + 1, j + 1} : P{j + 1, i + 1});
        }
    std::reverse(pairs.begin() + 5, pairs.end());
    for (auto [a, b] : pairs) AddBond(m, a, b);
    std::vector<A> expected;
    for (int i = 0; i + 1 < m.nBonds; ++i)
        for (int j = i + 1; j < m.nBonds; ++j) {
            const auto [a1, a2] = pairs[i];
            const auto [b1, b2] = pairs[j];
            const int shared = b1 == a1 || b2 == a1 ? a1 : b1 == a2 || b2 == a2 ? a2 : 0;
            if (!shared) continue;
            const int end1 = shared == a1 ? a2 : a1;
            const int end3 = shared == b1 ? b2 : b1;
            const auto& c = m.Coords[shared - 1];
            const auto& p = m.Coords[end1 - 1];
            const auto& q = m.Coords[end3 - 1];
            const float dot = (p[0] - c[0]) * (q[0] - c[0]) + (p[1] - c[1]) * (q[1] - c[1]) +
                              (p[2] - c[2]) * (q[2] - c[2]);
            if (dot > -0.99f)  // not in line
                expected.push_back({end1, shared, end3});
        }
    GenerateAlphas(m);
    EXPECT_GT(expected.size(), 50u);
    EXPECT_EQ(alphas(m), expected);
}

TEST(RoutsAlphas, OneBondOrNoneEndsWithoutAlphas) {
    Model m;
    AddAtom(m, 0, 0, 0);
    AddAtom(m, 1, 0, 0);
    m.Alphas.resize(2);
    m.nAlpha = 2;
    GenerateAlphas(m);
    EXPECT_EQ(m.nAlpha, 0);
    EXPECT_TRUE(m.Alphas.empty());
    AddBond(m, 1, 2);
    GenerateAlphas(m);
    EXPECT_EQ(m.nAlpha, 0);
}

}  // namespace
