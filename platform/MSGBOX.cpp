// Message boxes on QMessageBox, run by the layer's modal loop.
#include "MSGBOX.h"

#include "MODAL.h"
#include "TEXT.h"

#include "CAPTION.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>

#include <algorithm>

namespace {

struct Choice {
    int answer;
    const char *text;
    QMessageBox::ButtonRole role;
};

std::vector<Choice> Choices(UINT type) {
    switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
        return {{IDOK, "OK", QMessageBox::AcceptRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_ABORTRETRYIGNORE:
        return {{IDABORT, "&Abort", QMessageBox::RejectRole},
                {IDRETRY, "&Retry", QMessageBox::AcceptRole},
                {IDIGNORE, "&Ignore", QMessageBox::AcceptRole}};
    case MB_YESNOCANCEL:
        return {{IDYES, "&Yes", QMessageBox::YesRole},
                {IDNO, "&No", QMessageBox::NoRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    case MB_YESNO:
        return {{IDYES, "&Yes", QMessageBox::YesRole}, {IDNO, "&No", QMessageBox::NoRole}};
    case MB_RETRYCANCEL:
        return {{IDRETRY, "&Retry", QMessageBox::AcceptRole},
                {IDCANCEL, "Cancel", QMessageBox::RejectRole}};
    }
    return {{IDOK, "OK", QMessageBox::AcceptRole}};
}

// Long texts wrap at the box's width, so that it stays well inside a small screen: a path may
// also break after each of its slashes (before a digit too), and a run of characters with no
// place to break (a long file name) after every kLongestRun characters. Zero-width spaces mark
// the places; the text read back is the program's own.
constexpr int kLongestRun = 32;

QString Breakable(const QString &text) {
    QString out;
    int run = 0;
    for (QChar c : text) {
        out += c;
        bool breaks = c.isSpace() || c == '-';
        run = breaks ? 0 : run + 1;
        if (c == '/' || c == '\\' || run >= kLongestRun) {
            out += QChar(0x200B);
            run = 0;
        }
    }
    return out;
}

// A box without a Cancel button and with more than one button (Yes and No) cannot be escaped:
// Escape does nothing and there is no close box, so the user has to choose.
//
// It shows a text of any length, and lays out at most kMostCharacters of it: its start and its
// end. One that still wraps into more lines than the screen holds (many short lines, or words of
// wide letters that take a line each) loses more of its middle as it is shown, a few times at
// the most.
class Box : public QMessageBox {
  public:
    int escape = 0; // the answer of Escape and the close box, or 0

    void SetWhole(const QString &text) {
        whole_ = TextCut(text, kMostCharacters);
        setText(Breakable(whole_));
    }

  protected:
    void showEvent(QShowEvent *event) override {
        QMessageBox::showEvent(event);
        FitTheScreen();
    }
    void keyPressEvent(QKeyEvent *event) override {
        if (event->key() == Qt::Key_Escape) {
            if (QAbstractButton *button = EscapeButton())
                button->click();
            return;
        }
        QMessageBox::keyPressEvent(event);
    }
    void closeEvent(QCloseEvent *event) override {
        event->ignore();
        if (QAbstractButton *button = EscapeButton())
            button->click();
    }

  private:
    static constexpr qsizetype kMostCharacters = 1024;
    static constexpr int kMostTries = 4;

    void FitTheScreen() {
        const auto *label = findChild<QLabel *>("qt_msgbox_label");
        if (!screen() || !label)
            return;
        const int room = screen()->availableGeometry().height();
        qsizetype length = whole_.size();
        for (int tries = 0; tries < kMostTries && frameGeometry().height() > room; ++tries) {
            // The text's height goes with its length: keep the share of it that fits, less a
            // tenth.
            const int over = frameGeometry().height() - room;
            const int height = std::max(1, label->height());
            length = length * std::max(0, height - over) * 9 / (height * 10);
            setText(Breakable(TextCut(whole_, length)));
        }
    }

    QAbstractButton *EscapeButton() const {
        for (QAbstractButton *b : buttons())
            if (escape && b->property("twkAnswer").toInt() == escape)
                return b;
        return nullptr;
    }

    QString whole_; // the text, at most kMostCharacters of it
};

QMessageBox::Icon IconOf(UINT type) {
    switch (type & MB_ICONMASK) {
    case MB_ICONHAND: return QMessageBox::Critical;
    case MB_ICONQUESTION: return QMessageBox::Question;
    case MB_ICONEXCLAMATION: return QMessageBox::Warning;
    case MB_ICONASTERISK: return QMessageBox::Information;
    }
    return QMessageBox::NoIcon;
}

} // namespace

int MessageBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    auto *box = new Box();
    box->setWindowTitle(TextToQt(caption ? caption : "Error"));
    box->setTextFormat(Qt::PlainText);
    box->SetWhole(TextToQt(text));
    box->setIcon(IconOf(type));
    box->setProperty("twkType", type);
    std::vector<Choice> choices = Choices(type);
    int defaultIndex = (type & MB_DEFBUTTON3) ? 2 : (type & MB_DEFBUTTON2) ? 1 : 0;
    int escape = choices.size() == 1 ? choices[0].answer : 0;
    for (size_t i = 0; i < choices.size(); ++i) {
        QPushButton *button = box->addButton(choices[i].text, choices[i].role);
        button->setProperty("twkAnswer", choices[i].answer);
        if ((int)i == defaultIndex || (defaultIndex >= (int)choices.size() && i == 0))
            box->setDefaultButton(button);
        if (choices[i].answer == IDCANCEL)
            escape = IDCANCEL;
    }
    box->escape = escape;
    CaptionInstall(box, escape != 0);
    ModalState state;
    state.kind = ModalKind::MessageBox;
    state.widget = box;
    state.result = escape ? escape : choices.back().answer;
    state.forceEnd = [escape](ModalState &s) {
        s.result = escape ? escape : IDCANCEL;
        s.ended = true;
    };
    QObject::connect(box, &QMessageBox::buttonClicked, [&state](QAbstractButton *button) {
        state.result = button->property("twkAnswer").toInt();
        state.ended = true;
    });
    QObject::connect(box, &QDialog::finished, [&state]() { state.ended = true; });
    ModalRunWindow(owner, state, nullptr);
    delete state.widget.data();
    return state.result;
}
