// The detail dialog and the About box's dialog procedure.
#include "dialogs/DIALOG.h"

#include "data/INIT.h"
#include "resources/TEMPLATES.h"

#include <cstddef>
#include <iterator>

namespace {

// A field of the detail dialog and the text of DetailStruct it shows and fills. `memo` has no
// field: the dialog never changes it.
struct DetailField {
    int id;
    size_t offset;   // of the text in DetailStruct
    size_t capacity; // of the text, terminator included
};

#define TWK_DETAIL_FIELD(id, member)                                                               \
    DetailField {                                                                                  \
        id, offsetof(DetailStruct, member), sizeof(DetailStruct::member)                           \
    }

// In template order: the "For" line first.
constexpr DetailField kDetailFields[] = {
    TWK_DETAIL_FIELD(IDC_DETAIL_FOR, comment),
    TWK_DETAIL_FIELD(IDC_DETAIL_NAME, name),
    TWK_DETAIL_FIELD(IDC_DETAIL_ADDRESS1, address1),
    TWK_DETAIL_FIELD(IDC_DETAIL_ADDRESS2, address2),
    TWK_DETAIL_FIELD(IDC_DETAIL_ADDRESS3, address3),
    TWK_DETAIL_FIELD(IDC_DETAIL_PHONE, phone),
};

#undef TWK_DETAIL_FIELD

char *FDetailText(DetailStruct &detail, const DetailField &field) {
    return reinterpret_cast<char *>(&detail) + field.offset;
}

BOOL FDetailInit(HWND hDlg) {
    // A field takes no more than its text stores, so nothing typed is cut on Okay.
    for (const DetailField &field : kDetailFields) {
        SendDlgItemMessage(hDlg, field.id, EM_LIMITTEXT, field.capacity - 1, 0);
        if (head->detail != nullptr)
            SetDlgItemText(hDlg, field.id, FDetailText(*head->detail, field));
    }
    SetFocus(GetDlgItem(hDlg, kDetailFields[0].id));
    SendDlgItemMessage(hDlg, kDetailFields[0].id, EM_SETSEL, 0, -1);
    return FALSE; // the focus is set
}

// The detail belongs to the record from now on, whatever its entry form does afterwards.
void FDetailOkay(HWND hDlg) {
    if (head->detail == nullptr)
        head->detail = FInitDetailStruct();
    if (head->detail == nullptr) {
        MessageBox(hDlg, kOutOfMemory, kWarning, MB_ICONSTOP | MB_OK);
        return;
    }
    for (const DetailField &field : kDetailFields)
        GetDlgItemText(hDlg, field.id, FDetailText(*head->detail, field), (int)field.capacity);
    EndDialog(hDlg, 1);
}

BOOL FDetailCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: FDetailOkay(hDlg); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

BOOL FAboutCommand(HWND hDlg, WPARAM command) {
    switch (command) {
    case IDOK: EndDialog(hDlg, 1); return TRUE;
    case IDCANCEL: EndDialog(hDlg, 0); return TRUE;
    }
    return FALSE;
}

} // namespace

BOOL FDETAIL(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_INITDIALOG: return FDetailInit(hDlg);
    case WM_COMMAND: return FDetailCommand(hDlg, wParam);
    }
    return FALSE;
}

BOOL FHABOUT(HWND hDlg, UINT message, WPARAM wParam, LPARAM lParam) {
    (void)lParam;
    switch (message) {
    case WM_COMMAND: return FAboutCommand(hDlg, wParam);
    }
    return FALSE;
}
