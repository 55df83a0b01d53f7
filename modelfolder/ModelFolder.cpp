#include "modelfolder/ModelFolder.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <initializer_list>
#include <optional>
#include <tuple>

#include "modelfolder/Convert.h"
#include "modelfolder/Error.h"
#include "modelfolder/TextFile.h"

namespace modelfolder {

// ---- Reading ---------------------------------------------------------------------------

namespace {

constexpr int kAtomColumns[] = {1, 5, 9, 13, 17, 21};

struct RecordFile {
    std::string path;
    TextLines lines;
    RecordFile(const std::string& folder, const char* name) : path(folder + name), lines(path) {}

    // How many of `count` lines the file has. A list is made only that long, so a count from a
    // damaged "InfTable.txt" never allocates more than the file can fill; those lines are read
    // (and may fail) first, then `need` fails at the first missing line, as reading it would.
    std::size_t available(int count) const {
        return count > 0 ? std::min(static_cast<std::size_t>(count), lines.size()) : 0;
    }
    void need(int count) const {
        if (count > 0 && static_cast<std::size_t>(count) > lines.size())
            throw Error(ListIndexMessage(static_cast<int>(lines.size())));
    }

    // The integer fields of line i at columns 1, 5, 9, ... (4 characters each) into rec[first..].
    template <typename Rec>
    void fields(int i, Rec& rec, std::size_t first, std::size_t count) const {
        const std::string_view line = lines.at(i);
        for (std::size_t k = 0; k < count; ++k) rec[first + k] = StrToInt(ColumnView(line, kAtomColumns[k], 4));
    }

