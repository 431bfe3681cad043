// The system's Print dialog: the printer, the copies and the pages chosen by the user, handed
// back as plain values, so that the program's folders ask for a printer without Qt.
#pragma once

#include "WINTYPES.h"

// The request and the answer. lStructSize is sizeof(PRINTDLG). On entry nMinPage and nMaxPage
// bound the pages the user may choose (PD_NOPAGENUMS: no choice of pages), nCopies is the copies
// offered (0 is 1). On a TRUE answer: szPrinter the printer chosen (empty when the user chose to
// print to a file), szOutputFile the file when printing to one (a PDF), nCopies, PD_COLLATE in
// Flags for collated copies, PD_PAGENUMS in Flags with nFromPage and nToPage for a range of pages
// (else every page), nDuplex 0 for one side, 1 for both sides turned on the long edge, 2 on the
// short edge.
struct PRINTDLG {
    DWORD lStructSize;
    HWND hwndOwner;
    DWORD Flags;
    WORD nFromPage;
    WORD nToPage;
    WORD nMinPage;
    WORD nMaxPage;
    WORD nCopies;
    WORD nDuplex;
    char szPrinter[256];
    char szOutputFile[4096];
};
typedef PRINTDLG *LPPRINTDLG;

#define PD_ALLPAGES 0x00000000
#define PD_PAGENUMS 0x00000002
#define PD_NOPAGENUMS 0x00000008
#define PD_COLLATE 0x00000010
#define PD_PRINTTOFILE 0x00000020

// Runs the dialog modally for hwndOwner, as the layer's other dialogs run (a test's modal hook
// sees it as a dialog without a template, its widget the QPrintDialog). Answers TRUE when the
// user chose to print; FALSE on Cancel or for a request of another size.
BOOL PrintDlg(LPPRINTDLG request);
