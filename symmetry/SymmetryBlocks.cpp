#include "symmetry/SymmetryBlocks.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <numeric>
#include <utility>
#include <vector>

#include "symmetry/GeneratorTable.h"
#include "symmetry/Params.h"
#include "symmetry/SpeciesNames.h"

namespace orbanex {

namespace {

constexpr float kVanishing = 0.0001f;
constexpr float kSmallestEntry = 0.01f;

int lastUnsupportedOrbit = 0;

const Label4 kBlank = ToLabel4("    ");
const Label4 kLabelA = ToLabel4("   a");
const Label4 kLabelE = ToLabel4("   e");
const Label4 kLabelF = ToLabel4("   f");
const Label4 kDropped = ToLabel4("okok");
const Label4 kSim = ToLabel4(" sim");
const Label4 kAsim = ToLabel4("asim");
const Label4 kFz = ToLabel4("  fz");
const Label4 kFx = ToLabel4("  fx");
const Label4 kFy = ToLabel4("  fy");

int Sign(int v) { return v < 0 ? -1 : 1; }

// Grows a matrix to at least rows x cols, keeping every element in its place.
template <class T>
void EnsureShape(Array<T>& a, int rows, int cols, const T& fillValue) {
    if (a.allocated() && rows <= a.extent(1) && cols <= a.extent(2)) return;
    const int oldRows = a.allocated() ? a.extent(1) : 0;
    const int oldCols = a.allocated() ? a.extent(2) : 0;
    Array<T> grown(std::max(rows, 2 * oldRows), std::max(cols, 2 * oldCols));
    grown.fill(fillValue);
    for (int j = 1; j <= oldCols; ++j)
        for (int i = 1; i <= oldRows; ++i) grown(i, j) = a(i, j);
    a = std::move(grown);
}

struct Block {
    Label4 labels[3];
    int size = 0;
};

struct EmittedRow {
    int block = 0;
    int count = 0;
    std::size_t first = 0;  // index of its first element in the element store
};

// The work data of one call.
class BlockBuilder {
public:
    BlockBuilder(const Array<int>& table, int kind, int generators, int coords)
        : table_(table), kind_(kind), nGen_(generators), nCoords_(coords),
          used_(static_cast<std::size_t>(coords) + 1, false) {}

    int run();

    std::vector<Block> blocks;
    std::vector<EmittedRow> rows;
    std::vector<int> columns;
    std::vector<float> coeffs;

private:
    int image(int coordinate, int generator) const { return table_(std::abs(coordinate), generator); }
    float& cm(int r, int j) { return cm_(r, j); }
    Label4& label(int r, int c) { return labels_(r, c); }
    void ensure(int rowCount, int columnCount) {
        EnsureShape(cm_, rowCount, columnCount, 0.0f);
        EnsureShape(labels_, rowCount, 3, kBlank);
        if (static_cast<int>(state_.size()) <= rowCount) state_.resize(static_cast<std::size_t>(rowCount) + 1, 0);
    }
    int buildOrbit(int seed);
    void normaliseSigns();
    void mergeRepeated();
    // One refining generator's pass over the rows: the orbit with its images under the
    // generator, and the two working rows.
    struct RefiningPass {
        int generator = 0;
        int n = 0;                    // orbit size before the pass
        bool closed = false;          // the images fall back onto the orbit
        int width = 0;                // orbit size after the pass
        int labelColumn = 0;          // where the pass writes " sim" or "asim"
        std::vector<int> firstImage;  // where each coordinate of the orbit appears first among the images
        std::vector<float> saved, half;
    };
    int refine();
    RefiningPass beginPass(int generator, int labelColumn);
    int refineRow(RefiningPass& pass, int k);
    bool keepsHalf(RefiningPass& pass, int k);
    bool orthogonaliseAgainstKept(std::vector<float>& half, int k, int n);
    int storeRow(const RefiningPass& pass, const Label4 (&rowLabels)[3], int h);
    void endPass(const RefiningPass& pass);
    int emit();
    int fComponents();
    void mapOrbitByGenerator1();

