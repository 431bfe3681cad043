// The Open and Save As dialogs on a non-native QFileDialog, run by the layer's modal loop, with
// the request's filters, flags and default extension, and the extended error code.
#include "COMMDLG.h"

#include "CAPTION.h"
#include "MODAL.h"
#include "MSGBOX.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

#include <cstdio>
#include <cstring>

namespace {

DWORD g_error = 0;

struct Filter {
    QString description;
    QStringList patterns;
};

std::vector<Filter> ParseFilters(LPCSTR list) {
    std::vector<Filter> filters;
    if (!list)
        return filters;
    while (*list) {
        const char *description = list;
        list += std::strlen(list) + 1;
        if (!*list)
            break;
        Filter f;
        f.description = QString::fromLatin1(description);
        for (const QString &p : QString::fromLatin1(list).split(';', Qt::SkipEmptyParts))
            f.patterns << p.trimmed();
        list += std::strlen(list) + 1;
        filters.push_back(f);
    }
    return filters;
}

// Qt reads the patterns from the last parentheses of a filter's text.
QString QtFilter(const Filter &f) {
    QString patterns = f.patterns.join(' ');
    QString description = f.description;
    if (description.endsWith("(" + patterns + ")"))
        description.chop(patterns.size() + 2);
    return description.trimmed() + " (" + patterns + ")";
}

// "*.acc" gives "acc"; a pattern with a wildcard in its extension gives none.
QString PatternExtension(const QString &pattern) {
    int dot = pattern.lastIndexOf('.');
    if (dot < 0)
        return QString();
    QString ext = pattern.mid(dot + 1);
    return ext.contains('*') || ext.contains('?') ? QString() : ext;
}

class FileDialog : public QFileDialog {
  public:
    DWORD flags = 0;
    HWND owner = 0;
    QString chosen; // the accepted path, default extension included

    // A name typed without an extension gets the default one before it is checked, as the
    // older dialogs did.
    void accept() override {
        QStringList files = selectedFiles();
        if (files.isEmpty())
            return;
        QString path = files.first();
        if (!defaultSuffix().isEmpty() && !QFileInfo(path).fileName().contains('.'))
            path += "." + defaultSuffix();
        QFileInfo info(path);
        if (info.isDir()) {
            setDirectory(info.absoluteFilePath());
            return;
        }
        if ((flags & OFN_PATHMUSTEXIST) && !info.absoluteDir().exists()) {
            Refuse("The folder of this file does not exist:", info);
            return;
        }
        if ((flags & OFN_FILEMUSTEXIST) && !info.exists()) {
            Refuse("This file does not exist:", info);
            return;
        }
        chosen = info.absoluteFilePath();
        QFileDialog::accept();
    }

  private:
    void Refuse(const char *what, const QFileInfo &info) {
        char text[1200];
        std::snprintf(text, sizeof text, "%s\n%s", what,
                      QDir::toNativeSeparators(info.absoluteFilePath()).toLocal8Bit().constData());
        MessageBox(owner, text, windowTitle().toLocal8Bit().constData(),
                   MB_OK | MB_ICONEXCLAMATION);
    }
};

void SetDefaultSuffix(FileDialog &dialog, const std::vector<Filter> &filters, LPCSTR defExt) {
    if (!defExt)
        return;
    QStringList names = dialog.nameFilters();
    int index = (int)names.indexOf(dialog.selectedNameFilter());
    QString ext;
    if (index >= 0 && index < (int)filters.size() && !filters[index].patterns.isEmpty())
        ext = PatternExtension(filters[index].patterns.first());
    QString own = QString::fromLatin1(defExt);
    if (ext.isEmpty() && !own.isEmpty() && !own.contains('*'))
        ext = own;
    dialog.setDefaultSuffix(ext);
}

void FillResult(LPOPENFILENAME request, const QByteArray &path, int filterIndex) {
    std::memcpy(request->lpstrFile, path.constData(), path.size());
    request->lpstrFile[path.size()] = 0;
    int slash = (int)path.lastIndexOf('/');
    int name = slash + 1;
    int dot = (int)path.lastIndexOf('.');
    request->nFileOffset = (UINT)name;
    request->nFileExtension = dot > name ? (UINT)(dot + 1) : 0;
    if (request->lpstrFileTitle && request->nMaxFileTitle > 0)
        std::snprintf(request->lpstrFileTitle, request->nMaxFileTitle, "%s",
                      path.constData() + name);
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
    std::vector<Filter> filters = ParseFilters(request->lpstrFilter);
    FileDialog dialog;
    dialog.flags = request->Flags;
    dialog.owner = request->hwndOwner;
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !(request->Flags & OFN_OVERWRITEPROMPT));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setWindowTitle(request->lpstrTitle ? QString::fromLatin1(request->lpstrTitle)
                                              : QString(save ? "Save As" : "Open"));
    dialog.setDirectory(request->lpstrInitialDir ? QString::fromLocal8Bit(request->lpstrInitialDir)
                                                 : QDir::currentPath());
    QStringList names;
    for (const Filter &f : filters)
        names << QtFilter(f);
    if (!names.isEmpty()) {
        dialog.setNameFilters(names);
        int index = request->nFilterIndex > 0 ? (int)request->nFilterIndex - 1 : 0;
        dialog.selectNameFilter(names.value(index, names.first()));
    }
    SetDefaultSuffix(dialog, filters, request->lpstrDefExt);
    QObject::connect(&dialog, &QFileDialog::filterSelected,
                     [&]() { SetDefaultSuffix(dialog, filters, request->lpstrDefExt); });
    if (request->lpstrFile[0])
        dialog.selectFile(QString::fromLocal8Bit(request->lpstrFile));

    ModalState state;
    state.kind = ModalKind::FileDialog;
    state.widget = &dialog;
    state.forceEnd = [](ModalState &s) {
        s.result = QDialog::Rejected;
        s.ended = true;
    };
    QObject::connect(&dialog, &QDialog::finished, [&state](int result) {
        state.result = result;
        state.ended = true;
    });
    // The layer's caption: a close box and no minimise or maximise boxes, as on every dialog.
    CaptionInstall(&dialog, true);
    dialog.resize(dialog.sizeHint().expandedTo(QSize(560, 380)));
    HWND disabled = ModalDisableOwner(request->hwndOwner);
    dialog.show();
    dialog.raise();
    dialog.activateWindow();
    ModalRun(state, nullptr);
    ModalEnableOwner(disabled);
    dialog.hide();
    if (state.result != QDialog::Accepted || dialog.chosen.isEmpty())
        return FALSE;
    QByteArray path = QDir::toNativeSeparators(dialog.chosen).toLocal8Bit();
    if ((DWORD)path.size() + 1 > request->nMaxFile) {
        g_error = FNERR_BUFFERTOOSMALL;
        return FALSE;
    }
    FillResult(request, path, (int)names.indexOf(dialog.selectedNameFilter()));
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
