// The account file commands of the File menu (New, Open, Save As, Save) and the two wrappers
// around the common Open and Save As dialogs.
#include "shell/OPENDLG.h"

#include "data/INIT.h"
#include "data/LOAD.h"
#include "data/SAVE.h"
#include "shell/GLOBAL.h"
#include "shell/WNDPROC.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

constexpr const char kClearQuestion[] = "Clear Current Account?";
constexpr const char kUseSaveAs[] = "Use Save as";

// Two pairs, each text ended by its NUL, and the list by one more.
constexpr const char kAccountFilter[] = "Accounts (*.acc)\0*.acc\0All Files (*.*)\0*.*\0";

// Room for a whole file name and a sentence about it.
constexpr size_t kReportSize = sizeof filename + 256;

void FRunFileDialog(HWND hWnd, bool saving) {
    OPENFILENAME ofn{};
    ofn.lStructSize = 72;
    ofn.hwndOwner = hWnd;
    ofn.lpstrFilter = kAccountFilter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = filename;
    ofn.nMaxFile = sizeof filename;
    ofn.lpstrTitle = saving ? "ACCOUNT SAVE AS" : "ACCOUNT OPEN";
    ofn.Flags = OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (saving ? 0 : OFN_FILEMUSTEXIST);
    ofn.lpstrDefExt = "*";
    BOOL chosen = saving ? GetSaveFileName(&ofn) : GetOpenFileName(&ofn);
    if (!chosen) {
        filename[0] = '\0';
        long code = (long)CommDlgExtendedError();
        if (code != 0) {
            char text[64];
            std::snprintf(text, sizeof text, "%s%ld",
                          saving ? "Save As File returned Error #" : "Open File returned Error #",
                          code);
            MessageBox(hWnd, text, kWarning, MB_ICONSTOP | MB_OK);
        }
    }
    InvalidateRect(hWnd, nullptr, TRUE);
}

BOOL FAskClear(HWND hWnd) {
    return MessageBox(hWnd, kClearQuestion, kWarning, MB_OKCANCEL | MB_ICONINFORMATION) == IDOK;
}

// Replaces the list by a single fresh pending record. The old pending record gets the fresh one
// as its successor, so that it is freed with the others. Answers false, with the list as it was,
// when the fresh record cannot be made.
bool FStartEmptyList(HWND hWnd) {
    MainStruct *fresh = FInitMainStruct();
    if (fresh == nullptr) {
        FReportOutOfMemory(hWnd);
        return false;
    }
    head->next = fresh;
    FClearAllStruct(tail);
    head = tail = fresh;
    return true;
}

// Open's first step: an account with records is cleared when the user agrees. Answers false when
// the account stays as it was.
bool FClearForOpen(HWND hWnd) {
    if (tail->next == nullptr)
        return true;
    if (!FAskClear(hWnd) || !FStartEmptyList(hWnd))
        return false;
    FRefreshAll(hWnd);
    return true;
}

// A message that names files, shown with their names as the file dialogs show them; answers the
// button chosen.
int FReportOnFiles(HWND hWnd, const char *text, const char *caption, UINT style) {
    std::string shown(std::strlen(text) + 1, '\0');
    shown.resize((size_t)FileNameText(text, shown.data(), (int)shown.size()));
    return MessageBox(hWnd, shown.c_str(), caption, style);
}

// The account file as this program last read or wrote it, to notice another program's save.
FileStamp g_stamp;
std::string g_stamp_name;

void FRememberFile(const FileStamp &stamp) {
    g_stamp_name = filename;
    g_stamp = stamp;
}

