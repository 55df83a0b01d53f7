#include "symmetry/Tarnix.h"

#include <algorithm>
#include <cerrno>
#include <cctype>
#include <filesystem>
#include <iostream>
#include <new>
#include <stdexcept>

#include "platform/FileOps.h"
#include "platform/ReadFile.h"
#include "platform/ReplaceFile.h"
#include "platform/RunAndWait.h"
#include "platform/WinPath.h"
#include "symmetry/GenInf.h"
#include "symmetry/ModelValues.h"
#include "symmetry/Params.h"
#include "symmetry/Symmol.h"

namespace fs = std::filesystem;

namespace orbanex {
namespace {

constexpr int kNameField = 140;
const char* const kErrorsFile = "Errors.txt";
const char* const kConfigFile = "C:\\Corvathen\\Config\\ToCalculate.ini";
// Fusolet names an opened fragment by its folder less this library path.
const char* const kMoleculeLibrary = "C:\\Morvalentix\\Molecules\\";
// A failed store of the C-matrix ends the program with the run-time's report, not in "Errors.txt".
const char* const kCmatrixWriteError = "error writing file Cmatrix.txt";

std::string lower(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

std::string trimRight(std::string_view s) {
    std::size_t end = s.size();
    while (end > 0 && (s[end - 1] == ' ' || s[end - 1] == '\t')) --end;
    return std::string(s.substr(0, end));
}

std::string trim(std::string_view s) {
    std::size_t begin = 0;
    while (begin < s.size() && (s[begin] == ' ' || s[begin] == '\t')) ++begin;
    return trimRight(s.substr(begin));
}

}  // namespace

bool Channel::open(std::string_view fileName, std::string_view status) {
    if (open_) close();
    std::string name = trimRight(fileName);
    std::string kind = lower(trimRight(status.substr(0, std::min<std::size_t>(status.size(), 7))));
    if (name.empty() || (kind != "old" && kind != "unknown")) return false;
    path_ = platform::toHostPath(name).string();  // matched ignoring case, as on Windows
    std::string text;
    const int error = platform::readRegularFile(path_, text);
    // A missing file is created at the close, which needs its folder.
    const fs::path folder = fs::path(path_).parent_path();
    std::error_code ec;
    const bool creatable = kind == "unknown" && error == ENOENT &&
                           fs::is_directory(folder.empty() ? "." : folder, ec);
    if (error != 0 && !creatable) return false;
    reader_ = FreeformReader(std::move(text));
    written_.clear();
    writing_ = error == ENOENT;
    withFile_ = true;
    name_ = name;
    open_ = true;
    return true;
}

void Channel::openWithoutFile() {
    if (open_) close();
    reader_ = FreeformReader();
    written_.clear();
    writing_ = false;
    withFile_ = false;
    open_ = true;
}

bool Channel::close() {
    const bool store = open_ && writing_;
    open_ = false;
    writing_ = false;
    if (!store) return true;
    if (!withFile_) return false;
    if (!deferred_) return platform::replaceFile(path_, written_) == 0;
    if (deferred_->write(path_, written_) != 0) return false;
    deferredNames_.push_back(name_);
    return true;
}

void Channel::deferStores() {
    deferred_ = std::make_unique<platform::FileReplacement>();
    deferredNames_.clear();
}

int Channel::commitStores(std::string& failedFile, std::vector<std::string>& notPutBack) {
    if (!deferred_) return 0;
    const int error = deferred_->commit();
    if (error != 0 && !deferredNames_.empty()) {
        const std::size_t failed = deferred_->failed();
        failedFile = deferredNames_[failed < deferredNames_.size() ? failed : 0];
    }
    // Each file with its kept copy on a line of its own, so that a record of "Errors.txt" never
    // splits a name.
    for (const auto& n : deferred_->notPutBack()) {
        if (notPutBack.empty()) notPutBack.emplace_back(platform::kNotPutBack);
        const std::string& name = deferredNames_[n.place];
        if (n.keptAt.empty()) {
            notPutBack.push_back(name + " " + std::string(platform::kNewNotRemoved));
            continue;
        }
        notPutBack.push_back(name + " " + std::string(platform::kOldContentsKeptIn));
        notPutBack.push_back(n.keptAt.filename().string());
    }
    discardStores();
    return error;
}

void Channel::discardStores() {
    deferred_.reset();
    deferredNames_.clear();
}

void Channel::discard() {
    open_ = false;
    writing_ = false;
}

bool Channel::writeText(std::string_view text) {
    if (!open_) return false;
    writing_ = true;
    written_ += text;
    return true;
}

bool Channel::writeLine(std::string_view text) {
    std::string line(text);
    line += "\r\n";
    return writeText(line);
}

bool Channel::writeRecord(const std::string& record) { return writeText(record); }

Channel& mainChannel() {
    static Channel channel;
    return channel;
}

Channel& errorChannel() {
    static Channel channel;
    return channel;
}

std::string PadField(std::string_view name, int length) {
    std::string field(name.substr(0, std::min<std::size_t>(name.size(), static_cast<std::size_t>(length))));
    field.resize(static_cast<std::size_t>(length), ' ');
    return field;
}

void OpenModelFile(const std::string& name, const std::string& status) {
    if (!mainChannel().open(name, status)) FatalError("Error opening file " + name);
}

void ShowErrorsAndStop() {
    mainChannel().discardStores();  // a stop replaces no model file
    platform::showTextFileAndWait(kErrorsFile);
    throw ProgramStop{};
}

namespace {

// Writes the records into a fresh "Errors.txt" (messages already written on the error channel stay
// in front of them), shows the file in the text editor, waits, and stops.
[[noreturn]] void fatalRecords(const std::string& records) {
    std::string earlier;
    if (errorChannel().isOpen()) {
        earlier = errorChannel().written();
        errorChannel().discard();
    }
    mainChannel().discard();
    platform::deleteFile(platform::toHostPath(kErrorsFile));
    Channel& errors = errorChannel();
    if (!errors.open(kErrorsFile, "Unknown") || !errors.writeRecord(earlier + records) || !errors.close())
        std::cerr << earlier << records;
    ShowErrorsAndStop();
}

}  // namespace

void FatalError(const std::string& message) { fatalRecords(FreeformRecord(message)); }

namespace {

void readModelCounts(Array<int>& modelInfo) {
    OpenModelFile(PadField("InfTable.txt", kNameField), "Old");
    int counts[7] = {};
    bool ok = mainChannel().reader().read(std::span<int>(counts));
    mainChannel().close();
    // Negative counts, or counts that do not add up, would make every later step run off its arrays.
    if (ok) {
        long long sum = 0;
        for (int i = 0; i < 7; ++i) ok = ok && counts[i] >= 0;
        for (int i = 1; i < 6; ++i) sum += counts[i];
        ok = ok && sum == counts[6];
    }
    if (!ok) FatalError("Error reading file InfTable.txt");
    const int elements[7] = {kInfoAtoms, kInfoBonds, kInfoAlpha, kInfoGamma, kInfoRo, kInfoHi, kInfoCoords};
    for (int i = 0; i < 7; ++i) modelInfo(elements[i]) = counts[i];
}

// Opens "AtomMasses.txt" before the arrays are allocated: a count that the file cannot hold (one
// character per mass at least) would fail the read anyway, and must not allocate first.
void openMasses(int nAtoms) {
    OpenModelFile(PadField("AtomMasses.txt", kNameField), "Old");
    if (static_cast<std::size_t>(nAtoms) > mainChannel().reader().size())
        FatalError("Error reading file AtomMasses.txt");
}

void readMasses(int nAtoms, Array<float>& massFactors) {
    FreeformReader& reader = mainChannel().reader();
    for (int i = 1; i <= nAtoms; ++i) {
        if (!reader.read(massFactors(i))) FatalError("Error reading file AtomMasses.txt");
        CheckMass(massFactors(i), reader.lastValueLine(), i);
        massFactors(i) = 1.088f / massFactors(i);
    }
    mainChannel().close();
}

void readCoordinates(int nAtoms, Array<float>& atomCoords) {
    OpenModelFile(PadField("AtomCoords.txt", kNameField), "Old");
    FreeformReader& reader = mainChannel().reader();
    for (int i = 1; i <= nAtoms; ++i) {
        if (!reader.read(atomCoords(i, 1), atomCoords(i, 2), atomCoords(i, 3)))
            FatalError("Error reading file AtomCoords.txt");
        for (int k = 1; k <= 3; ++k) CheckCoordinate(atomCoords(i, k), reader.lastValueLine(), i);
    }
    mainChannel().close();
}

// The folder named in "ToCalculate.ini": its first line, surrounding blanks trimmed.
std::string readModelFolder() {
    Channel& config = mainChannel();
    if (!config.open(platform::toHostPath(kConfigFile).string(), "Old"))
        FatalError("Error opening file ToCalculate.ini");
    std::string line(config.reader().currentLine());
    config.close();
    if (line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    line = trim(line);
    if (line.size() >= 2 && (line.front() == '"' || line.front() == '\'') && line.back() == line.front())
        line = trim(line.substr(1, line.size() - 2));
    if (line.empty()) FatalError("Error reading file ToCalculate.ini");
    return line;
}

// A folder line that is not a full path (no drive, not rooted) is a short name within the molecule
// library, as Fusolet writes it after a fragment open.
std::string modelFolderPath(const std::string& line) {
    const bool hasDrive = line.size() >= 2 && std::isalpha(static_cast<unsigned char>(line[0])) && line[1] == ':';
    const bool rooted = line.front() == '\\' || line.front() == '/';
    return hasDrive || rooted ? line : kMoleculeLibrary + line;
}

// The folder goes on a line of its own, so that the free-form record does not cut a long path.
[[noreturn]] void folderChangeFailed(const std::string& folder) {
    fatalRecords(FreeformRecord("Error changing to processed model directory:") + " " + folder + "\r\n");
}

void writeCmatrix(const Array<int>& modelInfo, const Array<int>& blockSizes, const Array<int>& rowCounts,
                  const Array<int>& rowColumns, const Array<float>& rowCoeffs) {
    int nBlocks = modelInfo(kInfoBlocks);
    int nRows = modelInfo(kInfoRows);
    int elementCount = 0;
    for (int r = 1; r <= nRows; ++r) elementCount += rowCounts(r);

    OpenModelFile(PadField("Cmatrix.txt", kNameField), "Unknown");
    Channel& out = mainChannel();
    bool ok = out.write(nBlocks, nRows, elementCount);
    // The block sizes are one record even without blocks: then a line of one blank.
    FreeformWriter sizes;
    for (int b = 1; b <= nBlocks; ++b) sizes.integer(blockSizes(b));
    ok = ok && out.writeRecord(sizes.str());
    int row = 0, element = 0;
    for (int b = 1; b <= nBlocks; ++b) {
        for (int k = 1; k <= blockSizes(b); ++k) {
            ++row;
            ok = ok && out.write(rowCounts(row));
            for (int n = 1; n <= rowCounts(row); ++n) {
                ++element;
                ok = ok && out.write(rowColumns(element), rowCoeffs(element));
            }
        }
    }
    if (!out.close() || !ok) throw std::runtime_error(kCmatrixWriteError);
}

void run(AnalysisRoutine analyse) {
    int errorCode = 0;
    Array<int> modelInfo(kModelInfoSize);

    const std::string folder = modelFolderPath(readModelFolder());
    if (!platform::changeDirectory(platform::toHostPath(folder))) folderChangeFailed(folder);

    readModelCounts(modelInfo);
    int nAtoms = modelInfo(kInfoAtoms);
    int nCoords = modelInfo(kInfoCoords);
    SetSizeValues(nAtoms, nCoords);

    openMasses(nAtoms);
    CheckAtomCount(nAtoms);
    Array<float> massFactors(nAtoms);
    Array<float> atomCoords(nAtoms, 3);
    readMasses(nAtoms, massFactors);
    readCoordinates(nAtoms, atomCoords);

    // The arrays of the internal coordinates are sized by counts their files can hold.
    CheckStructureCounts(modelInfo);
    // Sized for the model; the C-matrix element lists grow with the block step.
    Array<float> svec(nCoords, 3);
    Array<int> blockSizes(std::max(nCoords, 3));
    Array<int> rowCounts(nCoords);
    Array<int> rowColumns(nCoords);
    Array<float> rowCoeffs(nCoords);
    Array<Label4> blockLabels(nCoords, 3);
    blockLabels.fill(ToLabel4(""));
    Array<float> axes(3, 3);
    Array<Label4> groupNames(4);
    groupNames.fill(ToLabel4(""));

    // "Symmetry.txt", "InfTable.txt" and "Cmatrix.txt" replace their old contents together at the
    // end, or not at all.
    mainChannel().deferStores();
    // Messages that cannot be stored ("Errors.txt" a folder, a full disk) go to the console.
    if (!errorChannel().open(kErrorsFile, "Unknown")) errorChannel().openWithoutFile();
    analyse(modelInfo, atomCoords, massFactors, svec, blockSizes, rowCounts, rowColumns, rowCoeffs, axes,
            groupNames, blockLabels, errorCode);
    if (!errorChannel().close() && errorCode != 0) std::cerr << errorChannel().written();

    if (errorCode != 0) ShowErrorsAndStop();

    platform::deleteFile(platform::toHostPath(kErrorsFile));
    massFactors.deallocate();
    svec.deallocate();
    blockLabels.deallocate();

    OpenModelFile(PadField("InfTable.txt", kNameField), "Old");
    const int elements[8] = {kInfoAtoms, kInfoBonds, kInfoAlpha,  kInfoGamma,
                             kInfoRo,    kInfoHi,    kInfoCoords, kInfoBlocks};
    FreeformWriter counts;
    for (int e : elements) counts.integer(modelInfo(e));
    bool written = mainChannel().writeRecord(counts.str());
    if (!mainChannel().close() || !written) FatalError("Error writing file InfTable.txt");

    writeCmatrix(modelInfo, blockSizes, rowCounts, rowColumns, rowCoeffs);

    std::string failed;
    std::vector<std::string> notPutBack;
    if (mainChannel().commitStores(failed, notPutBack) != 0) {
        if (failed == "Cmatrix.txt") {
            std::string report = kCmatrixWriteError;
            for (const std::string& line : notPutBack) report += "\n" + line;
            throw std::runtime_error(report);
        }
        std::string records = FreeformRecord("Error writing file " + failed);
        for (const std::string& line : notPutBack) records += FreeformRecord(line);
        fatalRecords(records);
    }
}

}  // namespace

int SymmetryMain() { return SymmetryMain(AnalyseSymmetry); }

int SymmetryMain(AnalysisRoutine analyse) {
    mainChannel().discard();
    errorChannel().discard();
    int status = 0;
    try {
        run(analyse);
    } catch (const ProgramStop&) {
        std::cout << "Stop - Program terminated." << std::endl;
        status = 1;
    } catch (const std::bad_alloc&) {
        std::cerr << "Orbanex: not enough memory for the model's arrays" << std::endl;
        status = 2;
    } catch (const std::exception& e) {
        std::cerr << "Orbanex: run-time error: " << e.what() << std::endl;
        status = 2;
    }
    // A stop leaves no half-written model file behind; the messages of the analysis stay.
    mainChannel().discard();
    mainChannel().discardStores();
    if (!errorChannel().close()) std::cerr << errorChannel().written();
    return status;
}

}  // namespace orbanex
