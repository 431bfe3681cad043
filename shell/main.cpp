// The executable's entry point: reads the command line, has the window layer start Qt, and calls
// WINMAIN with the account file named, if any, as its command line.
#include "shell/CMDLINE.h"
#include "shell/WINMAIN.h"

int main(int argc, char **argv) {
    const char *file = nullptr;
    int status = FReadCommandLine(argc, argv, &file);
    if (status >= 0)
        return status;
    // The toolkit gets the program's name alone: every argument is the program's own.
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argv[0], nullptr};
    PlatformStartup(toolkitArgc, toolkitArgv);
    char none[1] = {0};
    return WINMAIN(PlatformInstance(), 0, file != nullptr ? const_cast<char *>(file) : none,
                   SW_SHOWNORMAL);
}