// A save of this account that did not finish (the program was killed, the power failed) may
// have left the whole new account under a temporary name. Offers it; answers true when the user
// takes it.
bool FOfferUnfinishedSave(HWND hWnd, const std::string &newer, bool missing) {
    std::string text = std::string(filename) + "\n\nA save of this account did not finish" +
                       (missing ? ", and the file is missing. " : ". ") + newer +
                       " holds the whole account as it was being saved" +
                       (missing ? "." : ", newer than the file.") +
                       "\n\nOpen it instead? It is then saved under the account's name" +
                       (missing ? "." : ", and the file becomes the backup.");
    return FReportOnFiles(hWnd, text.c_str(), kWarning, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Tells why the chosen file gave no account, or only part of one. The name is forgotten, so that
// a later Save cannot write this account over that file.
void FReportBadFile(HWND hWnd, const char *what) {
    char text[kReportSize];
    std::snprintf(text, sizeof text, "%s\n\n%s", filename, what);
    filename[0] = '\0';
    FReportOnFiles(hWnd, text, kWarning, MB_ICONEXCLAMATION | MB_OK);
}

// Tells how many records of the file just read could not be read and were left out, and where
// the first one is, before the account is used. The file itself stays as it is until it is saved.
void FReportDamage(HWND hWnd, const LoadDamage &damage) {
    char text[kReportSize];
    if (damage.records == 1)
        std::snprintf(text, sizeof text,
                      "%s\n\n1 record could not be read (at line %ld) and is left out.\n\nThe "
                      "file stays as it is until the account is saved.",
                      filename, damage.first_line);
    else
        std::snprintf(text, sizeof text,
                      "%s\n\n%ld records could not be read (the first at line %ld) and are left "
                      "out.\n\nThe file stays as it is until the account is saved.",
                      filename, damage.records, damage.first_line);
    FReportOnFiles(hWnd, text, kWarning, MB_ICONEXCLAMATION | MB_OK);
}

BOOL FWriteAccount(HWND hWnd);

void FReadAccount(HWND hWnd) {
    // What unfinished saves left is tidied, and a whole newer account among it offered.
    std::string newer = FSaveLeftovers(filename);
    FileStamp stamp = FFileStamp(filename);
    bool unfinished = !newer.empty() && FOfferUnfinishedSave(hWnd, newer, !stamp.exists);
    FRememberFile(stamp);
    errno = 0;
    MainStruct *pending =
        load(head, tail, unfinished ? newer.c_str() : filename, checking_starting_balance,
             savings_starting_balance, money_starting_balance, creditcard_starting_balance, g_types,
             g_types_length);
    int error = errno;
    head = pending != nullptr ? pending : tail;
    if (pending != nullptr && FLoadDamage().records > 0)
        FReportDamage(hWnd, FLoadDamage());
    FRefreshAll(hWnd);
    if (pending == nullptr) {
        FReportBadFile(hWnd, FLoadFailure());
    } else if (error == ENOMEM) {
        FReportBadFile(hWnd, "could not be read to its end: out of memory. The part that was "
                             "read is shown, without a file name.");
    } else if (unfinished && FWriteAccount(hWnd)) {
        // The save is finished: the account has its name, and the temporary file has done.
        unlink(newer.c_str());
    }
}

// Writes the account to `filename`. On failure the account stays in memory and the file and its
// backup stay as they were; the user is told the file and the reason.
BOOL FWriteAccount(HWND hWnd) {
    // Another program may have saved the file since this one read or wrote it.
    if (g_stamp_name == filename && g_stamp.exists) {
        FileStamp now = FFileStamp(filename);
        if (now.exists && !(now == g_stamp)) {
            std::string text =
                std::string(filename) + " was changed by another program. Replace it?";
            if (FReportOnFiles(hWnd, text.c_str(), kWarning, MB_YESNO | MB_ICONQUESTION) != IDYES)
                return FALSE;
        }
    }
    if (save(head, tail, filename, checking_starting_balance, savings_starting_balance,
             money_starting_balance, creditcard_starting_balance, g_types, g_types_length) == 0) {
        FRememberFile(FFileStamp(filename));
        return TRUE;
    }
    // The reason names what failed, which may be another name than the account's.
    std::string text = std::string(filename) + "\n\ncould not be saved: " + FSaveFailure() +
                       ".\n\nThe account is still here; the file and its backup are as they were.";
    FReportOnFiles(hWnd, text.c_str(), kIoError, MB_ICONSTOP | MB_OK);
    return FALSE;
}

} // namespace

void CMUFileOpen(HWND hWnd) {
    FRunFileDialog(hWnd, false);
}

void CMUFileSave(HWND hWnd) {
    FRunFileDialog(hWnd, true);
}

void FNewAccount(HWND hWnd) {
    // Asked also for an empty account: nothing records whether it changed.
    if (!FAskClear(hWnd) || !FStartEmptyList(hWnd))
        return;
    SendMessage(hWnd, WM_COMMAND, CMD_CLOSE_ALL, 0);
}

void FOpenAccount(HWND hWnd) {
    if (!FClearForOpen(hWnd))
        return;
    filename[0] = '\0';
    CMUFileOpen(hWnd);
    if (filename[0] == '\0')
        return;
    FReadAccount(hWnd);
}

void FOpenAccountFile(HWND hWnd, const char *path) {
    if (!FClearForOpen(hWnd))
        return;
    // The full path, as the Open dialog gives it, so that Save writes where the file was read:
    // its folder as the system resolves it ("..", ".", links), the file's own name as given, so
    // that a link to an account stays a link.
    std::error_code failed;
    std::filesystem::path given = std::filesystem::absolute(path, failed);
    if (failed)
        given = path;
    std::filesystem::path folder = std::filesystem::weakly_canonical(given.parent_path(), failed);
    std::string full = (failed ? given : folder / given.filename()).string();
    if (full.size() >= sizeof filename) {
        filename[0] = '\0';
        std::string text = full + "\n\ncannot be read: " + std::strerror(ENAMETOOLONG) + ".";
        FReportOnFiles(hWnd, text.c_str(), kWarning, MB_ICONEXCLAMATION | MB_OK);
        return;
    }
    std::snprintf(filename, sizeof filename, "%s", full.c_str());
    FReadAccount(hWnd);
}

BOOL FSaveAccountAs(HWND hWnd) {
    filename[0] = '\0';
    CMUFileSave(hWnd);
    if (filename[0] == '\0')
        return FALSE;
    return FWriteAccount(hWnd);
}

BOOL FSaveAccount(HWND hWnd) {
    if (filename[0] != '\0')
        return FWriteAccount(hWnd);
    MessageBox(hWnd, kUseSaveAs, kIoError, MB_ICONSTOP | MB_OK);
    return FALSE;
}

void FReportOutOfMemory(HWND hWnd) {
    MessageBox(hWnd, kOutOfMemory, kWarning, MB_ICONSTOP | MB_OK);
}
