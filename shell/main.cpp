// The executable's entry point: reads the command line, makes sure there is a display to show
// the program on, has the window layer start Qt, and calls WINMAIN with the account file named,
// if any, as its command line.
#include "shell/CMDLINE.h"
#include "shell/WINMAIN.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// The one line told when there is no display, after why.
constexpr const char kNoDisplayStart[] = "tallowick: no display here (";
constexpr const char kNoDisplayEnd[] =
    "); run it under a virtual X server with 'xvfb-run tallowick' (Debian package xvfb), or serve "
    "it over VNC with 'QT_QPA_PLATFORM=vnc tallowick' and connect a VNC viewer to port 5900.\n";

bool FSet(const char *name) {
    const char *value = std::getenv(name);
    return value != nullptr && value[0] != '\0';
}

// Why the toolkit would find no platform to start on, or null when it has one: an X display, a
// Wayland display or a platform named outright (offscreen, vnc ...). Without any of them, or with
// X named and no X display, the toolkit aborts, with words about reinstalling the program; an
// empty variable counts as none.
const char *FNoDisplay() {
    const char *platform = std::getenv("QT_QPA_PLATFORM");
    if (platform != nullptr && std::strncmp(platform, "xcb", 3) == 0 && !FSet("DISPLAY"))
        return "QT_QPA_PLATFORM is xcb and DISPLAY is unset";
    if (!FSet("DISPLAY") && !FSet("WAYLAND_DISPLAY") && !FSet("QT_QPA_PLATFORM"))
        return "DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset";
    return nullptr;
}

} // namespace

int main(int argc, char **argv) {
    const char *file = nullptr;
    int status = FReadCommandLine(argc, argv, &file);
    if (status >= 0)
        return status;
    if (const char *why = FNoDisplay()) {
        std::fprintf(stderr, "%s%s%s", kNoDisplayStart, why, kNoDisplayEnd);
        return 1;
    }
    // The toolkit gets the program's name alone: every argument is the program's own.
    int toolkitArgc = 1;
    char *toolkitArgv[] = {argv[0], nullptr};
    PlatformStartup(toolkitArgc, toolkitArgv);
    char none[1] = {0};
    return WINMAIN(PlatformInstance(), 0, file != nullptr ? const_cast<char *>(file) : none,
                   SW_SHOWNORMAL);
}
