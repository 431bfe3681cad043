// The program's toolbar table and its reset to the start-up values.
#include "shell/WTOOLBAR.h"

#include <algorithm>
#include <iterator>

TOOLBARICON tbar1[TOOLBAR_BUTTONS] = {
    kToolbarStartup[0], kToolbarStartup[1], kToolbarStartup[2],  kToolbarStartup[3],
    kToolbarStartup[4], kToolbarStartup[5], kToolbarStartup[6],  kToolbarStartup[7],
    kToolbarStartup[8], kToolbarStartup[9], kToolbarStartup[10], kToolbarStartup[11],
};

void FResetToolbarTable() {
    std::copy(std::begin(kToolbarStartup), std::end(kToolbarStartup), std::begin(tbar1));
}
