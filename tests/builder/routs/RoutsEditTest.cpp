#include "builder/routs/RoutsEdit.h"

#include <gtest/gtest.h>

#include <random>

#include "modelfolder/Error.h"
#include "modelfolder/Geometry.h"
#include "tests/support/ModelBuilding.h"

namespace {

using namespace testsupport;
using Model = modelfolder::Model<float>;
using P = std::pair<int, int>;
using modelfolder::TGamma;
using modelfolder::THi;
using modelfolder::TRo;

Model chainOfFour() {
    Model m;
    for (int i = 0; i < 4; ++i) AddAtom(m, float(i), 0, 0, i % 2 ? "H" : "C", i % 2 ? 1.088 : 12.0);
    AddBond(m, 1, 2);
    AddBond(m, 2, 3);
    AddBond(m, 3, 4);
    return m;
}

TEST(RoutsEdit, DeletingAnAtomMovesTheLaterAtomsDownAndDropsItsBonds) {
    Model m = chainOfFour();
    RemoveAtom(m, 2);
    EXPECT_EQ(m.nAtoms, 3);
    ASSERT_EQ(m.Coords.size(), 3u);
    EXPECT_EQ(m.Coords[1][0], 2.0f);
    EXPECT_EQ(m.Symbols, (std::vector<std::string>{"C", "C", "H"}));
    EXPECT_EQ(m.Masses.size(), 3u);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{2, 3}}));

    Model last = chainOfFour();
    RemoveAtom(last, 4);
    EXPECT_EQ(last.nAtoms, 3);
    EXPECT_EQ(BondPairs(last), (std::vector<P>{{1, 2}, {2, 3}}));
}

TEST(RoutsEdit, DeletingRenumbersGammasRosAndHisButNotTheirDirectionCodes) {
    Model base;
    for (int i = 0; i < 8; ++i) AddAtom(base, float(i), float(i * i), 0);
    base.Gammas = {TGamma{1, 2, 4, 0, 5, 6}, TGamma{1, 2, 4, 4, 0, 0}, TGamma{6, 7, 8, 3, 0, 0}};
    base.nGamma = 3;
    base.Ros = {TRo{1, 2, 3, 5}};
    base.nRo = 1;
    base.His = {THi{1, 2, 3, 3, 0, 0, 4, 5, 6, 0, 7, 8}, THi{5, 6, 7, 6, 0, 0, 1, 2, 8, 2, 0, 0}};
    base.nHi = 2;
    base.Alphas = {modelfolder::TAlpha{3, 4, 5}};
    base.nAlpha = 1;

    Model m = base;
    RemoveAtom(m, 3);  // code 3 (+y) of a gamma and a hi does not count as atom 3
    EXPECT_EQ(m.Gammas,
              (std::vector<TGamma>{TGamma{1, 2, 3, 0, 4, 5}, TGamma{1, 2, 3, 4, 0, 0}, TGamma{5, 6, 7, 3, 0, 0}}));
    EXPECT_EQ(m.nRo, 0);
    EXPECT_TRUE(m.Ros.empty());
    EXPECT_EQ(m.His, (std::vector<THi>{THi{4, 5, 6, 6, 0, 0, 1, 2, 7, 2, 0, 0}}));
    EXPECT_EQ(m.nHi, 1);
    EXPECT_EQ(m.nAlpha, 0);

    m = base;
    RemoveAtom(m, 4);
    EXPECT_EQ(m.Ros, (std::vector<TRo>{TRo{1, 2, 3, 4}}));
    EXPECT_EQ(m.nGamma, 1);  // both gammas on atom 4 dropped
    EXPECT_EQ(m.Gammas[0], (TGamma{5, 6, 7, 3, 0, 0}));

    m = base;
    RemoveAtom(m, 5);  // a direction atom of gamma 1, an atom of the ro and of both his
    EXPECT_EQ(m.nGamma, 2);
    EXPECT_EQ(m.Gammas[0], (TGamma{1, 2, 4, 4, 0, 0}));
    EXPECT_EQ(m.nRo, 0);
    EXPECT_EQ(m.nHi, 0);

    m = base;
    RemoveAtom(m, 8);  // an axis atom of hi 1
    EXPECT_EQ(m.nHi, 0);
    EXPECT_EQ(m.nGamma, 2);
}

