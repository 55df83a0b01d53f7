#include "joiner/routs/Routs.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>
#include <tuple>

#include "modelfolder/BMatrix.h"
#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"
#include "modelfolder/TextFile.h"

namespace joiner {

using modelfolder::Error;
using modelfolder::Matrix;
using modelfolder::TAlpha;
using modelfolder::TBond;
using modelfolder::TGamma;
using modelfolder::THi;
using modelfolder::TRo;
using modelfolder::Vector;

JoinModel Fragment1Model;
JoinModel Fragment2Model;
TJoinAtoms JoinAtoms;
std::vector<int> AtomMap;
Matrix RotationMatrix{};

std::string ChosenFileName;
std::string FragmentFolder;
std::string FragmentShortName;
std::string ModelFolder;
std::string Fragment1Folder;
std::string Fragment2Folder;
std::vector<std::string> RecipeLines;

void ClearRouts() {
    Fragment1Model = {};
    Fragment2Model = {};
    JoinAtoms = {};
    AtomMap.clear();
    RotationMatrix = {};
    ChosenFileName.clear();
    FragmentFolder.clear();
    FragmentShortName.clear();
    ModelFolder.clear();
    Fragment1Folder.clear();
    Fragment2Folder.clear();
    RecipeLines.clear();
}

namespace {

constexpr const char* MoleculeLibrary = "C:\\Morvalentix\\Molecules";

// The joiner runs unmasked: a zero divisor ends the command with the run-time's message.
double Divide(double numerator, double divisor) {
    if (divisor == 0)
        throw Error(modelfolder::FpFaultMessage(numerator == 0 || std::isnan(numerator)
                                                    ? modelfolder::FpFault::InvalidOperation
                                                    : modelfolder::FpFault::DivisionByZero));
    return numerator / divisor;
}

// ArcCos as ArcTan2(Sqrt(1 - x*x), x) in extended precision. A cosine of two unit vectors may
// leave -1 .. 1 by rounding; it is brought back rather than failing on parallel bonds.
double ArcCos(double x) {
    long double c = x;
    if (c > 1) c = 1;
    if (c < -1) c = -1;
    return static_cast<double>(std::atan2(std::sqrt(1.0L - c * c), c));
}

Vector Scaled(const Vector& v, double f) { return {v[0] * f, v[1] * f, v[2] * f}; }
Vector Minus(const Vector& a, const Vector& b) { return {a[0] - b[0], a[1] - b[1], a[2] - b[2]}; }

void TurnAtoms(JoinModel& m, const Matrix& r) {
    for (int i = 0; i < m.nAtoms; ++i) {
        const auto& c = m.Coords[i];
        const Vector turned = modelfolder::MultiplyMatrixVector(r, {c[0], c[1], c[2]});
        m.Coords[i] = {turned[0], turned[1], turned[2]};
    }
}

std::string BondText(int a, int b) { return std::to_string(a) + "-" + std::to_string(b); }

void CheckAtom(int number, const char* role, int fragment, const JoinModel& m) {
    if (number < 1 || number > m.nAtoms)
        throw Error(std::string(role) + " " + std::to_string(number) + " of fragment " + std::to_string(fragment) +
                    " is not an atom of the fragment (it has " + std::to_string(m.nAtoms) + " atoms)");
}

// A count below 0 comes only from a damaged "InfTable.txt"; the lists cannot be sized by it.
void CheckCounts(const JoinModel& m, int fragment) {
    const std::pair<int, const char*> counts[] = {
        {m.nAlpha, "alphas"}, {m.nGamma, "gammas"}, {m.nRo, "ros"}, {m.nHi, "his"}};
    for (const auto& [count, kind] : counts)
        if (count < 0)
            throw Error("Fragment " + std::to_string(fragment) + " gives " + std::to_string(count) +
                        " as its number of " + kind);
}

// A bond whose two atoms lie at one place has no direction.
void CheckApart(const JoinModel& m, int from, int to, const char* bond, int fragment) {
    if (modelfolder::DistanceBetween(m.Coords, from - 1, to - 1) == 0)
        throw Error(std::string("The atoms of the ") + bond + " bond " + BondText(from, to) + " of fragment " +
                    std::to_string(fragment) + " lie at the same place");
}

// Everything the join needs of its input, checked before anything is turned.
void CheckJoinAtoms(const JoinModel& f1, const JoinModel& f2, const TJoinAtoms& a) {
    CheckCounts(f1, 1);
    CheckCounts(f2, 2);
    CheckAtom(a.fix1, "Sceletal atom", 1, f1);
    CheckAtom(a.pend1, "Pending atom", 1, f1);
    CheckAtom(a.start1, "Start atom", 1, f1);
    CheckAtom(a.end1, "End atom", 1, f1);
    CheckAtom(a.fix2, "Sceletal atom", 2, f2);
    CheckAtom(a.pend2, "Pending atom", 2, f2);
    CheckAtom(a.start2, "Start atom", 2, f2);
    CheckAtom(a.end2, "End atom", 2, f2);
    if (a.fix1 == a.pend1)
        throw Error("The sceletal and the pending atom of fragment 1 are the same atom (" +
                    std::to_string(a.fix1) + ")");
    if (a.fix2 == a.pend2)
        throw Error("The sceletal and the pending atom of fragment 2 are the same atom (" +
                    std::to_string(a.fix2) + ")");
    for (const auto& [start, end, fragment] : {std::tuple{a.start1, a.end1, 1}, std::tuple{a.start2, a.end2, 2}})
        if (start == end)
            throw Error("The start and the end atom of the orientation bond of fragment " +
                        std::to_string(fragment) + " are the same atom (" + std::to_string(start) + ")");
    CheckApart(f1, a.fix1, a.pend1, "common", 1);
    CheckApart(f2, a.pend2, a.fix2, "common", 2);
    CheckApart(f1, a.start1, a.end1, "orientation", 1);
    CheckApart(f2, a.start2, a.end2, "orientation", 2);
}

// The place of the common bond fix-pend in a fragment's bond list.
int CommonBond(const JoinModel& m, int fix, int pend, int fragment) {
    for (int i = 0; i < m.nBonds; ++i) {
        const auto& b = m.Bonds[i];
        if ((b.atom1 == fix && b.atom2 == pend) || (b.atom1 == pend && b.atom2 == fix)) return i;
    }
    throw Error("Fragment " + std::to_string(fragment) + " has no bond " + BondText(pend, fix) +
                " between its pending and its sceletal atom");
}

// The part of a unit vector across the common bond k; an orientation bond without one
// cannot orient the join.
void CheckAcross(const Vector& k, const Vector& o, int fragment, int start, int end) {
    const Vector across = Minus(o, Scaled(k, modelfolder::DotProduct(k, o)));
    if (modelfolder::VectorLength(across) < 0.001)
        throw Error("The orientation bond " + BondText(start, end) + " of fragment " + std::to_string(fragment) +
                    " lies along the common bond and cannot orient the join");
}

// The first turn: fragment 2's common bond b2 onto fragment 1's b1, about their normal. For
// (anti)parallel common bonds the axis is a normal of b2 and the first bond of fragment 1 across it.
Matrix FirstTurn(const JoinModel& f1, const Vector& b1, const Vector& b2) {
    using namespace modelfolder;
    Vector n = CrossProduct(b1, b2);
    double L = VectorLength(n);
    if (L < 0.001) {
        for (int i = 0; i < f1.nBonds; ++i) {
            const Vector d = UnitVectorBetween(f1.Coords, f1.Bonds[i].atom1 - 1, f1.Bonds[i].atom2 - 1);
            n = CrossProduct(d, b2);
            L = VectorLength(n);
            if (L > 0.001) break;
        }
    }
    for (double& c : n) c = Divide(c, L);

    const double theta = ArcCos(DotProduct(b1, b2));
    const Matrix plus = MakeRotationMatrix(n, theta);
    const Matrix minus = MakeRotationMatrix(n, -theta);
    return DotProduct(b1, MultiplyMatrixVector(plus, b2)) >= DotProduct(b1, MultiplyMatrixVector(minus, b2))
               ? plus
               : minus;
}

// The turn about the common bond k to the largest o1 . (R o2).
Matrix TurnAboutCommonBond(const Vector& k, const Vector& o1, const Vector& o2) {
    using namespace modelfolder;
    const double A = DotProduct(k, o1) * DotProduct(k, o2) - DotProduct(o1, o2);
    const double B = -DotProduct(k, CrossProduct(o1, o2));
    // At A = 0 the arc tangent's limit, pi/2 with the sign of B, is the stationary angle.
    const double phi = A == 0 ? std::copysign(std::numbers::pi / 2, B) : std::atan(B / A);
    const double g = A * std::cos(phi) + B * std::sin(phi);
    const double chosen = g >= 0 ? phi + 3.1415926 : phi;
    return MakeRotationMatrix(k, -chosen);
}

// Moves every atom of m so that atom `from` (0-based) lands on `onto`.
void ShiftAtoms(JoinModel& m, int from, const modelfolder::Coord<double>& onto) {
    const auto source = m.Coords[from];
    const double t[3] = {onto[0] - source[0], onto[1] - source[1], onto[2] - source[2]};
    for (int i = 0; i < m.nAtoms; ++i)
        for (int c = 0; c < 3; ++c) m.Coords[i][c] += t[c];
}

// Appends fragment 2's atoms to the joint: its common-bond atoms take fragment 1's numbers, the
// rest follow. Returns the joint number of each fragment-2 atom.
std::vector<int> MergeAtoms(JoinModel& joint, const JoinModel& f2, const TJoinAtoms& a) {
    std::vector<int> atomMap(f2.nAtoms, 0);
    joint.Coords.resize(joint.nAtoms);
    joint.Masses.resize(joint.nAtoms);
    joint.Symbols.resize(joint.nAtoms);
    int next = joint.nAtoms;
    for (int k2 = 1; k2 <= f2.nAtoms; ++k2) {
        if (k2 == a.fix2) {
            atomMap[k2 - 1] = a.pend1;
        } else if (k2 == a.pend2) {
            atomMap[k2 - 1] = a.fix1;
        } else {
            joint.Coords.push_back(f2.Coords[k2 - 1]);
            joint.Masses.push_back(f2.Masses[k2 - 1]);
            joint.Symbols.push_back(f2.Symbols[k2 - 1]);
            atomMap[k2 - 1] = ++next;
        }
    }
    return atomMap;
}

// Fragment 2's atom numbers in a coordinate record, turned into the joint's. Direction atoms
// count only where the record's direction code says "from atom to atom".
class Renumbering {
public:
    explicit Renumbering(const std::vector<int>& atomMap) : atomMap_(atomMap) {}

