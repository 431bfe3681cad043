// Fixture files, readings written out as text, and a peer's tool run for its output.
#include "read_dump.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

// A name with a slash is taken as a path and returned unchanged, so a path made here can be passed
// through again, as FCompareExpected does by way of FFixture.
std::string FFixturePath(const std::string &name) {
    return name.find('/') != std::string::npos ? name
                                               : std::string(TWK_IMPORT_FIXTURES) + "/" + name;
}

// Reads in binary so that line ends and encodings reach the readers untouched. A file that cannot
// be opened gives "", the same as an empty one.
std::string FFixture(const std::string &name) {
    std::ifstream in(FFixturePath(name), std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

namespace {

// A text in quotes, its control characters written as escapes so that each line of the reading
// is one line of the file.
std::string Quoted(const std::string &text) {
    std::string out = "\"";
    for (char c : text) {
        if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else if (c == '\t')
            out += "\\t";
        else
            out += c;
    }
    return out + "\"";
}

} // namespace

std::string FDumpRead(const StatementRead &read) {
    std::string out;
    // An error does not end the dump: statements and notes that came with it would still be
    // written, and so show up in the comparison.
    if (!read.ok())
        out += "error: " + read.error + "\n";
    for (const Statement &s : read.statements) {
        out += std::string("statement ") + FLedgerName(s.ledger) + " " + Quoted(s.account_id);
        if (s.has_period)
            out += " from " + FIsoDate(s.first_day) + " to " + FIsoDate(s.last_day);
        if (s.has_closing)
            out += " closing " + FCentsText(s.closing_cents) + " on " + FIsoDate(s.closing_date);
        if (s.has_start)
            out += " starting " + FCentsText(s.start_cents) + " (line " +
                   std::to_string(s.start_line) + ")";
        out += "\n";
        for (const BankLine &l : s.lines) {
            out += "  line " + std::to_string(l.line) + " " + FIsoDate(l.date) + " " +
                   FCentsText(l.cents) + " " + FLedgerName(l.ledger);
            // Code, check number, bank id and category appear only when they are not empty, while
            // payee and memo are written even when empty, as "".
            if (!l.code.empty())
                out += " " + l.code;
            if (!l.check_number.empty())
                out += " #" + l.check_number;
            if (!l.bank_id.empty())
                out += " id " + l.bank_id;
            out += l.cleared ? " cleared" : " uncleared";
            out += " payee " + Quoted(l.payee) + " memo " + Quoted(l.memo);
            if (!l.category.empty())
                out += " category " + Quoted(l.category);
            out += "\n";
        }
    }
    for (const std::string &note : read.notes)
        out += "note: " + note + "\n";
    return out;
}

std::string FCompareExpected(const std::string &fixture, const StatementRead &read) {
    std::string path = FFixturePath(fixture) + ".expected";
    std::string dump = FDumpRead(read);
    // Only the variable's presence counts, whatever its value. The answer is then "", so the test
    // passes while its expected file is rewritten.
    if (std::getenv("TWK_UPDATE_EXPECTED") != nullptr) {
        std::ofstream(path, std::ios::binary) << dump;
        return "";
    }
    // A missing expected file reads as "", so any reading that dumps some text is reported as a
    // difference.
    std::string expected = FFixture(path);
    if (expected == dump)
        return "";
    return "expected (" + path + "):\n" + expected + "read:\n" + dump;
}

bool FRunTool(const std::string &command, std::string &output) {
    output.clear();
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return false;
    char buffer[4096];
    size_t n;
    // The pipe is drained before pclose waits for the command, which could otherwise block on a
    // full pipe. Only standard output is collected.
    while ((n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0)
        output.append(buffer, n);
    // Any other exit status, or an end by a signal, gives false, but output keeps what was read
    // until then.
    return pclose(pipe) == 0;
}

bool FHaveTool(const char *name) {
    std::string output;
    // "command -v" is built into the shell that popen starts and fails when the name is not found,
    // so the exit status alone is the answer.
    return FRunTool(std::string("command -v ") + name + " >/dev/null 2>&1", output);
}
