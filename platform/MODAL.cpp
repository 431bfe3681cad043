// The modal loop: pumping the program's queue while a dialog, message box or file dialog runs,
// ending right after the handling that ended it, and telling the observer when one opens.
#include "MODAL.h"

#include <QCoreApplication>

namespace {

ModalObserver g_observer = nullptr;
ModalState *g_current = nullptr;

bool DispatchOne(ModalState &state, bool (*dialogKey)(ModalState &, const MSG &)) {
    MSG msg;
    if (!QueueTake(&msg))
        return false;
    if (msg.message == WM_QUIT) {
        // The quit ends the modal window and stays for the program's own loop.
        QueuePushFront(msg);
        state.ended = true;
        return true;
    }
    if (dialogKey && dialogKey(state, msg))
        return true;
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

bool (*g_dialog_key)(ModalState &, const MSG &) = nullptr;

} // namespace

void ModalSetObserver(ModalObserver observer) {
    g_observer = observer;
}

ModalState *ModalCurrent() {
    return g_current;
}

void ModalRun(ModalState &state, bool (*dialogKey)(ModalState &, const MSG &)) {
    state.outer = g_current;
    g_current = &state;
    auto *previousKey = g_dialog_key;
    g_dialog_key = dialogKey;
    bool observed = false;
    while (!state.ended) {
        if (DispatchOne(state, dialogKey))
            continue;
        if (!observed && g_observer) {
            observed = true;
            QCoreApplication::processEvents();
            if (!state.ended)
                g_observer(state);
            continue;
        }
        QueueWait();
    }
    g_dialog_key = previousKey;
    g_current = state.outer;
}

bool ModalPumpStep() {
    if (g_current && g_current->ended)
        return false;
    if (g_current)
        return DispatchOne(*g_current, g_dialog_key);
    MSG msg;
    if (!QueueTake(&msg))
        return false;
    if (msg.message == WM_QUIT) {
        QueuePushFront(msg);
        return false;
    }
    TranslateMessage(&msg);
    DispatchMessage(&msg);
    return true;
}

HWND ModalDisableOwner(HWND owner) {
    HWND top = WindowTopLevel(owner);
    if (!top || !IsWindowEnabled(top))
        return 0;
    EnableWindow(top, FALSE);
    return top;
}

void ModalEnableOwner(HWND disabled) {
    if (disabled && IsWindow(disabled))
        EnableWindow(disabled, TRUE);
}
