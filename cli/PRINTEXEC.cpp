// Finding twk print's program from the running twk's own path.
#include "cli/PRINTEXEC.h"

#include <unistd.h>

#include <filesystem>
#include <system_error>

std::string FCliPrintProgram() {
    std::error_code failed;
    // On Linux this link leads to the running executable itself, however twk was called.
    std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", failed);
    if (failed)
        return "";
    std::filesystem::path folder = self.parent_path();
    for (const std::filesystem::path &candidate :
         {folder / kCliPrintProgram, folder / ".." / "libexec" / "tallowick" / kCliPrintProgram}) {
        // Takes the ".." out of the path: /usr/bin/../libexec becomes /usr/libexec.
        std::filesystem::path cleaned = candidate.lexically_normal();
        // Tested first because a directory can pass X_OK too.
        if (std::filesystem::is_regular_file(cleaned, failed) &&
            ::access(cleaned.c_str(), X_OK) == 0)
            return cleaned.string();
    }
    return "";
}