    void checkAtom(int number, int nAtoms, int i) const {
        if (number < 1 || number > nAtoms)
            throw Error("Atom number " + std::to_string(number) + " outside 1 .. " + std::to_string(nAtoms) +
                        " in \"" + path + "\", line " + std::to_string(i + 1));
    }
    // A direction code with its atom pair: codes 1 to 6 name a direction of the list, any code
    // below 1 the direction from the first atom of the pair to the second.
    void checkDirection(int code, int atom1, int atom2, int nAtoms, int i) const {
        if (code > 6)
            throw Error("Direction code " + std::to_string(code) + " above 6 in \"" + path + "\", line " +
                        std::to_string(i + 1));
        if (code < 1) {
            checkAtom(atom1, nAtoms, i);
            checkAtom(atom2, nAtoms, i);
        }
    }
};

// Fills each entry of `list` from the line of the same index.
template <typename Rec>
void readAtoms(const RecordFile& file, int nAtoms, std::vector<Rec>& list, std::size_t first, std::size_t n) {
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        file.fields(i, list[static_cast<std::size_t>(i)], first, n);
        for (std::size_t k = 0; k < n; ++k)
            file.checkAtom(list[static_cast<std::size_t>(i)][first + k], nAtoms, i);
    }
}

// "InfTable.txt": the counts of alphas, gammas, ros and his from line 1 and, when asked,
// nCoords and nBlocks from line 2. No count is below 0.
template <typename Real>
void readCounts(const std::string& folder, Model<Real>& m, const ReadOptions& options) {
    const std::string path = folder + InfTableFile;
    const TextLines inf(path);
    // A count of line `lineIndex` at `column`.
    const auto count = [&](int lineIndex, int column) {
        const int value = StrToInt(ColumnView(inf.at(lineIndex), column, 12));
        if (value < 0)
            throw Error("Count " + std::to_string(value) + " below 0 in \"" + path + "\", line " +
                        std::to_string(lineIndex + 1));
        return value;
    };
    m.nAlpha = count(0, 25);
    m.nGamma = count(0, 37);
    m.nRo = count(0, 49);
    m.nHi = count(0, 61);
    if (options.readInfLine2) {
        m.nCoords = count(1, 1);
        m.nBlocks = count(1, 13);
    }
}

// "AtomCoords.txt": its lines are the atoms.
template <typename Real>
void readCoords(const std::string& folder, Model<Real>& m) {
    const TextLines coords(folder + AtomCoordsFile);
    m.nAtoms = static_cast<int>(coords.size());
    m.Coords.resize(coords.size());
    for (std::size_t i = 0; i < coords.size(); ++i) {
        // A value wider than its columns moves the fields after it: they would read as others.
        const std::string_view line = coords[i];
        const std::size_t end = line.find_last_not_of(' ');
        if (end != std::string_view::npos && end >= 3 * static_cast<std::size_t>(RealColumnWidth))
            throw Error("The fields of line " + std::to_string(i + 1) + " of \"" + folder + AtomCoordsFile +
                        "\" have run into each other: it is longer than its three fields of " +
                        std::to_string(RealColumnWidth) + " characters");
        for (int k = 0; k < 3; ++k) {
            const std::string_view field = ColumnView(line, 1 + RealColumnWidth * k, RealColumnWidth);
            m.Coords[i][k] = static_cast<Real>(StrToFloat(field));
            // Beyond single precision's range: not a number this model can hold.
            if (!std::isfinite(m.Coords[i][k])) throw Error(InvalidFloatMessage(std::string(field)));
        }
    }
}

// "BqStructures.txt": its lines are the bonds.
template <typename Real>
void readBonds(const std::string& folder, Model<Real>& m) {
    const RecordFile bonds(folder, BqStructuresFile);
    m.nBonds = static_cast<int>(bonds.lines.size());
    m.Bonds.resize(bonds.lines.size());
    readAtoms(bonds, m.nAtoms, m.Bonds, 0, 2);
}

// "AtomMasses.txt": one line per atom.
template <typename Real>
void readMasses(const std::string& folder, Model<Real>& m) {
    const TextLines masses(folder + AtomMassesFile);
    m.Masses.resize(static_cast<std::size_t>(m.nAtoms));
    for (int i = 0; i < m.nAtoms; ++i) m.Masses[i] = StrToFloat(masses.at(i));
}

// "AtomSymbols.txt": one line per atom.
template <typename Real>
void readSymbols(const std::string& folder, Model<Real>& m) {
    const TextLines symbols(folder + AtomSymbolsFile);
    m.Symbols.resize(static_cast<std::size_t>(m.nAtoms));
    for (int i = 0; i < m.nAtoms; ++i) m.Symbols[i] = symbols.at(i);
}

// An atom whose symbol and mass no type has yet becomes a new type, and the selected one.
template <typename Real>
void collectAtomTypes(Model<Real>& m) {
    for (int i = 0; i < m.nAtoms; ++i) {
        bool found = false;
        for (const TAtomType& t : m.AtomTypes)
            if (std::fabs(t.mass - m.Masses[i]) < 0.001 && t.symbol == m.Symbols[i]) {
                found = true;
                break;
            }
        if (!found) {
            m.AtomTypes.push_back({m.Symbols[i], m.Masses[i]});
            m.SelectedAtomType = static_cast<int>(m.AtomTypes.size()) - 1;
        }
    }
}

// A structure file of `count` records whose first `n` fields are atom numbers ("BaStructures.txt",
// "BgStructures.txt", "BrStructures.txt").
template <typename Rec>
void readStructures(const std::string& folder, const char* name, int count, int nAtoms, std::vector<Rec>& list,
                    std::size_t n) {
    const RecordFile file(folder, name);
    list.resize(file.available(count));
    readAtoms(file, nAtoms, list, 0, n);
    file.need(count);
}

// "BgVectors.txt": each gamma's direction code and atom pair.
template <typename Real>
void readGammaVectors(const std::string& folder, Model<Real>& m) {
    const RecordFile vectors(folder, BgVectorsFile);
    for (int i = 0; i < static_cast<int>(vectors.available(m.nGamma)); ++i) {
        TGamma& g = m.Gammas[static_cast<std::size_t>(i)];
        vectors.fields(i, g, 3, 3);
        vectors.checkDirection(g.direction, g.dirAtom1, g.dirAtom2, m.nAtoms, i);
    }
    vectors.need(m.nGamma);
}

// "BhStructures.txt": the atoms of each hi's two planes.
template <typename Real>
void readHiStructures(const std::string& folder, Model<Real>& m) {
    const RecordFile file(folder, BhStructuresFile);
    m.His.resize(file.available(m.nHi));
    for (int i = 0; i < static_cast<int>(m.His.size()); ++i) {
        THi& h = m.His[static_cast<std::size_t>(i)];
        const std::string_view line = file.lines.at(i);
        int* atoms[6] = {&h.p1Atom1, &h.p1Atom2, &h.p1Atom3, &h.p2Atom1, &h.p2Atom2, &h.p2Atom3};
        for (int k = 0; k < 6; ++k) {
            *atoms[k] = StrToInt(ColumnView(line, kAtomColumns[k], 4));
            file.checkAtom(*atoms[k], m.nAtoms, i);
        }
    }
    file.need(m.nHi);
}

// "BhVectors.txt": each hi's two axes, a direction code with its atom pair each.
template <typename Real>
void readHiVectors(const std::string& folder, Model<Real>& m) {
    const RecordFile vectors(folder, BhVectorsFile);
    for (int i = 0; i < static_cast<int>(vectors.available(m.nHi)); ++i) {
        THi& h = m.His[static_cast<std::size_t>(i)];
        const std::string_view line = vectors.lines.at(i);
        int* codes[6] = {&h.axis1, &h.axis1Atom1, &h.axis1Atom2, &h.axis2, &h.axis2Atom1, &h.axis2Atom2};
        for (int k = 0; k < 6; ++k) *codes[k] = StrToInt(ColumnView(line, kAtomColumns[k], 4));
        vectors.checkDirection(h.axis1, h.axis1Atom1, h.axis1Atom2, m.nAtoms, i);
        vectors.checkDirection(h.axis2, h.axis2Atom1, h.axis2Atom2, m.nAtoms, i);
    }
    vectors.need(m.nHi);
}

}  // namespace

