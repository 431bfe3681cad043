// Where twk finds the program of twk print, which draws with Qt: beside twk in its build tree,
// in the installation's folder of helper programs when installed.
#pragma once

#include <string>

// The program's file name.
inline constexpr char kCliPrintProgram[] = "twk-print";

// The program of twk print for the twk running: beside it (its folder's twk-print), else its
// folder's ../libexec/tallowick/twk-print; empty when neither is an executable file.
std::string FCliPrintProgram();