Model methaneWithNeighbour() {
    Model m;
    AddAtom(m, 0, 0, 0, "C", 12.0);
    const float s = 0.6293f;  // C-H 1.09
    AddAtom(m, s, s, s, "H", 1.088);
    AddAtom(m, -s, -s, s, "H", 1.088);
    AddAtom(m, -s, s, -s, "H", 1.088);
    AddAtom(m, s, -s, -s, "H", 1.088);
    AddAtom(m, 5, 0, 0, "C", 12.0);
    return m;
}

TEST(RoutsEdit, FindAddBondsAddsEveryPairOfTheReferenceLengthOnce) {
    Model m = methaneWithNeighbour();
    FindAddBonds(m, 3, 1);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {1, 3}, {1, 4}, {1, 5}}));
    FindAddBonds(m, 1, 2);
    EXPECT_EQ(m.nBonds, 4);

    Model r = methaneWithNeighbour();
    AddBond(r, 3, 1);  // stored the other way round
    FindAddBonds(r, 1, 2);
    EXPECT_EQ(BondPairs(r), (std::vector<P>{{3, 1}, {1, 2}, {1, 4}, {1, 5}}));
}

TEST(RoutsEdit, FindAddBondsToleranceAndTheSameAtomTwice) {
    Model m;
    AddAtom(m, 0, 0, 0);
    AddAtom(m, 1, 0, 0);
    AddAtom(m, 10, 0, 0);
    AddAtom(m, 11.00005f, 0, 0);
    AddAtom(m, 20, 0, 0);
    AddAtom(m, 21.0002f, 0, 0);
    AddAtom(m, 30, 0, 0);
    AddAtom(m, 30, 0, 0);
    FindAddBonds(m, 1, 2);
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {3, 4}}));
    FindAddBonds(m, 5, 5);  // reference length 0: only coincident atoms
    EXPECT_EQ(BondPairs(m), (std::vector<P>{{1, 2}, {3, 4}, {7, 8}}));
}

TEST(RoutsEdit, FindAddBondsMatchesTheAllPairsSearch) {
    std::mt19937 gen(3);
    std::uniform_int_distribution<int> grid(0, 12);
    Model m;
    for (int i = 0; i < 400; ++i) AddAtom(m, grid(gen) * 0.75f, grid(gen) * 0.75f, grid(gen) * 0.75f);
    Model expected = m;
    const double ref = modelfolder::DistanceBetween(m.Coords, 0, 1);
    for (int i = 0; i < m.nAtoms; ++i)
        for (int j = i + 1; j < m.nAtoms; ++j)
            if (std::fabs(modelfolder::DistanceBetween(m.Coords, i, j) - ref) <= 1.0E-4) {
                bool known = false;
                for (const auto& b : expected.Bonds)
                    known = known || (b.atom1 == i + 1 && b.atom2 == j + 1) ||
                            (b.atom1 == j + 1 && b.atom2 == i + 1);
                if (!known) AddBond(expected, i + 1, j + 1);
            }
    FindAddBonds(m, 1, 2);
    EXPECT_GT(m.nBonds, 0);
    EXPECT_EQ(BondPairs(m), BondPairs(expected));
}

TEST(RoutsEdit, AtomNumbersOutsideTheModelAreRefusedNamingFieldAndRange) {
    EXPECT_EQ(CheckAtomNumber(3, 3, "Start Atom"), 3);
    EXPECT_EQ(AtomNumberRangeMessage("Start Atom", 7, 3),
              "\"Start Atom\": 7 is not an atom number; valid are 1 to 3");
    EXPECT_EQ(AtomNumberRangeMessage("Atom number", 1, 0),
              "\"Atom number\": 1 is not an atom number; the model has no atoms");
    for (int bad : {0, -1, 4}) EXPECT_THROW(CheckAtomNumber(bad, 3, "x"), modelfolder::Error);
}

}  // namespace
