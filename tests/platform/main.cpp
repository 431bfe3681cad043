// The window layer's test program: headless Qt, the test support's hook, and the check that no
// test leaves a window open. The layer runs with the program's code page, so that its texts
// cross to the toolkit as the program's do.
#include "data/CHARSET.h"
#include "platform/TESTSUPPORT.h"

int main(int argc, char **argv) {
    PlatformSetCodePage(kWindows1252High);
    return TestMain(argc, argv);
}