    void operator()(int& atom) const { atom = atomMap_[atom - 1]; }
    void operator()(TBond& b) const { everyField(b); }
    void operator()(TAlpha& al) const { everyField(al); }
    void operator()(TRo& ro) const { everyField(ro); }
    void operator()(TGamma& gm) const {
        for (int* atom : {&gm.atom1, &gm.atom2, &gm.atom3}) (*this)(*atom);
        if (gm.direction < 1)
            for (int* atom : {&gm.dirAtom1, &gm.dirAtom2}) (*this)(*atom);
    }
    void operator()(THi& h) const {
        for (int* atom : {&h.p1Atom1, &h.p1Atom2, &h.p1Atom3, &h.p2Atom1, &h.p2Atom2, &h.p2Atom3}) (*this)(*atom);
        if (h.axis1 < 1)
            for (int* atom : {&h.axis1Atom1, &h.axis1Atom2}) (*this)(*atom);
        if (h.axis2 < 1)
            for (int* atom : {&h.axis2Atom1, &h.axis2Atom2}) (*this)(*atom);
    }

private:
    template <class Record>
    void everyField(Record& record) const {
        for (std::size_t j = 0; j < Record::size; ++j) (*this)(record[j]);
    }

    const std::vector<int>& atomMap_;
};

// One kind of internal coordinate: the joint keeps its first `jointCount` records and gains
// fragment 2's, each renumbered in fragment 2's list first; record `skip` is renumbered only.
template <class Record>
void MergeRecords(std::vector<Record>& jointList, int jointCount, std::vector<Record>& list, int count,
                  const Renumbering& renumber, int skip = -1) {
    jointList.resize(jointCount);
    for (int i = 0; i < count; ++i) {
        renumber(list[i]);
        if (i != skip) jointList.push_back(list[i]);
    }
}

// The internal coordinates of fragment 2 join the joint's; its common bond is fragment 1's.
void MergeCoordinates(JoinModel& joint, JoinModel& f2, const std::vector<int>& atomMap, int commonBond) {
    const Renumbering renumber(atomMap);
    MergeRecords(joint.Bonds, joint.nBonds, f2.Bonds, f2.nBonds, renumber, commonBond);
    joint.nBonds += f2.nBonds - 1;
    const auto merge = [&](auto& jointList, int& jointCount, auto& list, int count) {
        if (count <= 0) return;
        MergeRecords(jointList, jointCount, list, count, renumber);
        jointCount += count;
    };
    merge(joint.Alphas, joint.nAlpha, f2.Alphas, f2.nAlpha);
    merge(joint.Gammas, joint.nGamma, f2.Gammas, f2.nGamma);
    merge(joint.Ros, joint.nRo, f2.Ros, f2.nRo);
    merge(joint.His, joint.nHi, f2.His, f2.nHi);
}

bool HasDrive(const std::string& name) {
    return name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]));
}

