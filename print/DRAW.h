// Printing checks and registers: what to print, and the PDF of it. The drawing is the same for
// a PDF and for a printer (print/PRINTER.h); this header has no Qt, so that twk and the shell
// ask for a PDF without knowing how it is drawn.
#pragma once

#include "print/FACE.h"
#include "print/LAYOUT.h"

#include <string>
#include <vector>

// Checks on the stock a layout describes: the first check at position first_position (1 for the
// first of a page; later ones for a sheet partly used), each next one at the next position, a
// new page after the last position. The offset moves everything by x, y points, for a printer
// that feeds off true.
struct CheckJob {
    CheckLayout layout;
    std::vector<CheckFace> checks;
    int first_position = 1;
    double offset_x = 0, offset_y = 0;
};

// A register as its window shows it: its title, the header over its lines and the lines, in a
// fixed-pitch font, on as many pages as they take, each page's footer holding the account's file
// name and "Page N of M". Texts as the account holds them (Windows-1252).
struct RegisterJob {
    std::string title;  // "Checkbook Report"
    std::string header; // the register's header text
    std::vector<std::string> lines;
    std::string file_name; // the account file; "(no file)" when empty
};

// The register lines a page holds.
int FRegisterLinesPerPage();
// The pages of a job.
int FCheckJobPages(const CheckJob &job);
int FRegisterJobPages(const RegisterJob &job);

// Makes sure there is an application object for the drawing: the program has one; twk gets one
// on Qt's offscreen platform, so that it draws without a display.
void FPrintingStartup();

// The PDF of checks; notes tell what could not be drawn (a picture that cannot be read). False
// with the reason when there is nothing to print or the first position is not one of the
// layout's.
bool FChecksPdf(const CheckJob &job, std::string &pdf, std::vector<std::string> &notes,
                std::string &error);
// The PDF of a register.
bool FRegisterPdf(const RegisterJob &job, std::string &pdf, std::string &error);
// Writes a PDF to a file whole or not at all (the file as it was on failure); false with the
// reason.
bool FWritePdfFile(const std::string &path, const std::string &pdf, std::string &error);
