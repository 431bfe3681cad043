// The common Open and Save As dialogs and their extended error code.
#pragma once

#include "WINCONST.h"
#include "WINTYPES.h"

// The request. lStructSize is sizeof(OPENFILENAME) or 72, the size the older code writes.
// lpstrFilter holds pairs of NUL-terminated texts, description then pattern ("*.acc", several
// patterns separated by ";"), ended by a second NUL: "Accounts (*.acc)\0*.acc\0All Files
// (*.*)\0*.*\0". nFilterIndex is 1-based (0: the first) and tells the chosen pair afterwards.
// lpstrFile (nMaxFile bytes) holds the initial name and receives the full path chosen;
// lpstrFileTitle, when given, the name without its folder; nFileOffset and nFileExtension the
// offsets of the name and of its extension in lpstrFile. lpstrDefExt: a name typed without an
// extension gets the chosen pattern's extension ("*.acc" → ".acc"), or lpstrDefExt itself when
// the pattern has none and lpstrDefExt is a plain extension ("txt"); "*" asks only for the
// pattern's. The dialog starts in lpstrInitialDir, or the current directory.
// Paths are bytes, as the file system holds them: a file chosen from the list comes back with
// the bytes of its own name (also one that is not UTF-8), a name typed in its UTF-8 form, with
// every character typed, quotes and spaces included. A name typed with "*" or "?" that names
// no file is a pattern: it lists the files that match it. A name holding a control character (a
// line end, a tab, a NUL: pasted) is refused with a message, and the dialog stays.
struct OPENFILENAME {
    DWORD lStructSize;
    HWND hwndOwner;
    HINSTANCE hInstance;
    LPCSTR lpstrFilter;
    LPSTR lpstrCustomFilter;
    DWORD nMaxCustFilter;
    DWORD nFilterIndex;
    LPSTR lpstrFile;
    DWORD nMaxFile;
    LPSTR lpstrFileTitle;
    DWORD nMaxFileTitle;
    LPCSTR lpstrInitialDir;
    LPCSTR lpstrTitle;
    DWORD Flags;
    UINT nFileOffset;
    UINT nFileExtension;
    LPCSTR lpstrDefExt;
    LPARAM lCustData;
    void *lpfnHook;
    LPCSTR lpTemplateName;
};
typedef OPENFILENAME *LPOPENFILENAME;

// Flags served: OFN_HIDEREADONLY (there is no read-only box in any case), OFN_PATHMUSTEXIST (a
// name in a folder that does not exist is refused with a message, and the dialog stays),
// OFN_FILEMUSTEXIST (likewise for a file that does not exist), OFN_OVERWRITEPROMPT (Save As asks
// before replacing a file; without it, it does not ask). The others are accepted and ignored.
#define OFN_READONLY 0x00000001
#define OFN_OVERWRITEPROMPT 0x00000002
#define OFN_HIDEREADONLY 0x00000004
#define OFN_NOCHANGEDIR 0x00000008
#define OFN_SHOWHELP 0x00000010
#define OFN_NOVALIDATE 0x00000100
#define OFN_PATHMUSTEXIST 0x00000800
#define OFN_FILEMUSTEXIST 0x00001000
#define OFN_CREATEPROMPT 0x00002000
#define OFN_NOREADONLYRETURN 0x00008000

// Extended error codes.
#define CDERR_DIALOGFAILURE 0xFFFF
#define CDERR_STRUCTSIZE 0x0001
#define CDERR_INITIALIZATION 0x0002
#define FNERR_INVALIDFILENAME 0x3002
#define FNERR_BUFFERTOOSMALL 0x3003

// Both run their dialog modally (pumping the program's queue as a dialog does) and answer
// nonzero when the user chose a file that fits the buffer. On Cancel, or when the path does not
// fit in nMaxFile bytes (FNERR_BUFFERTOOSMALL), they answer 0 and leave lpstrFile as it was.
BOOL GetOpenFileName(LPOPENFILENAME request);
BOOL GetSaveFileName(LPOPENFILENAME request);
// The error of the last file dialog: 0 after a choice or a plain Cancel.
DWORD CommDlgExtendedError();

// A text that holds file names as the file system gives them (their bytes, UTF-8 where they are
// valid UTF-8) made into the program's own text, as the file dialogs show the names: a character
// that the program's text cannot hold becomes "?". At most capacity - 1 characters and a
// terminator; answers the number written.
int FileNameText(const char *names, char *text, int capacity);