// Whether `folder` lies below "C:\Morvalentix\Molecules\", in any letter case, as Windows names go.
bool InMoleculeLibrary(const std::string& folder) {
    const std::string library = std::string(MoleculeLibrary) + "\\";
    return folder.size() > library.size() + 1 &&
           std::equal(library.begin(), library.end(), folder.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

// Less "C:\Morvalentix\Molecules\" (25 characters) and the trailing backslash.
std::string ShortNameOf(const std::string& folder) {
    return folder.size() > 26 ? folder.substr(25, folder.size() - 26) : "";
}

std::string WithBackslash(const std::string& folder) { return folder.ends_with('\\') ? folder : folder + '\\'; }

}  // namespace

JoinResult JoinFragments(const JoinModel& fragment1, const JoinModel& fragment2, const TJoinAtoms& a) {
    using namespace modelfolder;
    CheckJoinAtoms(fragment1, fragment2, a);
    CommonBond(fragment1, a.fix1, a.pend1, 1);
    const int commonBond = CommonBond(fragment2, a.fix2, a.pend2, 2);

    JoinResult r{fragment1, fragment2, {}, {}, {}};
    JoinModel& joint = r.joint;
    JoinModel& f2 = r.fragment2;

    const Vector b2 = UnitVectorBetween(f2.Coords, a.pend2 - 1, a.fix2 - 1);
    const Vector b1 = UnitVectorBetween(joint.Coords, a.fix1 - 1, a.pend1 - 1);
    const Vector o2 = UnitVectorBetween(f2.Coords, a.start2 - 1, a.end2 - 1);
    r.firstTurn = FirstTurn(joint, b1, b2);
    TurnAtoms(f2, r.firstTurn);

    const Vector o1 = UnitVectorBetween(joint.Coords, a.start1 - 1, a.end1 - 1);
    const Vector turnedO2 = MultiplyMatrixVector(r.firstTurn, o2);
    CheckAcross(b1, o1, 1, a.start1, a.end1);
    CheckAcross(b1, turnedO2, 2, a.start2, a.end2);
    r.rotation = TurnAboutCommonBond(b1, o1, turnedO2);
    TurnAtoms(f2, r.rotation);

    // Pending atom of fragment 2 onto the sceletal atom of fragment 1.
    ShiftAtoms(f2, a.pend2 - 1, joint.Coords[a.fix1 - 1]);

    r.atomMap = MergeAtoms(joint, f2, a);
    joint.nAtoms = fragment1.nAtoms + fragment2.nAtoms - 2;
    MergeCoordinates(joint, f2, r.atomMap, commonBond);
    return r;
}

void ReadModelFolder(JoinModel& target) {
    modelfolder::ReadOptions options;
    options.readInfLine2 = false;
    options.collectAtomTypes = false;
    modelfolder::ReadModelFolder(ModelFolder, target, options);
}

namespace {

// The joint's files into `files`, for `ModelFolder`.
void AddJoint(modelfolder::FileSet& files) {
    // A joint always starts with one symmetry block; the analyser rewrites the field.
    Fragment1Model.nBlocks = 1;
    Fragment1Model.infReserved = 0;
    modelfolder::WriteOptions options;
    options.degenerate = modelfolder::DegeneratePolicy::Fail;
    for (const auto& [name, content] : modelfolder::FormatModelFolder(Fragment1Model, options))
        files.write(ModelFolder + name, content);
}

}  // namespace

void WriteModelFolder() {
    modelfolder::FileSet files(modelfolder::WriteFailure::IoCode);
    AddJoint(files);
    files.commit();
}

void SaveJointFolder(const std::vector<std::string>& recipe) {
    using modelfolder::WriteFailure;
    ModelFolder = JointFolder;
    modelfolder::FileSet files(WriteFailure::IoCode);
    AddJoint(files);
    files.write(RecipeFile, modelfolder::JoinCrLf(recipe), WriteFailure::CannotCreate);
    files.write(modelfolder::ToCalculateIniPath, modelfolder::ToCalculateIniText(JointFolder),
                WriteFailure::CannotCreate);
    files.commit();
}

void CollectPelmoFiles(bool includeFragment1, bool includeFragment2) {
    std::vector<std::string> types, uList;
    const auto append = [](std::vector<std::string>& to, const std::string& file) {
        const auto lines = modelfolder::LoadLines(file);
        to.insert(to.end(), lines.begin(), lines.end());
    };
    if (includeFragment1) {
        append(types, Fragment1Folder + "UqTypes.txt");
        append(uList, Fragment1Folder + "u_list.txt");
    }
    if (includeFragment2) {
        append(types, Fragment2Folder + "UqTypes.txt");
        append(uList, Fragment2Folder + "u_list.txt");
    }
    std::vector<std::string> qtypes;
    const JoinModel& m = Fragment1Model;
    const int counts[5] = {m.nBonds, m.nAlpha, m.nGamma, m.nRo, m.nHi};
    for (int kind = 0; kind < 5; ++kind)
        qtypes.insert(qtypes.end(), std::max(counts[kind], 0), std::to_string(kind + 1));

    // The three lists are replaced together or not at all.
    modelfolder::FileSet files(modelfolder::WriteFailure::CannotCreate);
    files.write(ModelFolder + "UqTypes.txt", modelfolder::JoinCrLf(types));
    files.write(ModelFolder + "u_list.txt", modelfolder::JoinCrLf(uList));
    files.write(ModelFolder + "Qtypes.txt", modelfolder::JoinCrLf(qtypes));
    files.commit();
}

void SetModelFolder() {
    FragmentFolder = modelfolder::ModelFolderOf(ChosenFileName);
    ModelFolder = FragmentFolder;
    FragmentShortName = ShortNameOf(FragmentFolder);
    modelfolder::WriteToCalculateIni(FragmentShortName);
}

std::string FragmentFolderNamed(const std::string& name) {
    if (name.empty()) return {};
    return WithBackslash(HasDrive(name) ? name : std::string(MoleculeLibrary) + "\\" + name);
}

std::string FragmentNameOf(const std::string& folder) {
    return InMoleculeLibrary(folder) ? ShortNameOf(folder) : folder;
}

std::string FolderToJoin(int fragment, const std::string& name) {
    const std::string which = "The name of fragment " + std::to_string(fragment);
    if (name.empty()) throw Error(which + " is empty");
    if (const auto blank = name.find(' '); blank != std::string::npos)
        throw Error(which + " \"" + name + "\" has a blank, and the recipe would keep only \"" +
                    name.substr(0, blank) + "\"");
    return FragmentFolderNamed(name);
}

void ReadRecipeLines(const std::vector<std::string>& lines, RecipeFields& fields) {
    TJoinAtoms& a = JoinAtoms;
    int* const atoms[10] = {nullptr, &a.fix1, &a.pend1, &a.start1, &a.end1,
                            nullptr, &a.fix2, &a.pend2, &a.start2, &a.end2};
    for (int i = 0; i < 10; ++i) {
        const std::string& line = modelfolder::LineAt(lines, i);
        const std::string token = line.substr(0, line.find(' '));
        fields.texts.push_back(token);
        if (i == 0) Fragment1Folder = FragmentFolderNamed(token);
        else if (i == 5) Fragment2Folder = FragmentFolderNamed(token);
        else *atoms[i] = modelfolder::StrToInt(token);
    }
}

void BuildJointModel() {
    const std::string previousFolder = ModelFolder;
    try {
        JoinModel fragment2, fragment1;
        ModelFolder = Fragment2Folder;
        ReadModelFolder(fragment2);
        ModelFolder = Fragment1Folder;
        ReadModelFolder(fragment1);
        JoinResult r = JoinFragments(fragment1, fragment2, JoinAtoms);
        Fragment1Model = std::move(r.joint);
        Fragment2Model = std::move(r.fragment2);
        AtomMap = std::move(r.atomMap);
        RotationMatrix = r.rotation;
    } catch (...) {
        ModelFolder = previousFolder;
        throw;
    }
}

Vector MassCentre(const JoinModel& m) {
    const modelfolder::MassSums sums = modelfolder::SumMasses(m);
    return {Divide(sums.moment[0], sums.total), Divide(sums.moment[1], sums.total),
            Divide(sums.moment[2], sums.total)};
}

void ShiftMassCentreToOrigin() {
    const Vector g = MassCentre(Fragment1Model);
    for (int i = 0; i < Fragment1Model.nAtoms; ++i)
        for (int c = 0; c < 3; ++c) Fragment1Model.Coords[i][c] -= g[c];
}

void BuildAndCentreJoint() {
    const JoinModel fragment1 = Fragment1Model, fragment2 = Fragment2Model;
    const std::vector<int> atomMap = AtomMap;
    const Matrix rotation = RotationMatrix;
    const std::string folder = ModelFolder;
    try {
        BuildJointModel();
        ShiftMassCentreToOrigin();
    } catch (...) {
        Fragment1Model = fragment1;
        Fragment2Model = fragment2;
        AtomMap = atomMap;
        RotationMatrix = rotation;
        ModelFolder = folder;
        throw;
    }
}

void BuildJointOf(const std::string& fragment1Folder, const std::string& fragment2Folder) {
    const std::string previous1 = Fragment1Folder, previous2 = Fragment2Folder;
    Fragment1Folder = fragment1Folder;
    Fragment2Folder = fragment2Folder;
    try {
        BuildAndCentreJoint();
    } catch (...) {
        Fragment1Folder = previous1;
        Fragment2Folder = previous2;
        throw;
    }
}

}  // namespace joiner
