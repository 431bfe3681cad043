// The program's command line: nothing, or the name of one account file to open at start-up.
#pragma once

// Reads the arguments after the program's name. Answers -1 when the program is to start, with
// *file the account file named (null when none is); otherwise the status to exit with at once:
// 0 after the help or the version (on standard output), 2 after a message on standard error for
// an option it does not know, an empty name or a second file. "--" ends the options, so that a
// file whose name starts with '-' can be named.
int FReadCommandLine(int argc, char **argv, const char **file);
