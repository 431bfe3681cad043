// The program headless with its real register and chart windows: the shell's test fixture with
// the report procedures put back, records added to the account as the forms add them, and the
// lines, rows and pixels a user sees.
#pragma once

#include "frame_fixture.h"

#include "data/INIT.h"

#include <QImage>

#include <string>
#include <vector>

class ReportTest : public FrameTest {
  protected:
    void SetUp() override;

    // Fills the pending record and links a fresh pending record behind it, as the frame does
    // after a stored form. Answers the record.
    MainStruct *Add(short id, const char *amount, const char *order = "",
                    const char *date = "01/02/93", const char *number = "");
    // Adds count records of all fourteen kinds in turn, with varied dates, numbers, payees,
    // amounts, types and marks.
    void AddGenerated(int count);

    // Runs the Report or Graph command and answers the window it opened (0 when none did).
    HWND Open(UINT command);
    // The register's list box.
    static HWND ListOf(HWND reg);
    static std::vector<std::string> Lines(HWND list);
    static int Selected(HWND list);
    // The centre of line n of the list, in the list box's client coordinates.
    static POINT LineCentre(HWND list, int n);
    // Sets the window's client area to width x height pixels.
    static void SetClientSize(HWND hwnd, int width, int height);
    // The window's client area as the user sees it now; saved as name.png into the folder named
    // by TWK_GRAB_DIR when that is set.
    static QImage Grab(HWND hwnd, const std::string &name = "");
    // The window's client area as the screen holds it: what its last paints left there, without
    // painting it again as Grab does.
    static QImage Shown(HWND hwnd);
    // File / Open of the account file at path, the current account cleared when it has records.
    void OpenAccount(const std::string &path);
};

// Counts the paint messages a window gets, by subclassing it for as long as the object lives.
class PaintCounter {
  public:
    explicit PaintCounter(HWND hwnd);
    ~PaintCounter();
    int Paints() const;

  private:
    HWND hwnd_;
};

// COLORREF of an image pixel.
COLORREF PixelAt(const QImage &image, int x, int y);
