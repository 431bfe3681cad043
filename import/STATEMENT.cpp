// A statement file of any of the four formats, its format found by its content.
#include "import/STATEMENT.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "import/CODEPAGE.h"
#include "import/RD_CAMT.h"
#include "import/RD_CSV.h"
#include "import/RD_OFX.h"

namespace {

// The extension of the name's last component in small letters, without its dot; "" when none.
std::string Extension(const std::string &name) {
    size_t slash = name.find_last_of('/');
    size_t dot = name.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return "";
    return FLower(std::string_view(name).substr(dot + 1));
}

bool StartsNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && FSameNoCase(text.substr(0, prefix.size()), prefix);
}

// Whether `word` occurs in the text, without regard to case.
bool HasNoCase(std::string_view text, std::string_view word) {
    return FUpper(text).find(FUpper(word)) != std::string::npos;
}

// The first line that holds anything but white space, without its white space.
std::string_view FirstLine(std::string_view text) {
    while (!text.empty()) {
        size_t end = text.find('\n');
        std::string_view line = FTrim(text.substr(0, end));
        if (!line.empty())
            return line;
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
    return {};
}

// The whole file in `bytes`; false with the error, naming the file, when it cannot be read or is
// larger than a statement can be. A pipe tells no size: it is read up to the limit all the same.
bool ReadWhole(const std::string &path, std::string &bytes, std::string &error) {
    bytes.clear();
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    struct stat info;
    int why = fd < 0 ? errno : fstat(fd, &info) != 0 ? errno : S_ISDIR(info.st_mode) ? EISDIR : 0;
    bool large = why == 0 && S_ISREG(info.st_mode) && info.st_size > kStatementMaxBytes;
    if (why == 0 && !large && S_ISREG(info.st_mode))
        bytes.reserve(static_cast<size_t>(info.st_size));
    char block[1 << 16];
    while (why == 0 && !large) {
        ssize_t n = read(fd, block, sizeof block);
        if (n == 0)
            break;
        if (n < 0) {
            why = errno == EINTR ? 0 : errno;
            continue;
        }
        bytes.append(block, static_cast<size_t>(n));
        large = static_cast<long long>(bytes.size()) > kStatementMaxBytes;
    }
    if (fd >= 0)
        close(fd);
    if (why != 0)
        error = path + ": cannot be read: " + std::strerror(why);
    else if (large)
        error = path + ": is too large for a statement (over 256 MB)";
    if (why != 0 || large) {
        bytes.clear();
        return false;
    }
    return true;
}

} // namespace

StatementFormat FStatementFormat(std::string_view bytes, const std::string &name) {
    std::string_view text = bytes;
    if (FHasUtf8Bom(text))
        text.remove_prefix(3);
    std::string ext = Extension(name);
    // The signatures stand near the start: a look at the first few kilobytes is enough, and a
    // large CSV file is not scanned whole.
    std::string_view head = text.substr(0, 4096);
    std::string_view first = FirstLine(head);
    if (HasNoCase(head, "OFXHEADER") || HasNoCase(head, "<OFX>"))
        return StatementFormat::ofx;
    if (HasNoCase(head, "urn:iso:std:iso:20022:tech:xsd:camt."))
        return StatementFormat::camt;
    for (const char *word : {"!Type:", "!Account", "!Option", "!Clear"})
        if (StartsNoCase(first, word))
            return StatementFormat::qif;
    if (head.find('\0') != std::string_view::npos)
        return StatementFormat::unknown;
    if (ext == "ofx" || ext == "qfx")
        return StatementFormat::ofx;
    if (ext == "qif")
        return StatementFormat::qif;
    if (ext == "xml")
        return StatementFormat::camt;
    if (StartsNoCase(first, "<?xml") || StartsNoCase(first, "<"))
        return StatementFormat::unknown; // XML that is none of the statements
    if (FTrim(text).empty())
        return ext == "csv" ? StatementFormat::csv : StatementFormat::unknown;
    return StatementFormat::csv;
}

const char *FStatementFormatName(StatementFormat format) {
    switch (format) {
    case StatementFormat::ofx: return "OFX";
    case StatementFormat::qif: return "QIF";
    case StatementFormat::csv: return "CSV";
    case StatementFormat::camt: return "camt.053";
    case StatementFormat::unknown: break;
    }
    return "unknown";
}

StatementRead FReadStatementFile(const std::string &path, const std::string &rules_path,
                                 DateOrder order) {
    StatementFormat format;
    return FReadStatementFile(path, rules_path, order, format);
}

StatementRead FReadStatementFile(const std::string &path, const std::string &rules_path,
                                 DateOrder order, StatementFormat &format) {
    StatementRead read;
    std::string bytes, error;
    format = StatementFormat::unknown;
    if (!ReadWhole(path, bytes, error)) {
        read.Fail(0, error);
        return read;
    }
    format = FStatementFormat(bytes, path);
    switch (format) {
    case StatementFormat::ofx: read = FReadOfx(bytes); break;
    case StatementFormat::qif: read = FReadQif(bytes, order); break;
    case StatementFormat::camt: read = FReadCamt(bytes); break;
    case StatementFormat::csv: {
        if (rules_path.empty()) {
            read.Fail(0, path + ": is read as CSV, which needs a rules file that describes its "
                                "columns");
            return read;
        }
        std::string rules;
        if (!ReadWhole(rules_path, rules, error)) {
            read.Fail(0, path + ": its rules file " + error);
            return read;
        }
        read = FReadCsv(bytes, rules);
        break;
    }
    case StatementFormat::unknown:
        read.Fail(0, path + ": is no statement of a known format (OFX, QFX, QIF, CSV, camt.053)");
        return read;
    }
    if (!read.ok())
        read.error = path + ": " + read.error;
    return read;
}
