// The modal loop shared by dialogs, message boxes and file dialogs: it pumps the program's
// queue until the modal window has ended, and tells an observer (the test support) when a modal
// window opens. Private to platform/ and the test support.
#pragma once

#include "WINDOW_INTERNAL.h"

#include <functional>
#include <string>

enum class ModalKind { Dialog, MessageBox, FileDialog };

struct ModalState {
    ModalKind kind = ModalKind::Dialog;
    QPointer<QWidget> widget; // the QDialog, QMessageBox or QFileDialog
    HWND hwnd = 0;            // a dialog's window
    std::string templateName;
    bool ended = false;
    int result = 0;
    // How to end the window when it must be closed from outside (a test's hook left it open).
    std::function<void(ModalState &)> forceEnd;
    ModalState *outer = nullptr;
};

// Called once per modal window, from inside its loop, after it is shown.
typedef void (*ModalObserver)(ModalState &state);
void ModalSetObserver(ModalObserver observer);

ModalState *ModalCurrent(); // the innermost running modal window, or null
// Runs the loop until state.ended. dialogKey, when given, sees every message first and
// answers true for one it has handled (the dialog keys).
void ModalRun(ModalState &state, bool (*dialogKey)(ModalState &, const MSG &));
// One step of the innermost loop's work without waiting: answers false when nothing was done.
bool ModalPumpStep();
// Disables the top-level window of owner while a modal window runs; answers the window to
// enable again afterwards (0 when there is none or it was disabled already).
HWND ModalDisableOwner(HWND owner);
void ModalEnableOwner(HWND disabled);
