// Reading a PDF back as a user's tools read it: its words and their boxes (pdftotext -bbox), its
// page count (pdfinfo), whether qpdf --check accepts it, and a page as grey pixels (pdftoppm).
#pragma once

#include <string>
#include <vector>

struct PdfWord {
    double x_min, y_min, x_max, y_max;
    std::string text; // UTF-8
};

struct PdfPage {
    double width = 0, height = 0;
    std::vector<PdfWord> words;
};

// Runs a shell command; its standard output, and its exit status in `status`.
std::string FRunCommand(const std::string &command, int &status);
// The words of each page, in pdftotext's reading order.
std::vector<PdfPage> FPdfWords(const std::string &path);
// The text of each page as pdftotext -layout lays it out, page by page.
std::vector<std::string> FPdfLayoutText(const std::string &path);
// What qpdf --check says when it does not accept the file; empty when it does.
std::string FQpdfRefusal(const std::string &path);

// A page rendered at 72 pixels an inch in grey: one byte a pixel, 0 black, 255 white.
struct GreyPage {
    int width = 0, height = 0;
    std::vector<unsigned char> pixels;
    unsigned char At(int x, int y) const { return pixels[(size_t)y * (size_t)width + (size_t)x]; }
};
GreyPage FRenderPage(const std::string &path, int page);