template <typename Real>
void ReadModelFolder(const std::string& folder, Model<Real>& model, const ReadOptions& options) {
    // Into a copy, so that a failed read leaves the caller's model as it was.
    Model<Real> m;
    m.AtomTypes = model.AtomTypes;
    m.SelectedAtomType = model.SelectedAtomType;
    m.nCoords = model.nCoords;
    m.nBlocks = model.nBlocks;
    m.infReserved = model.infReserved;

    readCounts(folder, m, options);
    readCoords(folder, m);
    readBonds(folder, m);
    readMasses(folder, m);
    readSymbols(folder, m);
    if (options.collectAtomTypes) collectAtomTypes(m);
    if (m.nAlpha > 0) readStructures(folder, BaStructuresFile, m.nAlpha, m.nAtoms, m.Alphas, 3);
    if (m.nGamma > 0) {
        readStructures(folder, BgStructuresFile, m.nGamma, m.nAtoms, m.Gammas, 3);
        readGammaVectors(folder, m);
    }
    if (m.nRo > 0) readStructures(folder, BrStructuresFile, m.nRo, m.nAtoms, m.Ros, 4);
    if (m.nHi > 0) {
        readHiStructures(folder, m);
        readHiVectors(folder, m);
    }
    model = std::move(m);
}

// ---- Writing ---------------------------------------------------------------------------

const char* CoordKindName(CoordKind kind) {
    switch (kind) {
    case CoordKind::Bond: return "q";
    case CoordKind::Alpha: return "alpha";
    case CoordKind::Gamma: return "gamma";
    case CoordKind::Ro: return "ro";
    case CoordKind::Hi: return "hi";
    }
    return "";
}

namespace {

using Sink = std::function<void(const char* name, std::string& content)>;

// The text of one file, written by pointer into a buffer that grows ahead of it.
class OutText {
public:
    explicit OutText(std::size_t expected = 0) { buf_.resize(expected + 1024); }
    char* room(std::size_t n) {
        if (used_ + n > buf_.size()) buf_.resize(std::max(buf_.size() * 2, used_ + n));
        return buf_.data() + used_;
    }
    void done(const char* end) { used_ = static_cast<std::size_t>(end - buf_.data()); }
    // The field written, valid until the next write.
    std::string_view real(double v) {
        char* start = room(kMaxRealText);
        char* end = PutReal(start, v);
        done(end);
        return {start, static_cast<std::size_t>(end - start)};
    }
    void integer(int v, int width) { done(PutInt(room(kMaxIntText + static_cast<std::size_t>(width)), v, width)); }
    void text(std::string_view t) {
        char* p = room(t.size());
        std::memcpy(p, t.data(), t.size());
        done(p + t.size());
    }
    void crlf() {
        char* p = room(2);
        p[0] = '\r';
        p[1] = '\n';
        done(p + 2);
    }
    std::string take() {
        buf_.resize(used_);
        used_ = 0;
        return std::move(buf_);
    }

private:
    std::string buf_;
    std::size_t used_ = 0;
};

// The structure file of a kind of coordinate.
const char* structureFile(CoordKind kind) {
    switch (kind) {
    case CoordKind::Bond: return BqStructuresFile;
    case CoordKind::Alpha: return BaStructuresFile;
    case CoordKind::Gamma: return BgStructuresFile;
    case CoordKind::Ro: return BrStructuresFile;
    case CoordKind::Hi: return BhStructuresFile;
    }
    return "";
}

template <typename Real>
class FolderWriter {
public:
    FolderWriter(const Model<Real>& m, const WriteOptions& o, WriteResult& r, const Sink& s)
        : model(m), options(o), result(r), sink(s) {}

