// The PDF of checks and registers, drawn in memory and written whole, and the application object
// the drawing needs.
#include "print/DRAW.h"

#include "data/SAVE.h"
#include "print/PAINT.h"

#include <QBuffer>
#include <QByteArray>
#include <QGuiApplication>
#include <QPdfWriter>

#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

// Draws into a PDF in memory with `paint`; false when the writer could not be painted on.
template <typename Paint>
bool FPdf(const std::string &title, std::string &pdf, std::string &error, Paint paint) {
    FPrintingStartup();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    bool painted;
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(72);
        writer.setCreator("Tallowick");
        writer.setTitle(QString::fromStdString(title));
        FSetUpPage(writer);
        painted = paint(writer);
    }
    if (!painted) {
        error = "the PDF could not be drawn";
        return false;
    }
    pdf.assign(bytes.constData(), (size_t)bytes.size());
    return true;
}

} // namespace

void FPrintingStartup() {
    if (QCoreApplication::instance() != nullptr)
        return;
    // No display is needed to draw a PDF, whatever the environment names. The toolkit's notes
    // on its surroundings (no runtime folder, no session) mean nothing to a PDF, and stay off
    // the tool's standard error; its failures are told by the tool.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &, const QString &text) {
        if (type == QtCriticalMsg || type == QtFatalMsg)
            std::fprintf(stderr, "twk: %s\n", text.toLocal8Bit().constData());
    });
    static int argc = 1;
    static char name[] = "twk";
    static char *argv[] = {name, nullptr};
    static QGuiApplication *application = new QGuiApplication(argc, argv);
    (void)application;
}

bool FChecksPdf(const CheckJob &job, std::string &pdf, std::vector<std::string> &notes,
                std::string &error) {
    if (!FCheckJobFits(job, error))
        return false;
    return FPdf(job.layout.title, pdf, error,
                [&](QPdfWriter &writer) { return FPaintChecks(writer, job, notes); });
}

bool FRegisterPdf(const RegisterJob &job, std::string &pdf, std::string &error) {
    return FPdf(job.title, pdf, error,
                [&](QPdfWriter &writer) { return FPaintRegister(writer, job); });
}

bool FWritePdfFile(const std::string &path, const std::string &pdf, std::string &error) {
    auto write = [&](int fd) {
        for (size_t done = 0; done < pdf.size();) {
            ssize_t n = ::write(fd, pdf.data() + done, pdf.size() - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                return false;
            done += (size_t)n;
        }
        return true;
    };
    if (FWriteWhole(path.c_str(), write) == 0)
        return true;
    error = path + ": cannot be written: " + FSaveFailure() + " (it is as it was)";
    return false;
}
