// What the import tests share: fixture files, a statement reading written out as text for the
// expected readings beside the fixtures, and running a peer's tool.
#pragma once

#include <string>

#include "import/BANKLINE.h"

// The bytes of a fixture in tests/import/fixtures, or of any file when `name` is a path.
std::string FFixture(const std::string &name);
std::string FFixturePath(const std::string &name);

// The reading as lines of text: each statement, each of its bank lines, the notes, or the error.
std::string FDumpRead(const StatementRead &read);

// Compares the reading of a fixture with FIXTURE.expected; with TWK_UPDATE_EXPECTED set in the
// environment the file is written instead. Answers "" or the difference.
std::string FCompareExpected(const std::string &fixture, const StatementRead &read);

// The standard output of a command run through the shell, and whether it ended with status 0.
bool FRunTool(const std::string &command, std::string &output);
// Whether a program is on the PATH.
bool FHaveTool(const char *name);
