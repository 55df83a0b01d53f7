#include <cmath>
#include <numbers>

#include "tests/joiner/routs/JoinerFixture.h"
#include "modelfolder/Error.h"

using joiner::JoinModel;
using joiner::TJoinAtoms;
using modelfolder::Vector;

namespace {

constexpr double deg = std::numbers::pi / 180;

Vector Unit(const JoinModel& m, int from, int to) {
    return modelfolder::UnitVectorBetween(m.Coords, from - 1, to - 1);
}

void ExpectVectorNear(const Vector& actual, const Vector& expected, double tol = 1e-9) {
    for (int c = 0; c < 3; ++c) EXPECT_NEAR(actual[c], expected[c], tol) << "component " << c;
}

// Fragment 1: fix1 = 1 at the origin, pend1 = 2 along +x, orientation bond 1 -> 3 along +y.
JoinModel CrossFragment() {
    return MakeModel({{"C", 12, 0, 0, 0}, {"C", 12, 1.5, 0, 0}, {"H", 1.088, 0, 1, 0}, {"H", 1.088, 0, -0.5, 0.8}},
                     {{1, 2}, {1, 3}, {1, 4}});
}

// Fragment 2 whose common bond pend2 = 2 -> fix2 = 1 makes `angle` with +x, its orientation
// bond 1 -> 3 across it; then turned about x by `tilt` and moved away from the origin.
JoinModel TiltedFragment(double angle, double tilt) {
    const Vector b{std::cos(angle), std::sin(angle), 0};
    const Vector across{-std::sin(angle) * std::cos(0.7), std::cos(angle) * std::cos(0.7), std::sin(0.7)};
    const Vector fix{1.4 * b[0], 1.4 * b[1], 1.4 * b[2]};
    std::vector<Vector> pts = {fix,
                               {0, 0, 0},
                               {fix[0] + across[0], fix[1] + across[1], fix[2] + across[2]},
                               {fix[0] + 0.3, fix[1] - 0.9, fix[2] + 0.2}};
    const auto q = modelfolder::MakeRotationMatrix({1, 0, 0}, tilt);
    std::vector<AtomSpec> atoms;
    const char* symbols[] = {"C", "C", "H", "O"};
    for (std::size_t i = 0; i < pts.size(); ++i) {
        const Vector p = modelfolder::MultiplyMatrixVector(q, pts[i]);
        atoms.push_back({symbols[i], 10.0 + i, p[0] + 3, p[1] - 2, p[2] + 5});
    }
    return MakeModel(atoms, {{1, 2}, {1, 3}, {1, 4}});
}

const TJoinAtoms kAtoms{1, 2, 1, 3, 1, 2, 1, 3};

TEST(JoinTest, CommonBondsAtAnyAngleAreAlignedAndOrientationBondsMadeParallel) {
    for (double angle : {0.0, 180.0, 30.0, 90.0, 150.0}) {
        for (double tilt : {0.0, 40.0}) {
            SCOPED_TRACE(::testing::Message() << "angle " << angle << ", tilt " << tilt);
            const JoinModel f1 = CrossFragment();
            const JoinModel f2 = TiltedFragment(angle * deg, tilt * deg);
            const auto r = joiner::JoinFragments(f1, f2, kAtoms);
            // Fragment 2's common bond runs from fragment 1's sceletal atom along b1.
            ExpectVectorNear({r.fragment2.Coords[1][0], r.fragment2.Coords[1][1], r.fragment2.Coords[1][2]},
                             {0, 0, 0}, 1e-12);
            ExpectVectorNear(Unit(r.fragment2, 2, 1), Unit(f1, 1, 2));
            EXPECT_NEAR(modelfolder::DistanceBetween(r.fragment2.Coords, 0, 1), 1.4, 1e-12);
            // Both orientation bonds lie across the common bond, so they end parallel.
            ExpectVectorNear(Unit(r.fragment2, 1, 3), Unit(f1, 1, 3));
            if (angle == 0) {  // the first turn is the identity within rounding
                for (int e = 0; e < 9; ++e) EXPECT_NEAR(r.firstTurn[e], e % 4 == 0 ? 1 : 0, 1e-9);
            }
            // The fragment is moved rigidly.
            EXPECT_NEAR(modelfolder::DistanceBetween(r.fragment2.Coords, 2, 3),
                        modelfolder::DistanceBetween(f2.Coords, 2, 3), 1e-12);
        }
    }
}

TEST(JoinTest, ParallelCommonBondsWhoseCosineRoundsAboveOneStillJoin) {
    const JoinModel f1 =
        MakeModel({{"C", 12, 0, 0, 0}, {"C", 12, 0.1, 1.5, 0.7}, {"H", 1, 1, 0, 0}}, {{1, 2}, {1, 3}});
    const JoinModel f2 =
        MakeModel({{"C", 12, 0.1, 1.5, 0.7}, {"C", 12, 0, 0, 0}, {"H", 1, 0.1, 1.5, 1.7}}, {{1, 2}, {1, 3}});
    ASSERT_GT(modelfolder::DotProduct(Unit(f1, 1, 2), Unit(f2, 2, 1)), 1.0);
    const auto r = joiner::JoinFragments(f1, f2, kAtoms);
    ExpectVectorNear(Unit(r.fragment2, 2, 1), Unit(f1, 1, 2));
}

TEST(JoinTest, ParallelCommonBondsWithoutAnAxisAcrossFail) {
    // Fragment 1's only bond is its common bond, parallel to fragment 2's: no axis for the turn.
    const JoinModel f1 = MakeModel({{"C", 12, 0, 0, 0}, {"C", 12, 1, 0, 0}}, {{1, 2}});
    const JoinModel f2 = MakeModel({{"C", 12, 1, 0, 0}, {"C", 12, 0, 0, 0}, {"H", 1, 1, 1, 0}}, {{1, 2}, {1, 3}});
    // clang-format off
    EXPECT_EQ(ErrorOf([&] { joiner::JoinFragments(f1, f2, {1, 2, 1, 2, 1, 2, 1, 3}); }),
              "Invalid floating point operation");
    // clang-format on
}

TEST(JoinTest, OrientationPartsAtRightAnglesTakeTheQuarterTurn) {
    // b1 = b2 = +x exactly, o1 = +y, o2 = +z: A = 0 and B = -1.
    const JoinModel f1 = CrossFragment();
    const JoinModel f2 = MakeModel({{"C", 12, 1, 0, 0}, {"C", 12, 0, 0, 0}, {"H", 1, 1, 0, 1}}, {{1, 2}, {1, 3}});
    const auto r = joiner::JoinFragments(f1, f2, kAtoms);
    ExpectVectorNear(Unit(r.fragment2, 1, 3), {0, 1, 0}, 1e-6);
}

TEST(JoinTest, OrientationBondAlongTheCommonBondIsRefusedNamingIt) {
    const JoinModel f1 = CrossFragment();
    const JoinModel f2 = TiltedFragment(30 * deg, 0);
    for (const auto& [atoms, message] : std::vector<std::pair<TJoinAtoms, std::string>>{
             {{1, 2, 2, 1, 1, 2, 1, 3},
              "The orientation bond 2-1 of fragment 1 lies along the common bond and cannot "
              "orient the join"},
             {{1, 2, 1, 3, 1, 2, 2, 1},
              "The orientation bond 2-1 of fragment 2 lies along the common bond and cannot "
              "orient the join"}}) {
        EXPECT_EQ(ErrorOf([&, &joinAtoms = atoms] { joiner::JoinFragments(f1, f2, joinAtoms); }), message);
    }
}

TEST(JoinTest, BadAtomNumbersAreRefusedBeforeTheJoin) {
    const JoinModel f1 = CrossFragment();
    JoinModel f2 = TiltedFragment(30 * deg, 0);
    const std::vector<std::pair<TJoinAtoms, std::string>> cases = {
        {{5, 2, 1, 3, 1, 2, 1, 3},
         "Sceletal atom 5 of fragment 1 is not an atom of the fragment (it has 4 atoms)"},
        {{1, 0, 1, 3, 1, 2, 1, 3}, "Pending atom 0 of fragment 1 is not an atom of the fragment (it has 4 atoms)"},
        {{1, 2, 1, 9, 1, 2, 1, 3}, "End atom 9 of fragment 1 is not an atom of the fragment (it has 4 atoms)"},
        {{1, 2, 1, 3, 1, 2, -1, 3}, "Start atom -1 of fragment 2 is not an atom of the fragment (it has 4 atoms)"},
        {{2, 2, 1, 3, 1, 2, 1, 3}, "The sceletal and the pending atom of fragment 1 are the same atom (2)"},
        {{1, 2, 1, 3, 1, 1, 1, 3}, "The sceletal and the pending atom of fragment 2 are the same atom (1)"},
        {{2, 3, 1, 3, 1, 2, 1, 3}, "Fragment 1 has no bond 3-2 between its pending and its sceletal atom"},
        {{2, 3, 1, 3, 3, 4, 1, 3}, "Fragment 1 has no bond 3-2 between its pending and its sceletal atom"},
        {{1, 2, 3, 3, 1, 2, 1, 3},
         "The start and the end atom of the orientation bond of fragment 1 are the same atom (3)"},
        {{1, 2, 1, 3, 1, 2, 4, 4},
         "The start and the end atom of the orientation bond of fragment 2 are the same atom (4)"},
        {{1, 2, 1, 3, 3, 4, 1, 3}, "Fragment 2 has no bond 4-3 between its pending and its sceletal atom"},
        {{1, 2, 1, 3, 2, 3, 1, 4}, "Fragment 2 has no bond 3-2 between its pending and its sceletal atom"},
    };
    for (const auto& [atoms, message] : cases) {
        EXPECT_EQ(ErrorOf([&, &joinAtoms = atoms] { joiner::JoinFragments(f1, f2, joinAtoms); }), message);
    }
    f2.Coords[1] = f2.Coords[0];
    EXPECT_EQ(ErrorOf([&] { joiner::JoinFragments(f1, f2, kAtoms); }),
              "The atoms of the common bond 2-1 of fragment 2 lie at the same place");
    JoinModel stacked = CrossFragment();
    stacked.Coords[3] = stacked.Coords[2];
    EXPECT_EQ(ErrorOf([&] {
                  joiner::JoinFragments(stacked, TiltedFragment(0, 0), {1, 2, 3, 4, 1, 2, 1, 3});
              }),
              "The atoms of the orientation bond 3-4 of fragment 1 lie at the same place");
    // A damaged information file's negative count.
    JoinModel damaged = CrossFragment();
    damaged.nRo = -1;
    EXPECT_EQ(ErrorOf([&] { joiner::JoinFragments(damaged, TiltedFragment(0, 0), kAtoms); }),
              "Fragment 1 gives -1 as its number of ros");
}

TEST(JoinTest, FragmentTwoIsRenumberedIntoTheJoint) {
    using namespace modelfolder;
    JoinModel f1 = CrossFragment();
    TAlpha a1;
    a1.atom1 = 2;
    a1.atom2 = 1;
    a1.atom3 = 3;
    f1.Alphas = {a1};
    f1.nAlpha = 1;

    // fix2 = 1, pend2 = 2 of 5 atoms.
    JoinModel f2 = MakeModel({{"C", 12, 0, 0, 0},
                              {"C", 12, -1.5, 0, 0},
                              {"N", 14, 0.7, 1.2, 0},
                              {"H", 1, 0.2, 2.1, 0.3},
                              {"O", 16, 1.6, 1.1, -0.7}},
                             {{1, 2}, {1, 3}, {3, 4}, {3, 5}});
    TAlpha a2;
    // clang-format off
    a2.atom1 = 2; a2.atom2 = 1; a2.atom3 = 3;
    f2.Alphas = {a2};
    f2.nAlpha = 1;
    TGamma fixed, paired;
    fixed.atom1 = 2; fixed.atom2 = 1; fixed.atom3 = 3; fixed.direction = 5;
    paired.atom1 = 1; paired.atom2 = 3; paired.atom3 = 4; paired.direction = 0;
    paired.dirAtom1 = 4; paired.dirAtom2 = 5;
    f2.Gammas = {fixed, paired};
    f2.nGamma = 2;
    TRo ro;
    ro.atom1 = 2; ro.atom2 = 1; ro.atom3 = 3; ro.atom4 = 4;
    f2.Ros = {ro};
    f2.nRo = 1;
    THi hi;
    hi.p1Atom1 = 2; hi.p1Atom2 = 1; hi.p1Atom3 = 3; hi.axis1 = 0; hi.axis1Atom1 = 1; hi.axis1Atom2 = 3;
    hi.p2Atom1 = 1; hi.p2Atom2 = 3; hi.p2Atom3 = 4; hi.axis2 = 3; hi.axis2Atom1 = 4; hi.axis2Atom2 = 5;
    f2.His = {hi};
    f2.nHi = 1;
    // clang-format on

    const auto r = joiner::JoinFragments(f1, f2, {1, 2, 1, 3, 1, 2, 3, 4});
    const JoinModel& j = r.joint;
    EXPECT_EQ(r.atomMap, (std::vector<int>{2, 1, 5, 6, 7}));
    EXPECT_EQ(j.nAtoms, 7);
    EXPECT_EQ(j.Symbols, (std::vector<std::string>{"C", "C", "H", "H", "N", "H", "O"}));
    EXPECT_EQ(j.Masses[1], 12);
    EXPECT_EQ(j.Coords[1], f1.Coords[1]);  // pend1 keeps fragment 1's data

    std::vector<std::pair<int, int>> bonds;
    for (int i = 0; i < j.nBonds; ++i) bonds.push_back({j.Bonds[i].atom1, j.Bonds[i].atom2});
    EXPECT_EQ(bonds, (std::vector<std::pair<int, int>>{{1, 2}, {1, 3}, {1, 4}, {2, 5}, {5, 6}, {5, 7}}));

    ASSERT_EQ(j.nAlpha, 2);
    EXPECT_EQ(j.Alphas[0], a1);
    EXPECT_EQ((std::array{j.Alphas[1].atom1, j.Alphas[1].atom2, j.Alphas[1].atom3}),
              (std::array{1, 2, 5}));  // (pend2, fix2, X) -> (fix1, pend1, X)
    ASSERT_EQ(j.nGamma, 2);
    EXPECT_EQ((std::array{j.Gammas[0][0], j.Gammas[0][1], j.Gammas[0][2], j.Gammas[0][3], j.Gammas[0][4],
                          j.Gammas[0][5]}),
              (std::array{1, 2, 5, 5, 0, 0}));
    EXPECT_EQ((std::array{j.Gammas[1][0], j.Gammas[1][1], j.Gammas[1][2], j.Gammas[1][3], j.Gammas[1][4],
                          j.Gammas[1][5]}),
              (std::array{2, 5, 6, 0, 6, 7}));
    ASSERT_EQ(j.nRo, 1);
    EXPECT_EQ((std::array{j.Ros[0].atom1, j.Ros[0].atom2, j.Ros[0].atom3, j.Ros[0].atom4}),
              (std::array{1, 2, 5, 6}));
    ASSERT_EQ(j.nHi, 1);
    std::array<int, 12> his{};
    for (std::size_t i = 0; i < 12; ++i) his[i] = j.His[0][i];
    EXPECT_EQ(his, (std::array<int, 12>{1, 2, 5, 0, 2, 5, 2, 5, 6, 3, 4, 5}));
}

TEST(JoinTest, FragmentWithOnlyTheCommonBondAndNoAnglesAddsNone) {
    JoinModel f1 = CrossFragment();
    modelfolder::TAlpha a;
    a.atom1 = 2;
    a.atom2 = 1;
    a.atom3 = 3;
    f1.Alphas = {a};
    f1.nAlpha = 1;
    const JoinModel f2 = MakeModel({{"C", 12, 0, 0, 0}, {"H", 1, 1, 0, 0}, {"H", 1, 0, 1, 0}}, {{2, 1}});
    const auto r = joiner::JoinFragments(f1, f2, {1, 2, 1, 3, 1, 2, 1, 3});
    EXPECT_EQ(r.joint.nAtoms, 5);
    EXPECT_EQ(r.joint.nBonds, f1.nBonds);
    EXPECT_EQ(r.joint.Bonds, f1.Bonds);
    EXPECT_EQ(r.joint.nAlpha, 1);
    EXPECT_EQ(r.joint.Alphas, f1.Alphas);
}

TEST(JoinTest, MassCentreGoesToTheOriginAndZeroMassFails) {
    joiner::Fragment1Model = TiltedFragment(30 * deg, 40 * deg);
    joiner::ShiftMassCentreToOrigin();
    const Vector g = joiner::MassCentre(joiner::Fragment1Model);
    for (double c : g) EXPECT_NEAR(c, 0, 1e-12);
    EXPECT_NE(joiner::Fragment1Model.Coords[0][0], 0);

    const auto messageOf = [](const JoinModel& m) { return ErrorOf([&] { joiner::MassCentre(m); }); };
    EXPECT_EQ(messageOf(JoinModel{}), "Invalid floating point operation");
    EXPECT_EQ(messageOf(MakeModel({{"X", 0, 1, 2, 3}}, {})), "Invalid floating point operation");
    EXPECT_EQ(messageOf(MakeModel({{"X", 1, 1, 0, 0}, {"Y", -1, 3, 0, 0}}, {})),
              "Floating point division by zero");
    joiner::ClearRouts();
}

}  // namespace
