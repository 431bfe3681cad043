// The eight window classes of the program (the frame, the four registers and the three charts)
// and the registry of the register and chart procedures they are registered with.
#pragma once

#include "WIN.h"

// Registers proc as the procedure of the child class className (matched without regard to
// case), for the classes registered after it; null removes the entry. The register and chart
// modules register their procedures here before start-up.
void FRegisterWindowProc(const char *className, WindowProcedure proc);
// The procedure registered for the class, or null.
WindowProcedure FWindowProc(const char *className);

// Registers the eight classes in order: the frame "ProgName" with WNDPROC, then "Child2Name",
// "ChildName", "Credit Card", "Money", "Pie Chart", "Bar Chart" and "Type" with their registered
// procedures. A class whose procedure is not registered gets the plain MDI child's processing;
// for the four registers it also clears the register's one-window flag when it is destroyed.
// Answers 0 as soon as one registration fails, 1 when all succeeded.
BOOL FRegisterWindowClasses(HINSTANCE instance);
