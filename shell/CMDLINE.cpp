// The program's command line: nothing, or the name of one account file to open at start-up.
#include "shell/CMDLINE.h"

#include <cstdio>
#include <cstring>
#include <string>

namespace {

// Walks the arguments once, left to right. Help, the version or a refusal ends the walk at once,
// so later arguments go unread; only a walk that reaches the end answers -1.
constexpr const char kUsage[] = "Usage: tallowick [FILE]\n";
constexpr const char kHelp[] =
    "Starts Tallowick, the checkbook program, and opens the account file FILE (*.acc) as\n"
    "File / Open would. Without FILE it starts with an empty account.\n"
    "\n"
    "  -h, --help     show this help and exit\n"
    "      --version  show the program's version and exit\n"
    "  --             end of the options: the next argument is FILE, even if it starts with '-'\n";
constexpr const char kVersion[] = "Tallowick 0.3\n";

// Tells what is wrong with the command line, then how it is used. Answers the exit status.
int FRefuse(const std::string &what) {
    // No line break stands before "Try" because kUsage already ends with one.
    std::fprintf(stderr, "tallowick: %s\n%sTry 'tallowick --help' for more.\n", what.c_str(),
                 kUsage);
    return 2;
}

} // namespace

// *file points into argv, not at a copy, and may already be set when the answer is 0 or 2, as
// after "a.acc --help".
int FReadCommandLine(int argc, char **argv, const char **file) {
    *file = nullptr;
    // Once "--" clears this, a leading '-' is ordinary: "-- -x.acc" names the file "-x.acc", and a
    // second "--" is itself taken as a name.
    bool options = true;
    for (int i = 1; i < argc; i++) {
        const char *argument = argv[i];
        if (options && argument[0] == '-') {
            if (std::strcmp(argument, "--") == 0) {
                options = false;
            } else if (std::strcmp(argument, "-h") == 0 || std::strcmp(argument, "--help") == 0) {
                std::printf("%s%s", kUsage, kHelp);
                return 0;
            } else if (std::strcmp(argument, "--version") == 0) {
                std::printf("%s", kVersion);
                return 0;
            } else {
                // A lone "-" ends up here too.
                return FRefuse(std::string("unknown option '") + argument + "'");
            }
        } else if (argument[0] == '\0') {
            return FRefuse("the account file's name is empty");
        } else if (*file != nullptr) {
            return FRefuse(std::string("one account file at a time: '") + argument +
                           "' is one too many");
        } else {
            *file = argument;
        }
    }
    return -1;
}
