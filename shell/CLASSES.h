// The eight window classes of the program: the frame, the four registers and the three charts.
#pragma once

#include "platform/WIN.h"

// Registers the eight classes in order: the frame "ProgName" with WNDPROC, then "Child2Name",
// "ChildName", "Credit Card", "Money", "Pie Chart", "Bar Chart" and "Type" with their registered
// procedures (reports/REPORTS.h). A class whose procedure is not registered gets the plain MDI
// child's processing.
// Answers 0 as soon as one registration fails, 1 when all succeeded.
BOOL FRegisterWindowClasses(HINSTANCE instance);
