// The executable's entry point: the window layer starts Qt and calls WINMAIN.
#include "shell/WINMAIN.h"

int main(int argc, char **argv) {
    return WinMainStartup(argc, argv, WINMAIN);
}
