// Running the twk program as a user runs it, for the tests: its status, standard output and
// standard error; and the fixture, golden and corpus files.
#pragma once

#include <string>
#include <vector>

struct CliRun {
    int status = -1; // the exit status; -1 when it did not exit normally (a crash)
    std::string out;
    std::string err;
};

CliRun FRunTwk(const std::vector<std::string> &args, const std::string &folder = "");
// twk run by a shell that sets a limit of its own first ("ulimit -v 24576", "ulimit -f 1").
CliRun FRunTwkLimited(const std::string &limit, const std::vector<std::string> &args,
                      const std::string &folder = "");
// Any other program on the PATH, the same way.
CliRun FRunProgram(const std::string &program, const std::vector<std::string> &args,
                   const std::string &folder = "");

// A figure of twk balances --json: "yours" or "bank" of a ledger, as written; empty when there is
// none.
std::string FJsonFigure(const std::string &json, const std::string &ledger,
                        const std::string &which);

std::string FFixture(const std::string &name); // tests/cli/fixtures/NAME
std::string FGolden(const std::string &name);  // the contents of tests/cli/golden/NAME
std::string FCorpusDir();                      // the account reader's fuzz corpus
std::string FReadFile(const std::string &path);
void FWriteFile(const std::string &path, const std::string &content);

// A temporary folder, removed with everything in it afterwards.
class CliTempFolder {
  public:
    CliTempFolder();
    ~CliTempFolder();
    std::string Path(const std::string &name) const { return path_ + "/" + name; }
    const std::string &path() const { return path_; }

  private:
    std::string path_;
};
