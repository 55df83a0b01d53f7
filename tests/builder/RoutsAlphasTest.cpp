#include "builder/RoutsAlphas.h"

#include <gtest/gtest.h>

#include <array>

#include "tests/builder/EditTestModel.h"

namespace {

using namespace edittest;
using A = std::array<int, 3>;

std::vector<A> alphas(const Model& m)
{
    std::vector<A> out;
    for (const auto& a : m.Alphas)
        out.push_back({a.atom1, a.atom2, a.atom3});
    return out;
}

TEST(RoutsAlphas, BondPairsGiveTheOtherSharedOtherAtomsWhateverTheBondDirections)
{
    struct Case { int b1a, b1b, b2a, b2b; };
    // Atoms 1 (1,0,0), 2 (0,0,0), 3 (0,1,0): a right angle at atom 2.
    for (const Case c : {Case{1, 2, 2, 3}, Case{1, 2, 3, 2}, Case{2, 1, 2, 3}, Case{2, 1, 3, 2}}) {
        Model m;
        addAtom(m, 1, 0, 0);
        addAtom(m, 0, 0, 0);
        addAtom(m, 0, 1, 0);
        addBond(m, c.b1a, c.b1b);
        addBond(m, c.b2a, c.b2b);
        GenerateAlphas(m);
        EXPECT_EQ(alphas(m), (std::vector<A>{{1, 2, 3}})) << c.b1a << c.b1b << c.b2a << c.b2b;
        EXPECT_EQ(m.nAlpha, 1);
    }
}

TEST(RoutsAlphas, CollinearPairsAreSkippedAndTheListIsReplaced)
{
    Model m;
    addAtom(m, -1, 0, 0);
    addAtom(m, 0, 0, 0);
    addAtom(m, 1, 0, 0);
    addAtom(m, 0, 1, 0);
    addBond(m, 1, 2);
    addBond(m, 2, 3);  // in line with 1-2
    addBond(m, 2, 4);
    addBond(m, 3, 4);  // shares atom 3 with 2-3, atom 4 with 2-4
    m.Alphas.push_back({});
    m.nAlpha = 1;  // a hand-made alpha is dropped
    GenerateAlphas(m);
    const std::vector<A> expected{{1, 2, 4}, {3, 2, 4}, {2, 3, 4}, {2, 4, 3}};
    EXPECT_EQ(alphas(m), expected);
    GenerateAlphas(m);
    EXPECT_EQ(alphas(m), expected);
    EXPECT_EQ(m.nAlpha, 4);
}

TEST(RoutsAlphas, OneBondOrNoneEndsWithoutAlphas)
{
    Model m;
    addAtom(m, 0, 0, 0);
    addAtom(m, 1, 0, 0);
    m.Alphas.resize(2);
    m.nAlpha = 2;
    GenerateAlphas(m);
    EXPECT_EQ(m.nAlpha, 0);
    EXPECT_TRUE(m.Alphas.empty());
    addBond(m, 1, 2);
    GenerateAlphas(m);
    EXPECT_EQ(m.nAlpha, 0);
}

}  // namespace
