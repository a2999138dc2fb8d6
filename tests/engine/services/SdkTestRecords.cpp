/*
 * Registers the test records under the names their remote items carry, and creates and removes the
 * temporary directories.
 */
#include "SdkTestRecords.h"

#include "engine/core/Registration.h"

#include <unistd.h>

using namespace sdktest;

ENGINE_RECORD(RunConfig, "SdkTest.RunConfig", FIELD(speed), FIELD(label), FIELD(lives));
ENGINE_RECORD(OfflineConfig, "SdkTest.OfflineConfig", FIELD(enabled), FIELD(allowedGames));

namespace sdktest {

TempDirectory::TempDirectory(const std::string& name)
    : path(std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()))) {
    // Clears what an earlier process with the same id may have left.
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
}

TempDirectory::~TempDirectory() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
}

} // namespace sdktest