    const Array<int>& table_;
    int kind_, nGen_, nCoords_;
    int groupOrder_ = 0;
    std::vector<bool> used_;
    std::vector<int> orbit_{0};  // from 1
    int size_ = 0;               // orbit size
    int rowCount_ = 0;
    Array<float> cm_;
    Array<Label4> labels_;
    std::vector<int> state_;  // 0 free, 1 pending, 2 kept
};

int BlockBuilder::run() {
    if (kind_ == 2) groupOrder_ = OrbitGeneratorOrder(table_, nCoords_);
    ensure(4, 4);
    int seed = 1;
    for (;;) {
        while (seed <= nCoords_ && used_[seed]) ++seed;
        if (seed > nCoords_) return 0;
        if (int code = buildOrbit(seed)) return code;
        mergeRepeated();
        if (int code = refine()) return code;
        if (int code = emit()) return code;
        if (kind_ == 3)
            if (int code = fComponents()) return code;
    }
}

int BlockBuilder::buildOrbit(int seed) {
    orbit_.assign(2, 0);
    orbit_[1] = seed;
    size_ = 1;
    ensure(2, 2);
    cm(1, 1) = 1.0f;
    for (int c = 1; c <= 3; ++c) label(1, c) = kBlank;

    const int orbitGenerators = std::min(std::max(kind_ - 1, 0), nGen_);
    bool complete = true;
    for (int pos = 1; pos <= size_ && complete; ++pos) {
        const int member = orbit_[pos];
        for (int j = 1; j <= orbitGenerators; ++j) {
            const int t = image(member, j);
            if (t == kNoSingleImage) {
                // Every member up to here stands alone.
                size_ = pos;
                orbit_.resize(static_cast<std::size_t>(size_) + 1);
                complete = false;
                break;
            }
            const int img = t * Sign(member);
            bool present = false;
            for (int p = 1; p <= size_ && !present; ++p) present = orbit_[p] == img;
            if (!present) {
                orbit_.push_back(img);
                ++size_;
            }
        }
    }

    ensure(size_ + 1, 2 * size_ + 2);
    if (!complete) {
        for (int r = 1; r <= size_; ++r) {
            for (int j = 1; j <= size_; ++j) cm(r, j) = r == j ? 1.0f : 0.0f;
            label(r, 1) = kLabelE;
            label(r, 2) = kBlank;
            label(r, 3) = kBlank;
        }
    } else if (kind_ >= 2) {
        if (!SpeciesNames(size_, kind_, cm_, labels_, groupOrder_)) {
            lastUnsupportedOrbit = size_;
            return kBlocksNoCharacterTable;
        }
    }
    normaliseSigns();
    return 0;
}

void BlockBuilder::normaliseSigns() {
    for (int j = 1; j <= size_; ++j) {
        if (orbit_[j] >= 0) continue;
        for (int r = 1; r <= size_; ++r) cm(r, j) = -cm(r, j);
        orbit_[j] = -orbit_[j];
    }
}

void BlockBuilder::mergeRepeated() {
    rowCount_ = size_;
    for (int i = 1; i <= size_; ++i) {
        int p = i + 1;
        while (p <= size_) {
            if (std::abs(orbit_[p]) != std::abs(orbit_[i])) {
                ++p;
                continue;
            }
            for (int r = 1; r <= rowCount_; ++r) cm(r, i) += cm(r, p);
            for (int q = p; q < size_; ++q) {
                orbit_[q] = orbit_[q + 1];
                for (int r = 1; r <= rowCount_; ++r) cm(r, q) = cm(r, q + 1);
            }
            orbit_.pop_back();
            --size_;
        }
    }
    // Rows that vanished are dropped, with or without a refinement to follow.
    for (int r = 1; r <= rowCount_; ++r) {
        float sum = 0.0f;
        for (int j = 1; j <= size_; ++j) sum += std::fabs(cm(r, j));
        if (sum < kVanishing) label(r, 1) = kDropped;
    }
}

// Each refining generator splits every row into its symmetric and antisymmetric half over the
// orbit and the orbit's images; the halves that survive become the rows of the next pass.
int BlockBuilder::refine() {
    const int firstRefining = kind_ == 1 ? 1 : 2;
    const int lastRefining = kind_ == 3 ? nGen_ : std::min(nGen_, 3);
    int labelColumn = kind_ == 1 ? 1 : 2;
    for (int g = firstRefining; g <= lastRefining && labelColumn <= 3; ++g) {
        RefiningPass pass = beginPass(g, labelColumn);
        for (int k = 1; k <= rowCount_; ++k)
            if (int code = refineRow(pass, k)) return code;
        endPass(pass);
        labelColumn = (kind_ == 3 && g == 3) ? 2 : labelColumn + 1;
    }
    return 0;
}

BlockBuilder::RefiningPass BlockBuilder::beginPass(int generator, int labelColumn) {
    RefiningPass pass;
    pass.generator = generator;
    pass.labelColumn = labelColumn;
    const int n = pass.n = size_;
    orbit_.resize(static_cast<std::size_t>(2 * n) + 1);
    for (int i = 1; i <= n; ++i) orbit_[n + i] = image(orbit_[i], generator);
    for (int p = 1; p <= n && !pass.closed; ++p) pass.closed = std::abs(orbit_[n + 1]) == orbit_[p];
    pass.width = pass.closed ? n : 2 * n;
    ensure(rowCount_ + 1, 2 * n);
    std::fill(state_.begin(), state_.end(), 0);
    for (int r = 1; r <= rowCount_; ++r) state_[r] = 1;
    pass.firstImage.assign(static_cast<std::size_t>(n) + 1, 0);
    if (pass.closed)
        for (int i = 1; i <= n; ++i)
            for (int p = 1; p <= n; ++p)
                if (std::abs(orbit_[n + p]) == orbit_[i]) {
                    pass.firstImage[i] = n + p;
                    break;
                }
    pass.saved.assign(static_cast<std::size_t>(2 * n) + 1, 0.0f);
    pass.half.assign(static_cast<std::size_t>(2 * n) + 1, 0.0f);
    return pass;
}

// Row k gives way to its halves (only the first under kind 3's second generator), each
// stored when it survives; a dropped row goes, and an "a" row of kind 3 stays as it is.
int BlockBuilder::refineRow(RefiningPass& pass, int k) {
    const int n = pass.n;
    if (label(k, 1) == kDropped) {
        state_[k] = 0;
        return 0;
    }
    if (kind_ == 3 && pass.generator <= 3 && label(k, 1) == kLabelA) {
        state_[k] = 2;
        for (int i = n + 1; i <= pass.width; ++i) cm(k, i) = 0.0f;
        return 0;
    }
    for (int i = 1; i <= n; ++i) pass.saved[i] = cm(k, i);
    const Label4 rowLabels[3] = {label(k, 1), label(k, 2), label(k, 3)};
    const int halves = (kind_ == 3 && pass.generator == 2) ? 1 : 2;
    for (int h = 1; h <= halves; ++h) {
        const float factor = h == 1 ? 1.0f : -1.0f;
        for (int i = 1; i <= n; ++i) {
            pass.half[i] = pass.saved[i];
            pass.half[n + i] = pass.saved[i] * static_cast<float>(Sign(orbit_[n + i])) * factor;
        }
        if (keepsHalf(pass, k))
            if (int code = storeRow(pass, rowLabels, h)) return code;
        if (h == 1) state_[k] = 0;
    }
    return 0;
}

// In a closed orbit the images fold back onto the orbit; the half survives when something is
// left of it, and (but for kind 3's second generator) once made orthogonal to the rows kept.
bool BlockBuilder::keepsHalf(RefiningPass& pass, int k) {
    if (!pass.closed) return true;
    const int n = pass.n;
    std::vector<float>& half = pass.half;
    for (int i = 1; i <= n; ++i)
        if (pass.firstImage[i] > 0) half[i] += half[pass.firstImage[i]];
    float sum = 0.0f;
    for (int i = 1; i <= n; ++i) sum += std::fabs(half[i]);
    if (!(sum > kVanishing)) return false;
    if (kind_ == 3 && pass.generator == 2) return true;
    return orthogonaliseAgainstKept(half, k, n);
}

// Takes from `half` its part along each kept row but k; false as soon as nothing is left.
bool BlockBuilder::orthogonaliseAgainstKept(std::vector<float>& half, int k, int n) {
    for (int r = 1; r < static_cast<int>(state_.size()); ++r) {
        if (state_[r] != 2 || r == k) continue;
        float overlap = 0.0f, norm2 = 0.0f;
        for (int i = 1; i <= n; ++i) {
            overlap += cm(r, i) * half[i];
            norm2 += cm(r, i) * cm(r, i);
        }
        if (std::fabs(overlap) <= kVanishing) continue;
        const float q = overlap / norm2;
        float sum = 0.0f;
        for (int i = 1; i <= n; ++i) {
            half[i] -= cm(r, i) * q;
            sum += std::fabs(half[i]);
        }
        if (!(sum > kVanishing)) return false;
    }
    return true;
}

// The half becomes a kept row in the first free place, labelled by the half it is: " sim" or
// "asim" in the pass's column, or for an "f" row under kind 3's third generator "e" and "fz".
int BlockBuilder::storeRow(const RefiningPass& pass, const Label4 (&rowLabels)[3], int h) {
    int f = 1;
    while (f < static_cast<int>(state_.size()) && state_[f] != 0) ++f;
    if (f > nCoords_ + 1) return kBlocksSizeExceeded;
    ensure(f, 2 * pass.n);
    state_[f] = 2;
    for (int i = 1; i <= pass.width; ++i) cm(f, i) = pass.half[i];
    if (kind_ == 3 && pass.generator == 3 && rowLabels[0] == kLabelF) {
        label(f, 1) = h == 1 ? kLabelE : kFz;
        label(f, 2) = kBlank;
        label(f, 3) = kBlank;
    } else {
        for (int c = 1; c <= 3; ++c) label(f, c) = c < pass.labelColumn ? rowLabels[c - 1] : kBlank;
        label(f, pass.labelColumn) = h == 1 ? kSim : kAsim;
    }
    return 0;
}

// The orbit takes its new width with unsigned coordinates; the kept rows move up, in order.
void BlockBuilder::endPass(const RefiningPass& pass) {
    size_ = pass.width;
    orbit_.resize(static_cast<std::size_t>(size_) + 1);
    int kept = 0;
    for (int r = 1; r < static_cast<int>(state_.size()); ++r) {
        if (state_[r] != 2) continue;
        ++kept;
        if (kept != r) {
            for (int i = 1; i <= size_; ++i) cm(kept, i) = cm(r, i);
            for (int c = 1; c <= 3; ++c) label(kept, c) = label(r, c);
        }
    }
    rowCount_ = kept;
    for (int i = 1; i <= size_; ++i) orbit_[i] = std::abs(orbit_[i]);
}

int BlockBuilder::emit() {
    std::vector<int> positions;
    for (int r = 1; r <= rowCount_; ++r) {
        if (label(r, 1) == kDropped) continue;
        positions.clear();
        for (int i = 1; i <= size_; ++i)
            if (std::fabs(cm(r, i)) >= kSmallestEntry) positions.push_back(i);
        if (positions.empty()) continue;
        // Selection sort by coordinate; of equal minima the later one goes first.
        for (std::size_t a = 0; a < positions.size(); ++a) {
            std::size_t best = a;
            for (std::size_t b = a + 1; b < positions.size(); ++b)
                if (orbit_[positions[b]] <= orbit_[positions[best]]) best = b;
            std::swap(positions[a], positions[best]);
        }

        if (static_cast<int>(rows.size()) >= nCoords_) return kBlocksSizeExceeded;
        int b = 0;
        for (std::size_t q = 0; q < blocks.size() && b == 0; ++q)
            if (blocks[q].labels[0] == label(r, 1) && blocks[q].labels[1] == label(r, 2) &&
                blocks[q].labels[2] == label(r, 3))
                b = static_cast<int>(q) + 1;
        if (b == 0) {
            if (static_cast<int>(blocks.size()) >= blockLimit) return kBlocksCountExceeded;
            blocks.push_back(Block{{label(r, 1), label(r, 2), label(r, 3)}, 0});
            b = static_cast<int>(blocks.size());
        }
        if (static_cast<std::int64_t>(columns.size()) + static_cast<std::int64_t>(positions.size()) > elementLimit)
            return kBlocksElementsExceeded;
        if (blocks[b - 1].size >= blockSizeLimit) return kBlocksSizeExceeded;
        rows.push_back(EmittedRow{b, static_cast<int>(positions.size()), columns.size()});
        for (int i : positions) {
            columns.push_back(orbit_[i]);
            coeffs.push_back(cm(r, i));
        }
        ++blocks[b - 1].size;
    }
    for (int i = 1; i <= size_; ++i) used_[orbit_[i]] = true;
    return 0;
}

void BlockBuilder::mapOrbitByGenerator1() {
    for (int i = 1; i <= size_; ++i) {
        const int t = image(orbit_[i], 1);
        if (t < 0)
            for (int r = 1; r <= rowCount_; ++r) cm(r, i) = -cm(r, i);
        orbit_[i] = std::abs(t);
    }
}

int BlockBuilder::fComponents() {
    int count = 0;
    for (int r = 1; r <= rowCount_; ++r) {
        if (label(r, 1) != kFz) continue;
        ++count;
        for (int i = 1; i <= size_; ++i) cm(count, i) = cm(r, i);
        label(count, 1) = kFx;
        label(count, 2) = label(r, 2);
        label(count, 3) = label(r, 3);
    }
    if (count == 0) return 0;
    rowCount_ = count;
    mapOrbitByGenerator1();
    if (int code = emit()) return code;
    for (int r = 1; r <= rowCount_; ++r) label(r, 1) = kFy;
    mapOrbitByGenerator1();
    return emit();
}

}  // namespace

int UnsupportedOrbitSize() { return lastUnsupportedOrbit; }

int OrbitGeneratorOrder(const Array<int>& generatorTable, int nCoords) {
    // Generator 1 carries the signed coordinate (i, s) onto (|t|, s * sign t), t its table entry;
    // a marked entry ends the way. Each state is walked once: a walk that meets its own path has
    // found a cycle, and every state on it has the cycle's length.
    const auto state = [](int coordinate, int sign) { return 2 * (coordinate - 1) + (sign < 0 ? 1 : 0); };
    const auto next = [&](int s) {
        const int t = generatorTable(s / 2 + 1, 1);
        if (t == kNoSingleImage || std::abs(t) > nCoords) return -1;
        return state(std::abs(t), Sign(t) * (s % 2 == 1 ? -1 : 1));
    };
    const std::size_t states = 2 * static_cast<std::size_t>(std::max(nCoords, 0));
    std::vector<int> cycleLength(states, 0);
    std::vector<int> onPath(states, -1);  // position on the current walk, -1 when not on it
    std::vector<bool> walked(states, false);
    std::vector<int> path;
    for (std::size_t start = 0; start < states; ++start) {
        path.clear();
        int s = static_cast<int>(start);
        while (s >= 0 && !walked[s] && onPath[s] < 0) {
            onPath[s] = static_cast<int>(path.size());
            path.push_back(s);
            s = next(s);
        }
        if (s >= 0 && onPath[s] >= 0) {
            const int length = static_cast<int>(path.size()) - onPath[s];
            for (std::size_t k = static_cast<std::size_t>(onPath[s]); k < path.size(); ++k)
                cycleLength[path[k]] = length;
        }
        for (int p : path) walked[p] = true, onPath[p] = -1;
    }

    std::int64_t order = 1;
    for (int i = 1; i <= nCoords; ++i) {
        const int length = cycleLength[state(i, 1)];
        if (length == 0) continue;  // not on a cycle, or the way is marked
        order = std::lcm(order, static_cast<std::int64_t>(length));
        if (order > 1000000) return 1;  // not a group table; label each orbit by its own size
    }
    return static_cast<int>(order);
}

void BuildSymmetryBlocks(Array<int>& blockSizes, const Array<int>& generatorTable, Array<int>& rowCounts,
                         Array<int>& rowColumns, Array<float>& rowCoeffs, Array<Label4>& blockLabels, int& nRows,
                         int& nBlocks, int& errorCode) {
    errorCode = 0;
    const int groupKind = blockSizes(1);
    const int nGenerators = blockSizes(2);
    const int nCoords = blockSizes(3);
    lastUnsupportedOrbit = 0;
    if (nGenerators == 0) {
        errorCode = kBlocksNoGenerators;
        return;
    }

    BlockBuilder builder(generatorTable, groupKind, nGenerators, nCoords);
    const int code = builder.run();
    nBlocks = static_cast<int>(builder.blocks.size());
    nRows = static_cast<int>(builder.rows.size());
    if (code != 0) {
        errorCode = code;
        return;
    }

    // Block after block, rows in emission order, each scaled to unit length.
    std::vector<std::vector<int>> rowsOfBlock(static_cast<std::size_t>(nBlocks) + 1);
    for (int r = 0; r < nRows; ++r) rowsOfBlock[builder.rows[r].block].push_back(r);
    rowColumns.growTo(static_cast<int>(builder.columns.size()));
    rowCoeffs.growTo(static_cast<int>(builder.coeffs.size()));
    int outRow = 0, outElement = 0;
    for (int b = 1; b <= nBlocks; ++b) {
        for (int r : rowsOfBlock[b]) {
            const EmittedRow& row = builder.rows[r];
            rowCounts(++outRow) = row.count;
            float smallest = 1000.0f, squares = 0.0f;
            for (int e = 0; e < row.count; ++e) {
                const float c = builder.coeffs[row.first + e];
                smallest = std::min(smallest, std::fabs(c));
                squares += c * c;
            }
            const float scale = (1.0f / std::sqrt(squares)) / (1.0f / smallest);
            for (int e = 0; e < row.count; ++e) {
                ++outElement;
                rowColumns(outElement) = builder.columns[row.first + e];
                rowCoeffs(outElement) = builder.coeffs[row.first + e] / smallest * scale;
            }
        }
        blockSizes(b) = builder.blocks[b - 1].size;
        for (int c = 1; c <= 3; ++c) blockLabels(b, c) = builder.blocks[b - 1].labels[c - 1];
    }
}

}  // namespace orbanex
