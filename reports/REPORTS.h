// The registry of the register and chart window procedures by class name, through which the
// shell registers the window classes of its MDI children.
#pragma once

#include "platform/WIN.h"

// Registers proc as the procedure of the child class className (matched without regard to
// case), for the classes registered after it; null removes the entry.
void FRegisterWindowProc(const char *className, WindowProcedure proc);
// The procedure registered for the class, or null.
WindowProcedure FWindowProc(const char *className);
// Registers the procedures of every register and chart window the program has. Called at
// start-up before the window classes are registered.
void FInstallReports();
