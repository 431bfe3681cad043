// The window layer's test program: headless Qt, the test support's hook, and the check that no
// test leaves a window open.
#include "platform/TESTSUPPORT.h"

int main(int argc, char **argv) {
    return TestMain(argc, argv);
}
