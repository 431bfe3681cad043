// The system's Print dialog (Qt's, which lists the CUPS printers and offers a PDF file), run by the
// layer's modal loop, and the choices written back into the request.
#include "PRINTDLG.h"

#include "MODAL.h"

#include <QPageSize>
#include <QPrintDialog>
#include <QPrinter>

#include <cstdio>

// Loads the request into a QPrinter, lets the dialog edit that same printer, and reads the choices
// back from it once the modal loop ends. The request is written only after acceptance, so Cancel
// leaves the caller's fields as they were.
BOOL PrintDlg(LPPRINTDLG request) {
    if (request == nullptr || request->lStructSize != sizeof(PRINTDLG))
        return FALSE;
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(QPageSize(QPageSize::Letter));
    printer.setCopyCount(request->nCopies > 0 ? request->nCopies : 1);
    if (request->szOutputFile[0] != '\0')
        printer.setOutputFileName(QString::fromLocal8Bit(request->szOutputFile));
    QPrintDialog dialog(&printer);
    dialog.setWindowTitle("Print");
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile |
                                                       QAbstractPrintDialog::PrintShowPageSize |
                                                       QAbstractPrintDialog::PrintCollateCopies;
    // Bounds left at zero or reversed offer no page range: 1 to 1 passes, 1 to 0 does not.
    if (!(request->Flags & PD_NOPAGENUMS) && request->nMaxPage >= request->nMinPage &&
        request->nMinPage > 0) {
        options |= QAbstractPrintDialog::PrintPageRange;
        dialog.setMinMax(request->nMinPage, request->nMaxPage);
    }
    dialog.setOptions(options);

    if (ModalRunQDialog(request->hwndOwner, dialog, ModalKind::Dialog) != QDialog::Accepted)
        return FALSE;

    // The printer's output file name alone decides between file and printer, so one of the two
    // strings below is always emptied.
    bool toFile = !printer.outputFileName().isEmpty();
    std::snprintf(request->szPrinter, sizeof request->szPrinter, "%s",
                  toFile ? "" : printer.printerName().toLocal8Bit().constData());
    std::snprintf(request->szOutputFile, sizeof request->szOutputFile, "%s",
                  toFile ? printer.outputFileName().toLocal8Bit().constData() : "");
    request->nCopies = (WORD)printer.copyCount();
    // Cleared first, so that choices from an earlier call with the same request do not linger;
    // PD_NOPAGENUMS stays for the next one.
    request->Flags &= ~(DWORD)(PD_PAGENUMS | PD_COLLATE | PD_PRINTTOFILE);
    if (printer.collateCopies())
        request->Flags |= PD_COLLATE;
    if (toFile)
        request->Flags |= PD_PRINTTOFILE;
    // Without PD_PAGENUMS, nFromPage and nToPage keep their entry values and mean nothing.
    if (printer.printRange() == QPrinter::PageRange) {
        request->Flags |= PD_PAGENUMS;
        request->nFromPage = (WORD)printer.fromPage();
        request->nToPage = (WORD)printer.toPage();
    }
    switch (printer.duplex()) {
    case QPrinter::DuplexLongSide: request->nDuplex = 1; break;
    case QPrinter::DuplexShortSide: request->nDuplex = 2; break;
    // DuplexAuto also lands here and is reported as one side.
    default: request->nDuplex = 0;
    }
    return TRUE;
}
