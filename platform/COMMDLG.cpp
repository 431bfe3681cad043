// The Open and Save As dialogs: the request read into the layer's own file dialog, run by the
// layer's modal loop, the path chosen written back, and the extended error code.
#include "COMMDLG.h"

#include "FILEDLG.h"
#include "MODAL.h"
#include "TEXT.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include <cstdio>
#include <cstring>

namespace {

// Runs one modal file dialog for both the Open and the Save As call and reports back through the
// caller's request. RunFileDialog checks the request, copies its fields into a FileDialogSetup,
// runs the dialog, and lets FillResult write the path once its size is known to fit. g_error is
// shared by both calls and reset at the start of each, so CommDlgExtendedError must be asked
// before the next dialog. FileNameText stands apart and turns file names into text for display.
DWORD g_error = 0;

// The pairs of the request: a description, then patterns separated by ";".
std::vector<FileType> ParseFilters(LPCSTR list) {
    std::vector<FileType> types;
    if (!list)
        return types;
    while (*list) {
        const char *description = list;
        list += std::strlen(list) + 1;
        // A description with no pattern after it ends the list and is dropped; stepping on would
        // read past the closing NUL.
        if (!*list)
            break;
        FileType t;
        t.description = TextToQt(description);
        t.patterns = FilePatterns(list);
        list += std::strlen(list) + 1;
        types.push_back(t);
    }
    return types;
}

std::string CurrentFolder() {
    std::vector<char> buffer(4096);
    while (!::getcwd(buffer.data(), buffer.size())) {
        if (errno != ERANGE)
            return "/";
        // The path was longer than the buffer, so try again with twice the room; other errors give
        // the root.
        buffer.resize(buffer.size() * 2);
    }
    return buffer.data();
}

// The request's initial folder, taken from the current one when it is relative, or the
// current folder.
std::string StartFolder(LPCSTR initial) {
    std::string current = CurrentFolder();
    if (!initial || !*initial)
        return current;
    std::string folder = initial[0] == '/' ? initial : current + "/" + initial;
    folder = FilePathCleaned(folder);
    struct stat st;
    // A folder that is missing, or is not a directory, falls back to the current one.
    return ::stat(folder.c_str(), &st) == 0 && S_ISDIR(st.st_mode) ? folder : current;
}

// Copies without a check: the caller must have made sure that the path and its terminator fit in
// lpstrFile.
void FillResult(LPOPENFILENAME request, const std::string &path, int filterIndex) {
    std::memcpy(request->lpstrFile, path.data(), path.size());
    request->lpstrFile[path.size()] = 0;
    // For "/a/b.acc" the name starts at 3 and the extension at 5.
    size_t name = path.rfind('/') + 1;
    size_t dot = path.rfind('.');
    request->nFileOffset = (UINT)name;
    // The dot must come after the name's first character, so a dot in a folder name or the one
    // opening ".profile" gives 0, no extension.
    request->nFileExtension = dot != std::string::npos && dot > name ? (UINT)(dot + 1) : 0;
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0)
        std::snprintf(request->lpstrFileTitle, request->nMaxFileTitle, "%s", path.c_str() + name);
    if (filterIndex >= 0)
        request->nFilterIndex = (DWORD)filterIndex + 1;
}

BOOL RunFileDialog(LPOPENFILENAME request, bool save) {
    g_error = 0;
    if (!request || (request->lStructSize != sizeof(OPENFILENAME) && request->lStructSize != 72)) {
        g_error = CDERR_STRUCTSIZE;
        return FALSE;
    }
    if (!request->lpstrFile || request->nMaxFile == 0) {
        g_error = CDERR_INITIALIZATION;
        return FALSE;
    }
    FileDialogSetup setup;
    setup.save = save;
    setup.title =
        request->lpstrTitle ? TextToQt(request->lpstrTitle) : QString(save ? "Save As" : "Open");
    setup.types = ParseFilters(request->lpstrFilter);
    setup.type = request->nFilterIndex > 0 ? (int)request->nFilterIndex - 1 : 0;
    setup.folder = StartFolder(request->lpstrInitialDir);
    // The length is bounded by nMaxFile, so a buffer without a terminator is not read past its
    // end.
    setup.name = std::string(request->lpstrFile, strnlen(request->lpstrFile, request->nMaxFile));
    setup.defaultExtension = request->lpstrDefExt ? request->lpstrDefExt : "";
    setup.folderMustExist = (request->Flags & OFN_PATHMUSTEXIST) != 0;
    setup.fileMustExist = (request->Flags & OFN_FILEMUSTEXIST) != 0;
    setup.askToReplace = (request->Flags & OFN_OVERWRITEPROMPT) != 0;
    setup.owner = request->hwndOwner;
    FileDialog dialog(setup);

    int result = ModalRunQDialog(request->hwndOwner, dialog, ModalKind::FileDialog,
                                 [&dialog]() { dialog.FocusName(); });
    // g_error is still 0 here, which is how a caller tells Cancel from a failure.
    if (result != QDialog::Accepted || dialog.Chosen().empty())
        return FALSE;
    const std::string &path = dialog.Chosen();
    // The terminator counts too: with nMaxFile 260, a path of 259 bytes fits and one of 260 does
    // not.
    if ((DWORD)path.size() + 1 > request->nMaxFile) {
        g_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    FillResult(request, path, dialog.Type());
    return TRUE;
}

} // namespace

BOOL GetOpenFileName(LPOPENFILENAME request) {
    return RunFileDialog(request, false);
}

BOOL GetSaveFileName(LPOPENFILENAME request) {
    return RunFileDialog(request, true);
}

DWORD CommDlgExtendedError() {
    return g_error;
}

int FileNameText(const char *names, char *text, int capacity) {
    if (capacity <= 0)
        return 0;
    // Line by line: the names' own control characters are shown as the dialogs show them, the
    // message's line breaks stay.
    std::string shown;
    for (const char *line = names;; line++) {
        const char *end = std::strchr(line, '\n');
        std::string part(line, end ? (size_t)(end - line) : std::strlen(line));
        shown += TextFromQt(FileNameShown(part));
        if (end == nullptr)
            break;
        shown += '\n';
        // Leaves line on the break itself; the loop's increment steps past it.
        line = end;
    }
    // Longer text is cut: with capacity 5, "abcdef" becomes "abcd" and the answer is 4.
    int length = std::min<int>((int)shown.size(), capacity - 1);
    std::memcpy(text, shown.data(), (size_t)length);
    text[length] = '\0';
    return length;
}
