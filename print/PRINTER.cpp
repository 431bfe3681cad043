// Printing on the printer chosen in the Print dialog: a printer set up from its answer, then the
// same drawing as a PDF's.
#include "print/PRINTER.h"

#include "print/PAINT.h"

#include <QPrinter>

#include <memory>

namespace {

// An output file name wins over the printer name, so szPrinter is read only when szOutputFile is
// empty. The caller owns the result.
std::unique_ptr<QPrinter> FPrinter(const PRINTDLG &chosen, const std::string &title) {
    FPrintingStartup();
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (chosen.szOutputFile[0] != '\0') {
        // Set explicitly so that the output is a PDF whatever suffix the file name has.
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(QString::fromLocal8Bit(chosen.szOutputFile));
    } else {
        printer->setPrinterName(QString::fromLocal8Bit(chosen.szPrinter));
    }
    // Checks are laid out on the whole sheet, from its corner, in points.
    printer->setFullPage(true);
    // At 72 dots an inch one device unit is one point, so a Letter sheet is 612 x 792 units.
    printer->setResolution(72);
    FSetUpPage(*printer);
    printer->setDocName(QString::fromStdString(title));
    printer->setCreator("Tallowick");
    // A count of zero or less prints one copy.
    printer->setCopyCount(chosen.nCopies > 0 ? chosen.nCopies : 1);
    printer->setCollateCopies((chosen.Flags & PD_COLLATE) != 0);
    printer->setDuplex(chosen.nDuplex == 1   ? QPrinter::DuplexLongSide
                       : chosen.nDuplex == 2 ? QPrinter::DuplexShortSide
                                             : QPrinter::DuplexNone);
    return printer;
}

// The pages chosen: all of them, or the range.
void FRange(const PRINTDLG &chosen, int &first, int &last) {
    first = 1;
    // 0 stands for the job's last page. With PD_PAGENUMS, from 0 to 3 gives pages 1 to 3, and from
    // 2 to 0 gives page 2 to the end.
    last = 0;
    if (chosen.Flags & PD_PAGENUMS) {
        first = chosen.nFromPage > 0 ? chosen.nFromPage : 1;
        last = chosen.nToPage;
    }
}

// Painting can report success while the printer is in its error state, so both must be good. On
// success error is left as it was.
bool FFinished(const QPrinter &printer, bool painted, std::string &error) {
    if (painted && printer.printerState() != QPrinter::Error)
        return true;
    error = printer.outputFileName().isEmpty()
                ? "the printer " + printer.printerName().toStdString() + " cannot be printed on"
                : printer.outputFileName().toStdString() + ": cannot be written";
    return false;
}

} // namespace

bool FPrintChecks(const PRINTDLG &chosen, const CheckJob &job, std::vector<std::string> &notes,
                  std::string &error) {
    // Checked before a printer is made, so a job that does not fit starts no output; error then
    // holds the reason from the check.
    if (!FCheckJobFits(job, error))
        return false;
    std::unique_ptr<QPrinter> printer = FPrinter(chosen, job.layout.title);
    int first, last;
    FRange(chosen, first, last);
    bool painted = FPaintChecks(*printer, job, notes, first, last);
    return FFinished(*printer, painted, error);
}

// Registers have no fit check beforehand, so the reason for a failure comes from FFinished alone.
bool FPrintRegister(const PRINTDLG &chosen, const RegisterJob &job, std::string &error) {
    std::unique_ptr<QPrinter> printer = FPrinter(chosen, job.title);
    int first, last;
    FRange(chosen, first, last);
    bool painted = FPaintRegister(*printer, job, first, last);
    return FFinished(*printer, painted, error);
}
