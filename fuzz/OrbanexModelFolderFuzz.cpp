// Orbanex's whole run on arbitrary model folders (ModelFolderInput.h): its free-form reading of the
// counts, masses, coordinates and structure files, and the analysis of whatever they hold. A run may
// stop with any of its messages; it must not crash, use memory wrongly, or do anything undefined,
// such as converting a real read from a file to an integer that cannot hold it.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string_view>

#include "fuzz/ModelFolderInput.h"
#include "platform/RunAndWait.h"
#include "symmetry/Tarnix.h"
#include "tests/support/Files.h"
#include "tests/support/TempWinePrefix.h"

namespace fs = std::filesystem;

namespace {

// The model folder "C:\Fuzz\", named in "ToCalculate.ini" of a prefix of the run's own.
const fs::path& modelFolder() {
    static const testsupport::TempWinePrefix prefix;
    static const fs::path folder = [] {
        testsupport::writeFile(prefix.driveC() / "Corvathen/Config/ToCalculate.ini", "C:\\Fuzz\\\r\n");
        fs::create_directories(prefix.driveC() / "Fuzz");
        // An editor no PATH holds: "Errors.txt" is shown to no one, and no process is started.
        platform::setEditorOverride("corvathen-fuzz-no-editor");
        return prefix.driveC() / "Fuzz";
    }();
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path& folder = modelFolder();
    fs::remove(folder / "Errors.txt");
    fuzzinput::writeModelFolder(folder, std::string_view(reinterpret_cast<const char*>(data), size));
    const fs::path start = fs::current_path();
    orbanex::SymmetryMain();
    fs::current_path(start);
    return 0;
}
