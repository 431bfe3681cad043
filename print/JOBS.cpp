// The print jobs of a register and of checks, made from the account.
#include "print/JOBS.h"

#include "data/DEFAULT.h"

#include <charconv>
#include <cmath>

namespace {

// In the ledgers' order.
constexpr const char *kRegisterTitles[kLedgerCount] = {
    "Checking Register",
    "Savings Register",
    "Credit Card Register",
    "Money Register",
};

// In points, and itself allowed: 72 passes and 72.5 does not. The message in FParseOffset names
// the same limit in words and must change with it.
constexpr double kMostOffset = 72;

} // namespace

RegisterJob FRegisterJob(Ledger ledger, MainStruct *first, const char *startingBalance,
                         const std::string &fileName) {
    RegisterJob job;
    job.title = kRegisterTitles[FLedgerIndex(ledger)];
    char header[kRegisterHeaderCapacity];
    FRegisterHeader(ledger, header, sizeof header);
    job.header = header;
    // For a header of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole
    // text is erased.
    job.header.erase(job.header.find_last_not_of(' ') + 1);
    FWalkRegister(ledger, first, FAmountValue(startingBalance),
                  [&](const char *line, const MainStruct *) { job.lines.emplace_back(line); });
    job.file_name = fileName;
    return job;
}

// The pointers are followed unchecked, so none may be null.
std::vector<CheckFace> FCheckFaces(const std::vector<const MainStruct *> &checks) {
    std::vector<CheckFace> faces;
    faces.reserve(checks.size());
    for (const MainStruct *check : checks)
        faces.push_back(FCheckFace(*check));
    return faces;
}

bool FParseOffsetPoints(const std::string &text, double &points) {
    size_t first = text.find_first_not_of(' ');
    size_t last = text.find_last_not_of(' ');
    if (first == std::string::npos)
        return false;
    const char *begin = text.c_str() + first, *end = text.c_str() + last + 1;
    if (*begin == '+')
        begin++;
    double value;
    // Fixed format takes no exponent: "1e1" stops at the "e" and is refused. from_chars also reads
    // "nan", which would slip past the limit because its comparisons are false, hence the isfinite
    // test.
    auto [stop, error] = std::from_chars(begin, end, value, std::chars_format::fixed);
    if (error != std::errc() || stop != end || !std::isfinite(value) ||
        std::fabs(value) > kMostOffset)
        return false;
    points = value;
    return true;
}

bool FParseOffset(const std::string &text, double &x, double &y, std::string &error) {
    // The split is at the first comma; a second one stays in the Y part and makes it fail. When Y
    // is bad, x has already been set.
    size_t comma = text.find(',');
    if (comma == std::string::npos || !FParseOffsetPoints(text.substr(0, comma), x) ||
        !FParseOffsetPoints(text.substr(comma + 1), y)) {
        error = "an offset is X,Y in points, each from -72 to 72 (\"2,-1.5\"): \"" + text + "\"";
        return false;
    }
    return true;
}
