// Checks and registers sent to the printer the user chose in the Print dialog (or to the PDF file
// chosen there), drawn as for a PDF. For the program, which has the window layer.
#pragma once

#include "platform/PRINTDLG.h"
#include "print/DRAW.h"

#include <string>
#include <vector>

// Prints the job with the choices of a PrintDlg answer: its printer or output file, copies,
// collation, both sides and range of pages. False with the reason when nothing could be printed
// (the printer cannot be opened, the job does not fit its layout). Notes as for FChecksPdf.
bool FPrintChecks(const PRINTDLG &chosen, const CheckJob &job, std::vector<std::string> &notes,
                  std::string &error);
bool FPrintRegister(const PRINTDLG &chosen, const RegisterJob &job, std::string &error);
