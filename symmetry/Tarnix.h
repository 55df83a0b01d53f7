#pragma once
// Orbanex main program: the run from "ToCalculate.ini" to "Cmatrix.txt", the two file channels,
// the opening of model files and the fatal stop.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ReplaceFile.h"
#include "symmetry/Freeform.h"
#include "symmetry/GenInf.h"

namespace orbanex {

// Thrown by FatalError and the other stops; the program's entry catches it, prints
// "Stop - Program terminated." and ends.
struct ProgramStop {};

// A sequential text file, opened by name relative to the current directory (the name is matched
// case-insensitively against the files there, as on Windows). Only a regular file is opened, and
// reading sees it as it was when opened. What is written is kept until the channel is closed and
// then stored in one write, through platform::replaceFile: the new content replaces the file
// whole, a failure leaves the old content (or no file) in place, and a read-only file cannot be
// written. A file opened with status "Unknown" that did not exist is created at the close.
// Stores can be held back so that several files are replaced together (deferStores).
class Channel {
public:
    // status: "Old" (the file must exist) or "Unknown" (opened, created when missing); only its
    // first seven characters count, trailing blanks ignored. Returns false on failure.
    bool open(std::string_view fileName, std::string_view status);
    // Opens the channel without a file, for messages that must not be lost when their file cannot
    // be opened: what is written is kept, and close() reports that it could not be stored.
    void openWithoutFile();
    // Stores what was written and closes the channel; false when it could not be stored.
    bool close();
    // Closes the channel and drops what was written since the opening.
    void discard();
    bool isOpen() const { return open_; }

    // From here on close() writes each content to a temporary beside its file; commitStores()
    // then replaces all those files together, and discardStores() (or the end of the program)
    // removes the temporaries, leaving the files as they were.
    void deferStores();
    // 0, or the errno of the failure; failedFile then names the file that could not be replaced,
    // and notPutBack holds the lines that tell the files it could not put back as they were
    // (none when every file was put back).
    int commitStores(std::string& failedFile, std::vector<std::string>& notPutBack);
    void discardStores();

    FreeformReader& reader() { return reader_; }

    // A formatted record: the text as it stands, then CR LF. False when the channel is not open.
    bool writeLine(std::string_view text);
    // A free-form record (FreeformRecord), already ended by CR LF.
    bool writeRecord(const std::string& record);
    template <class... Items>
    bool write(const Items&... items) {
        return writeRecord(FreeformRecord(items...));
    }

    // Everything written since the opening.
    const std::string& written() const { return written_; }
    const std::string& fileName() const { return path_; }

private:
    bool writeText(std::string_view text);
    bool open_ = false;
    bool writing_ = false;  // something was written, or the file is to be created
    bool withFile_ = false;
    std::string name_, path_;
    FreeformReader reader_;
    std::string written_;
    std::unique_ptr<platform::FileReplacement> deferred_;
    std::vector<std::string> deferredNames_;  // in the order of their temporaries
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
