// The executable's entry point: reads the command line, makes sure there is a display to show
// the program on, has the window layer start Qt, and calls WINMAIN with the account file named,
// if any, as its command line.
#include "shell/CMDLINE.h"
#include "shell/WINMAIN.h"

#include <cstdio>
#include <cstdlib>
#include <initializer_list>

namespace {

constexpr const char kNoDisplay[] =
    "tallowick: no display here (DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM are unset); run it "
    "under a virtual X server with 'xvfb-run tallowick' (Debian package xvfb), or serve it over "
    "VNC with 'QT_QPA_PLATFORM=vnc tallowick' and connect a VNC viewer to port 5900.\n";

// An X display, a Wayland display or a platform named outright (offscreen, vnc ...). Without any
// of them the toolkit finds no platform to start on and aborts, with words about reinstalling
// the program; an empty variable counts as none.
bool FHasDisplay() {
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        const char *value = std::getenv(name);
        if (value != nullptr && value[0] != '\0')
            return true;
    }
    return false;
}

} // namespace

int main(int argc, char **argv) {
    const char *file = nullptr;
    int status = FReadCommandLine(argc, argv, &file);
    if (status >= 0)
        return status;
    if (!FHasDisplay()) {
        std::fputs(kNoDisplay, stderr);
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
