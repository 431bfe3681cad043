// The main of every shell test program: the window layer's test start-up, then all tests.
#include "platform/TESTSUPPORT.h"

int main(int argc, char **argv) {
    return TestMain(argc, argv);
}
