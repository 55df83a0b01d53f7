#pragma once
// A Wine prefix of one's own: an empty temporary folder set as WINEPREFIX, so that the programs'
// Windows paths ("C:\...") land below it. When it ends, WINEPREFIX gets back its earlier value
// (or is unset again) and the folder is removed.
#include <filesystem>

#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace testsupport {

class TempWinePrefix {
public:
    TempWinePrefix() { environment_.set("WINEPREFIX", folder_.path().c_str()); }

    const std::filesystem::path& path() const { return folder_.path(); }
    std::filesystem::path driveC() const { return path() / "drive_c"; }

private:
    ScratchFolder folder_;
    ScopedEnvironment environment_;
};

}  // namespace testsupport
