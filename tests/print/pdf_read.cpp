// Reading PDFs back with poppler's and qpdf's tools.
#include "pdf_read.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <sys/wait.h>

namespace {

// Single quotes keep the shell from expanding anything in the path. A quote inside closes the
// string, adds an escaped quote and opens the string again, so it's becomes 'it'\''s'.
std::string FQuoted(const std::string &path) {
    std::string quoted = "'";
    for (char c : path)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

std::string FUnescaped(std::string text) {
    const std::pair<const char *, const char *> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The ampersand comes last, so that the escaped text "&amp;lt;" reads as "&lt;" and is not
    // turned into "<".
    for (auto [entity, c] : entities)
        for (size_t at; (at = text.find(entity)) != std::string::npos;)
            text.replace(at, std::string(entity).size(), c);
    return text;
}

} // namespace

// The status is -1 when the pipe cannot be opened or the shell ends other than by exiting;
// otherwise it is the exit code.
std::string FRunCommand(const std::string &command, int &status) {
    std::string out;
    FILE *pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        status = -1;
        return out;
    }
    char buffer[4096];
    // Appending by count keeps zero bytes, which the pixels of FRenderPage may hold.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;)
        out.append(buffer, n);
    int raw = pclose(pipe);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    return out;
}

std::vector<PdfPage> FPdfWords(const std::string &path) {
    int status;
    std::string xml = FRunCommand("pdftotext -bbox " + FQuoted(path) + " - 2>&1", status);
    std::vector<PdfPage> pages;
    static const std::regex page("<page width=\"([0-9.]+)\" height=\"([0-9.]+)\">");
    static const std::regex word(
        "<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
        "yMax=\"([-0-9.]+)\">([^<]*)</word>");
    std::istringstream in(xml);
    // Lines matching neither pattern are skipped, error messages among them, so output without a
    // page gives an empty list.
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_search(line, m, page)) {
            pages.push_back({std::stod(m[1]), std::stod(m[2]), {}});
        } else if (std::regex_search(line, m, word) && !pages.empty()) {
            // A word belongs to the page opened last; one before any page is dropped.
            pages.back().words.push_back({std::stod(m[1]), std::stod(m[2]), std::stod(m[3]),
                                          std::stod(m[4]), FUnescaped(m[5])});
        }
    }
    return pages;
}

std::vector<std::string> FPdfLayoutText(const std::string &path) {
    int status;
    std::string text = FRunCommand("pdftotext -layout " + FQuoted(path) + " - 2>&1", status);
    std::vector<std::string> pages;
    std::string page;
    for (char c : text) {
        // pdftotext ends each page with a form feed, so "A\fB\f" gives two pages; text after the
        // last one is not returned.
        if (c == '\f') {
            pages.push_back(page);
            page.clear();
        } else {
            page += c;
        }
    }
    return pages;
}

std::string FQpdfRefusal(const std::string &path) {
    int status;
    std::string out = FRunCommand("qpdf --check " + FQuoted(path) + " 2>&1", status);
    // Any status but 0 is a refusal, including the 3 with which qpdf reports mere warnings.
    return status == 0 ? "" : "qpdf --check: status " + std::to_string(status) + "\n" + out;
}

GreyPage FRenderPage(const std::string &path, int page) {
    int status;
    // The same first and last page gives one picture, and errors are discarded so that they cannot
    // mix with its bytes.
    std::string pgm = FRunCommand("pdftoppm -gray -r 72 -f " + std::to_string(page) + " -l " +
                                      std::to_string(page) + " " + FQuoted(path) + " 2>/dev/null",
                                  status);
    GreyPage grey;
    // P5, the width and height, the largest value, one white space, then the pixels.
    std::istringstream in(pgm);
    std::string magic;
    int most;
    in >> magic >> grey.width >> grey.height >> most;
    // Takes exactly one byte: skipping white space would also swallow first pixels of value 10 or
    // 32.
    in.get();
    // A failed run prints no header, so the magic stays empty and the caller gets a page of 0 by
    // 0.
    if (magic != "P5" || most != 255)
        return GreyPage{};
    grey.pixels.resize((size_t)grey.width * (size_t)grey.height);
    in.read(reinterpret_cast<char *>(grey.pixels.data()), (std::streamsize)grey.pixels.size());
    return grey;
}