    void run() {
        const Model<Real>& m = model;
        OutText inf;
        for (int v : {m.nAtoms, m.nBonds, m.nAlpha, m.nGamma, m.nRo, m.nHi}) inf.integer(v, 12);
        inf.crlf();
        for (int v : {m.nCoords, m.nBlocks, m.infReserved}) inf.integer(v, 12);
        inf.crlf();
        emit(InfTableFile, inf);

        const auto nAtoms = static_cast<std::size_t>(std::max(m.nAtoms, 0));
        OutText coords(nAtoms * 35);
        for (std::size_t i = 0; i < nAtoms; ++i) {
            for (int k = 0; k < 3; ++k) {
                const double v = static_cast<double>(m.Coords[i][k]);
                checkFits(coords.real(v), v, AtomCoordsFile, [&] {
                    return std::string("The ") + "xyz"[k] + " coordinate of atom " + std::to_string(i + 1);
                });
            }
            coords.crlf();
        }
        emit(AtomCoordsFile, coords);
        OutText masses(nAtoms * 13);
        for (std::size_t i = 0; i < nAtoms; ++i) {
            checkFits(masses.real(m.Masses[i]), m.Masses[i], AtomMassesFile,
                      [&] { return "The mass of atom " + std::to_string(i + 1); });
            masses.crlf();
        }
        emit(AtomMassesFile, masses);
        OutText symbols(nAtoms * 4);
        for (std::size_t i = 0; i < nAtoms; ++i) {
            symbols.text(m.Symbols[i]);
            symbols.crlf();
        }
        emit(AtomSymbolsFile, symbols);

        writeBonds();
        if (m.nAlpha > 0) {
            OutText rows = structures(CoordKind::Alpha, m.Alphas, m.nAlpha,
                                      [&](const TAlpha& a) { return AlphaRow(m.Coords, a); });
            emit(BaStructuresFile, rows);
        }
        if (m.nGamma > 0) {
            OutText rows = structures(CoordKind::Gamma, m.Gammas, m.nGamma,
                                      [&](const TGamma& g) { return GammaRow(m.Coords, g); });
            OutText vectors(static_cast<std::size_t>(m.nGamma) * 14);
            for (int i = 0; i < m.nGamma; ++i) {
                const TGamma& g = m.Gammas[i];
                for (int v : {g.direction, g.dirAtom1, g.dirAtom2}) vectors.integer(v, 4);
                vectors.crlf();
            }
            emit(BgStructuresFile, rows);
            emit(BgVectorsFile, vectors);
        }
        if (m.nRo > 0) {
            OutText rows =
                structures(CoordKind::Ro, m.Ros, m.nRo, [&](const TRo& r) { return RoRow(m.Coords, r); });
            emit(BrStructuresFile, rows);
        }
        if (m.nHi > 0) {
            OutText rows =
                structures(CoordKind::Hi, m.His, m.nHi, [&](const THi& h) { return HiRow(m.Coords, h); });
            OutText vectors(static_cast<std::size_t>(m.nHi) * 26);
            for (int i = 0; i < m.nHi; ++i) {
                const THi& h = m.His[i];
                for (int v : {h.axis1, h.axis1Atom1, h.axis1Atom2, h.axis2, h.axis2Atom1, h.axis2Atom2})
                    vectors.integer(v, 4);
                vectors.crlf();
            }
            emit(BhStructuresFile, rows);
            emit(BhVectorsFile, vectors);
        }
    }

private:
    const Model<Real>& model;
    const WriteOptions& options;
    WriteResult& result;
    const Sink& sink;

    bool validAtom(int number) const { return number >= 1 && number <= model.nAtoms; }

    // The first of the atom numbers that names no atom of the model.
    std::optional<int> missing(std::initializer_list<int> numbers) const {
        for (int n : numbers)
            if (!validAtom(n)) return n;
        return std::nullopt;
    }

