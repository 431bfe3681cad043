// Running the twk program as a user runs it, for the tests.
#include "cli_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Single quotes keep the shell from expanding anything inside; a quote in the text closes the
// string, adds an escaped quote and reopens it, so it's becomes 'it'\''s'.
std::string Quoted(const std::string &arg) {
    std::string out = "'";
    for (char c : arg)
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

} // namespace

CliRun FRunProgram(const std::string &program, const std::vector<std::string> &args,
                   const std::string &folder) {
    CliTempFolder temp;
    // The && keeps the program from running in the wrong folder when cd fails; the status is then
    // the shell's and both outputs read as empty.
    std::string command = folder.empty() ? "" : "cd " + Quoted(folder) + " && ";
    command += Quoted(program);
    for (const std::string &arg : args)
        command += " " + Quoted(arg);
    // Input from /dev/null gives a program that reads standard input end of file at once, so it
    // cannot wait on the terminal.
    command += " </dev/null >" + Quoted(temp.Path("out")) + " 2>" + Quoted(temp.Path("err"));
    int raw = std::system(command.c_str());
    CliRun run;
    run.status = raw != -1 && WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    run.out = FReadFile(temp.Path("out"));
    run.err = FReadFile(temp.Path("err"));
    return run;
}

CliRun FRunTwk(const std::vector<std::string> &args, const std::string &folder) {
    return FRunProgram(TWK_BINARY, args, folder);
}

CliRun FRunTwkLimited(const std::string &limit, const std::vector<std::string> &args,
                      const std::string &folder) {
    // After -c, sh takes the next argument as $0 and the rest as "$@", so the arguments need no
    // quoting inside the script. The limit goes in unquoted because it is itself a command.
    std::vector<std::string> shell = {"-c", limit + " && exec \"$0\" \"$@\"", TWK_BINARY};
    shell.insert(shell.end(), args.begin(), args.end());
    return FRunProgram("sh", shell, folder);
}

std::string FJsonFigure(const std::string &json, const std::string &ledger,
                        const std::string &which) {
    size_t at = json.find("\"" + ledger + "\"");
    if (at == std::string::npos)
        return "";
    // The closing brace bounds the search, so a figure this ledger lacks is not taken from a later
    // one.
    size_t end = json.find('}', at);
    size_t key = json.find("\"" + which + "\": ", at);
    if (key == std::string::npos || key > end)
        return "";
    // The 4 covers two quotes, the colon and the space: "bank": is 4 + 4 = 8 characters.
    size_t from = key + which.size() + 4;
    return json.substr(from, json.find_first_of(",}", from) - from);
}

std::string FFixture(const std::string &name) {
    return std::string(TWK_CLI_TEST_DIR) + "/fixtures/" + name;
}

std::string FGolden(const std::string &name) {
    return FReadFile(std::string(TWK_CLI_TEST_DIR) + "/golden/" + name);
}

std::string FCorpusDir() {
    return TWK_CORPUS_DIR;
}

std::string FReadFile(const std::string &path) {
    // A file that cannot be opened reads as an empty string.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

void FWriteFile(const std::string &path, const std::string &content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

CliTempFolder::CliTempFolder() {
    char pattern[] = "/tmp/twk-cli-XXXXXX";
    const char *made = mkdtemp(pattern);
    path_ = made != nullptr ? made : "/tmp";
}

CliTempFolder::~CliTempFolder() {
    std::error_code ignored;
    // The fallback /tmp is shared, so it is never removed.
    if (path_ != "/tmp")
        std::filesystem::remove_all(path_, ignored);
}
