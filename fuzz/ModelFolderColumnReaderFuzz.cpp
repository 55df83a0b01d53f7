// The column reader on arbitrary folders: the input is cut at "@@" into the files of a model
// folder, in the order below. Anything but modelfolder::Error is a fault; a folder that reads
// must also format without fault.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "modelfolder/Error.h"
#include "modelfolder/ModelFolder.h"

namespace fs = std::filesystem;
using namespace modelfolder;

namespace {

constexpr const char* kFiles[] = {InfTableFile,     AtomCoordsFile,   AtomMassesFile,
                                  AtomSymbolsFile,  BqStructuresFile, BaStructuresFile,
                                  BgStructuresFile, BgVectorsFile,    BrStructuresFile,
                                  BhStructuresFile, BhVectorsFile};
constexpr const char* kFolder = "C:\\Fuzz\\";

const fs::path& hostFolder() {
    static const fs::path folder = [] {
        const fs::path prefix = fs::temp_directory_path() / ("mf-fuzz-" + std::to_string(::getpid()));
        setenv("WINEPREFIX", prefix.c_str(), 1);
        fs::create_directories(prefix / "drive_c" / "Fuzz");
        return prefix / "drive_c" / "Fuzz";
    }();
    return folder;
}

template <typename Real>
void readAndFormat(const ReadOptions& options) {
    Model<Real> m;
    ResetModel(m);
    try {
        ReadModelFolder(kFolder, m, options);
    } catch (const Error&) {
        return;
    }
    FormatModelFolder(m);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& dir = hostFolder();
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (const char* name : kFiles) {
        const auto cut = rest.find("@@");
        const std::string_view part = rest.substr(0, cut);
        std::ofstream(dir / name, std::ios::binary).write(part.data(), std::streamsize(part.size()));
        rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 2);
    }
    readAndFormat<float>({});
    readAndFormat<double>({false, false});
    return 0;
}