    // An atom the row's computation touches that does not exist.
    std::optional<int> missingAtom(const TBond& b) const { return missing({b.atom1, b.atom2}); }
    std::optional<int> missingAtom(const TAlpha& a) const { return missing({a.atom1, a.atom2, a.atom3}); }
    std::optional<int> missingAtom(const TGamma& g) const {
        if (const auto n = missing({g.atom1, g.atom2, g.atom3})) return n;
        return g.direction >= 1 ? std::nullopt : missing({g.dirAtom1, g.dirAtom2});
    }
    std::optional<int> missingAtom(const TRo& r) const { return missing({r.atom1, r.atom2, r.atom3, r.atom4}); }
    std::optional<int> missingAtom(const THi& h) const {
        for (std::size_t i = 0; i < THi::size; ++i) {
            const bool pairPart = i == 4 || i == 5 || i == 10 || i == 11;
            const int axis = i < 6 ? h.axis1 : h.axis2;
            if (i == 3 || i == 9) continue;
            if (pairPart && axis >= 1) continue;
            if (!validAtom(h[i])) return h[i];
        }
        return std::nullopt;
    }

    // A row written as zeros since an atom it names does not exist.
    void reportMissing(CoordKind kind, int number, int atom) {
        result.degenerate.push_back(
            {kind, number, FpFault::None, "atom number " + std::to_string(atom) + " is not in the model"});
    }

    // Applies the degenerate policy to one computed row; true when it is to be written as zeros.
    template <std::size_t K>
    bool zeroed(CoordKind kind, int number, const SRow<K>& row) {
        if (options.degenerate == DegeneratePolicy::Fail) {
            // Only what would trap ends the save; a finite row is written as computed.
            FpFault fault = row.fault;
            if (fault == FpFault::None && !row.finite()) fault = FpFault::InvalidOperation;
            if (fault != FpFault::None) throw Error(FpFaultMessage(fault));
            return false;
        }
        if (!row.degenerate()) return false;
        result.degenerate.push_back({kind, number, row.fault, row.reason});
        return true;
    }

    void emit(const char* name, OutText& out) {
        std::string content = out.take();
        sink(name, content);
    }

    // A value that its column cannot hold with a blank before it would be read back as another
    // (Orbanex takes it together with the field before; a longer one moves the later fields of
    // its line): the save stops, naming it, before any file is written.
    template <typename What>
    void checkFits(std::string_view field, double value, const char* file, What what) const {
        if (options.wide == WidePolicy::Widen || FitsRealColumn(value, field)) return;
        std::string text = FormatReal(value);
        text.erase(0, text.find_first_not_of(' '));
        throw Error(what() + " (" + text + ") does not fit the " + std::to_string(RealColumnWidth) +
                    " columns of its field with a blank before it in \"" + file + "\"; nothing was saved");
    }

    template <std::size_t K>
    void appendRow(OutText& out, CoordKind kind, int number, const std::array<int, K>& atoms,
                   const std::array<Vector, K>& s, bool zero) const {
        for (int a : atoms) out.integer(a, 4);
        for (std::size_t j = 0; j < K; ++j)
            for (int k = 0; k < 3; ++k) {
                const double x = zero ? 0.0 : s[j][k];
                checkFits(out.real(x), x, structureFile(kind), [&] {
                    return std::string("The B-matrix row of ") + CoordKindName(kind) + " " +
                           std::to_string(number) + " (atom " + std::to_string(atoms[j]) + ", " + "xyz"[k] + ")";
                });
            }
        out.crlf();
    }

    template <typename Rec, typename RowOf>
    OutText structures(CoordKind kind, const std::vector<Rec>& list, int count, RowOf rowOf) {
        using Row = decltype(rowOf(list[0]));
        constexpr std::size_t k = std::tuple_size_v<decltype(Row{}.atoms)>;
        OutText out(static_cast<std::size_t>(count) * (k * 37 + 2));
        for (int i = 0; i < count; ++i) {
            const Rec& rec = list[i];
            if (const auto atom = missingAtom(rec)) {
                Row row{};
                fillAtoms(row.atoms, rec);
                reportMissing(kind, i + 1, *atom);
                appendRow(out, kind, i + 1, row.atoms, row.s, true);
            } else {
                const Row row = rowOf(rec);
                appendRow(out, kind, i + 1, row.atoms, row.s, zeroed(kind, i + 1, row));
            }
        }
        return out;
    }

    template <std::size_t K, typename Rec>
    static void fillAtoms(std::array<int, K>& atoms, const Rec& rec) {
        if constexpr (std::is_same_v<Rec, THi>) {
            atoms = {rec.p1Atom1, rec.p1Atom2, rec.p1Atom3, rec.p2Atom1, rec.p2Atom2, rec.p2Atom3};
        } else {
            for (std::size_t k = 0; k < K; ++k) atoms[k] = rec[k];
        }
    }

