// The modal sequence shared by dialogs, message boxes and file dialogs. Every one of them runs
// through ModalRunWindow(owner, state, dialogKey): "run this top-level widget modally for owner".
// It makes the widget a transient, application-modal window of the owner's top-level window,
// disables that window, shows the widget, pumps the program's queue until the modal window has
// ended, then hides the widget, enables the owner and gives it back the activation and the
// focus. It also tells an observer (the test support) when a modal window opens. Private to
// platform/ and the test support.
#pragma once

#include "WINDOW_INTERNAL.h"

#include <functional>
#include <string>

class QDialog;

enum class ModalKind { Dialog, MessageBox, FileDialog };

struct ModalState {
    ModalKind kind = ModalKind::Dialog;
    QPointer<QWidget> widget; // the top-level widget: the QDialog, QMessageBox or file dialog
    HWND hwnd = 0;            // a dialog's window
    std::string templateName;
    bool ended = false;
    int result = 0;
    // How to end the window when it must be closed from outside (a test's hook left it open).
    std::function<void(ModalState &)> forceEnd;
    // Called once the widget is shown and active, before the loop runs (a dialog's first
    // focus).
    std::function<void()> shown;
    ModalState *outer = nullptr;
};

// A dialog key handler sees every message the modal loop takes first and answers true for one
// it has handled (the dialog manager's Escape, Enter and mnemonics).
typedef bool (*ModalKeyHandler)(ModalState &state, const MSG &msg);

// Runs state.widget modally for owner (0: no owner). Set state.kind, state.widget and
// state.forceEnd before; the call answers when state.ended, with state.result as the modal
// window left it. When state.ended is already set, nothing is shown. The widget is hidden but
// not deleted: the caller deletes it (at once; no handler of it runs any more).
void ModalRunWindow(HWND owner, ModalState &state, ModalKeyHandler dialogKey);

// Runs a QDialog of the layer's own (the file dialog, the Print dialog) modally for owner, with
// the layer's caption; it ends when the dialog finishes, or is rejected when it must be closed
// from outside. `shown` is called once it is shown. Answers the dialog's result.
int ModalRunQDialog(HWND owner, QDialog &dialog, ModalKind kind,
                    std::function<void()> shown = nullptr);

// Called once per modal window, from inside its loop, after it is shown.
typedef void (*ModalObserver)(ModalState &state);
void ModalSetObserver(ModalObserver observer);

ModalState *ModalCurrent(); // the innermost running modal window, or null
// One step of the innermost loop's work without waiting: answers false when nothing was done.
bool ModalPumpStep();
