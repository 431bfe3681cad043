// Start-up: the Qt application, the C form of numbers, the key path and the layer's own window
// classes, and the entry point that runs the program's WINMAIN.
#include "STARTUP.h"

#include "CONTROLS.h"
#include "DIALOG_INTERNAL.h"
#include "LISTBOX.h"
#include "MDI_INTERNAL.h"
#include "QUEUE_INTERNAL.h"
#include "WINCONST.h"

#include <QApplication>

#include <clocale>

void PlatformStartup(int &argc, char **argv) {
    static bool started = false;
    if (!qApp)
        new QApplication(argc, argv);
    // The toolkit takes the user's locale for everything; numbers keep the C form, so amounts
    // are read and balances written with a decimal point whatever the user's language.
    std::setlocale(LC_NUMERIC, "C");
    if (started)
        return;
    started = true;
    QApplication::setQuitOnLastWindowClosed(false);
    QueueInstallKeyFilter();
    MdiRegisterClass();
    DialogRegisterClass();
    ControlsRegisterClasses();
    ListBoxRegisterClass();
}

int WinMainStartup(int &argc, char **argv, WinMainFunction winMain) {
    PlatformStartup(argc, argv);
    char empty[1] = {0};
    return winMain(PlatformInstance(), 0, empty, SW_SHOWNORMAL);
}

HINSTANCE PlatformInstance() {
    return 1;
}
