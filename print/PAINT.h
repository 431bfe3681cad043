// The drawing of checks and registers on a page device (a PDF writer or a printer), in points
// from the page's top-left. Private to print/.
#pragma once

#include "print/DRAW.h"

#include <string>
#include <vector>

class QPagedPaintDevice;

// Whether the job can be drawn: checks to print, a first position of the layout. False with the
// reason.
bool FCheckJobFits(const CheckJob &job, std::string &error);
// Draws the job's pages from first_page to last_page (1-based, both included; 0 for the last
// page of the job), the device starting on a fresh page. Answers false when the device could
// not be painted on.
bool FPaintChecks(QPagedPaintDevice &device, const CheckJob &job, std::vector<std::string> &notes,
                  int first_page = 1, int last_page = 0);
bool FPaintRegister(QPagedPaintDevice &device, const RegisterJob &job, int first_page = 1,
                    int last_page = 0);
// A page device set up for the drawing: US Letter, no margins, 72 units an inch.
void FSetUpPage(QPagedPaintDevice &device);
