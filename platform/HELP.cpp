// The help viewer: a QTextBrowser window per help document, opened by WinHelp.
#include "HELP.h"

#include "MSGBOX.h"
#include "RESOURCE_INTERNAL.h"
#include "TEXT.h"

#include <QPointer>
#include <QTextBrowser>

#include <cstdio>
#include <map>
#include <string>
#include <strings.h>

namespace {

// Keeps at most one browser window per help file name, ignoring case; WinHelp fetches the document
// first, then creates or reuses its viewer, and HELP_QUIT closes them all.
struct NameLess {
    bool operator()(const std::string &a, const std::string &b) const {
        return strcasecmp(a.c_str(), b.c_str()) < 0;
    }
};

// An entry outlives its window: the QPointer turns null once the viewer is deleted, and the next
// request fills it again.
std::map<std::string, QPointer<QTextBrowser>, NameLess> g_viewers;

void CloseAll() {
    for (auto &viewer : g_viewers)
        if (viewer.second) {
            viewer.second->close();
            // Deletion is deferred to the event loop, so the pointer is still valid here after
            // close(); queuing it twice is harmless.
            viewer.second->deleteLater();
        }
    g_viewers.clear();
}

} // namespace

BOOL WinHelp(HWND hwnd, LPCSTR helpFile, UINT command, DWORD) {
    if (command == HELP_QUIT) {
        CloseAll();
        return TRUE;
    }
    std::string text;
    HelpFormat format;
    if (!helpFile || !ResourceHelpDocument(helpFile, &text, &format)) {
        char message[320];
        std::snprintf(message, sizeof message, "Cannot open the help file %s: it is not there.",
                      helpFile ? helpFile : "(none)");
        MessageBox(hwnd, message, "Help", MB_OK | MB_ICONEXCLAMATION);
        return FALSE;
    }
    // A reference, so the new viewer lands in the map; a first request inserts a null entry.
    QPointer<QTextBrowser> &viewer = g_viewers[helpFile];
    if (!viewer) {
        viewer = new QTextBrowser();
        viewer->setAttribute(Qt::WA_DeleteOnClose);
        viewer->setWindowTitle(QString("Help - %1").arg(TextToQt(helpFile)));
        viewer->resize(560, 440);
        viewer->setOpenExternalLinks(false);
    }
    // Reloaded even for an open viewer, which therefore returns to the start.
    if (format == HelpFormat::Markdown)
        viewer->setMarkdown(QString::fromUtf8(text.c_str()));
    else
        viewer->setHtml(QString::fromUtf8(text.c_str()));
    viewer->moveCursor(QTextCursor::Start);
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
    return TRUE;
}
