#pragma once
// Orbanex main program: the run from "ToCalculate.ini" to "Cmatrix.txt", the two file channels,
// the opening of model files and the fatal stop.
#include <fstream>
#include <string>
#include <string_view>

#include "symmetry/Freeform.h"
#include "symmetry/GenInf.h"

namespace orbanex {

// Thrown by FatalError and the other stops; the program's entry catches it, prints
// "Stop - Program terminated." and ends.
struct ProgramStop {};

// A sequential text file, opened by name relative to the current directory (the name is matched
// case-insensitively against the files there). Reading sees the file as it was when opened.
// Writing replaces the file's content from its beginning: the records go to a temporary file
// beside it, which replaces the file when the channel is closed, so a failed write leaves the old
// content in place. A read-only file cannot be written.
class Channel {
public:
    // status: "Old" (the file must exist) or "Unknown" (opened, created when missing); only its
    // first seven characters count, trailing blanks ignored. Returns false on failure.
    bool open(std::string_view fileName, std::string_view status);
    // Closes the channel; false when something written could not be stored.
    bool close();
    // Closes the channel and drops what was written since the opening.
    void discard();
    bool isOpen() const { return open_; }

    FreeformReader& reader() { return reader_; }

    // A formatted record: the text as it stands, then CR LF. Returns false when the write fails.
    bool writeLine(std::string_view text);
    // A free-form record (FreeformRecord), already ended by CR LF.
    bool writeRecord(const std::string& record);
    template <class... Items>
    bool write(const Items&... items) { return writeRecord(FreeformRecord(items...)); }

    // Everything written since the opening.
    const std::string& written() const { return written_; }
    const std::string& fileName() const { return path_; }

private:
    bool writeText(std::string_view text);
    std::string temporaryName() const { return path_ + ".new"; }
    std::ofstream out_;
    bool open_ = false;
    bool writing_ = false;
    bool writeOk_ = true;
    std::string path_;
    FreeformReader reader_;
    std::string written_;
};

// Channel 1, the model files; channel 2, "Errors.txt".
Channel& mainChannel();
Channel& errorChannel();

// name padded with blanks (or cut) to a field of `length` characters.
std::string PadField(std::string_view name, int length);

// Opens a model file on the main channel. `name` is a text field: its trailing blanks are not part
// of the file name but are part of the message "Error opening file " + name of a failure, which
// goes to FatalError. Returns only on success.
void OpenModelFile(const std::string& name, const std::string& status);

// Writes message as one free-form record into a fresh "Errors.txt" (messages already written on
// the error channel stay in front of it), shows the file in the text editor, waits, and stops.
[[noreturn]] void FatalError(const std::string& message);

// Shows "Errors.txt" in the text editor, waits for it, and stops.
[[noreturn]] void ShowErrorsAndStop();

// The program: returns the process exit status (0 after a successful analysis).
int SymmetryMain();

// The same run with another analysis in place of AnalyseSymmetry (tests).
using AnalysisRoutine = void (*)(Array<int>& modelInfo, Array<float>& atomCoords, Array<float>& massFactors,
                                 Array<float>& svec, Array<int>& blockSizes, Array<int>& rowCounts,
                                 Array<int>& rowColumns, Array<float>& rowCoeffs, Array<float>& axes,
                                 Array<Label4>& groupNames, Array<Label4>& blockLabels, int& errorCode);
int SymmetryMain(AnalysisRoutine analyse);

}  // namespace orbanex