    void writeBonds() {
        const Model<Real>& m = model;
        const int n = std::max(m.nBonds, 0);
        OutText lengths(static_cast<std::size_t>(n) * 13), vectors(static_cast<std::size_t>(n) * 35),
            rows(static_cast<std::size_t>(n) * 76);
        for (int i = 0; i < n; ++i) {
            const TBond& b = m.Bonds[i];
            if (const auto atom = missingAtom(b)) {
                SRow<2> row;
                row.atoms = {b.atom1, b.atom2};
                reportMissing(CoordKind::Bond, i + 1, *atom);
                lengths.real(0.0);
                for (int k = 0; k < 3; ++k) vectors.real(0.0);
                appendRow(rows, CoordKind::Bond, i + 1, row.atoms, row.s, true);
            } else {
                const auto row = BondRow(m.Coords, b);
                lengths.real(DistanceBetween(m.Coords, b.atom1 - 1, b.atom2 - 1));
                for (double x : row.s[1]) vectors.real(x);
                appendRow(rows, CoordKind::Bond, i + 1, row.atoms, row.s, zeroed(CoordKind::Bond, i + 1, row));
            }
            lengths.crlf();
            vectors.crlf();
        }
        emit(BondLengthsFile, lengths);
        emit(BondVectorsFile, vectors);
        emit(BqStructuresFile, rows);
    }
};

}  // namespace

void CheckAtomCount(int nAtoms) {
    if (nAtoms > MaxStoredAtoms)
        throw Error("The model has " + std::to_string(nAtoms) + " atoms; a model folder holds at most " +
                    std::to_string(MaxStoredAtoms) + ", as atom numbers have four columns");
}

template <typename Real>
WriteResult WriteModelFolder(const std::string& folder, Model<Real>& model, const WriteOptions& options) {
    // Every file is made in memory before any is written, and all are written before any
    // replaces its old file: a save that fails leaves the folder as it was.
    WriteResult result;
    const auto files = FormatModelFolder(model, options, &result);
    FileSet set(WriteFailure::IoCode);
    for (const auto& [name, content] : files) set.write(folder + name, content);
    if (options.nameInToCalculateIni)
        set.write(ToCalculateIniPath, ToCalculateIniText(folder), WriteFailure::CannotCreate);
    set.commit();
    return result;
}

template <typename Real>
std::vector<std::pair<std::string, std::string>> FormatModelFolder(Model<Real>& model, const WriteOptions& options,
                                                                   WriteResult* result) {
    CheckAtomCount(model.nAtoms);
    model.nCoords = model.nBonds + model.nAlpha + model.nGamma + model.nRo + model.nHi;
    std::vector<std::pair<std::string, std::string>> files;
    WriteResult local;
    const Sink sink = [&](const char* name, std::string& content) {
        files.emplace_back(name, std::move(content));
        content.clear();
    };
    FolderWriter<Real>(model, options, result ? *result : local, sink).run();
    return files;
}

// ---- Current model ---------------------------------------------------------------------

std::string ModelFolderOf(const std::string& chosenFileName) {
    const auto slash = chosenFileName.rfind('\\');
    if (slash == std::string::npos) return {};
    return chosenFileName.substr(0, slash + 1);
}

std::string ToCalculateIniText(const std::string& line) { return line + "\r\n"; }

void WriteToCalculateIni(const std::string& line) {
    ReplaceFile(ToCalculateIniPath, ToCalculateIniText(line), WriteFailure::CannotCreate);
}

void SetModelFolder(const std::string& chosenFileName, std::string& modelFolder) {
    modelFolder = ModelFolderOf(chosenFileName);
    WriteToCalculateIni(modelFolder);
}

#define MODELFOLDER_INSTANTIATE(Real) \
    template void ReadModelFolder<Real>(const std::string&, Model<Real>&, const ReadOptions&); \
    template WriteResult WriteModelFolder<Real>(const std::string&, Model<Real>&, const WriteOptions&); \
    template std::vector<std::pair<std::string, std::string>> FormatModelFolder<Real>( \
        Model<Real>&, const WriteOptions&, WriteResult*);
MODELFOLDER_INSTANTIATE(float)
MODELFOLDER_INSTANTIATE(double)
#undef MODELFOLDER_INSTANTIATE

}  // namespace modelfolder
