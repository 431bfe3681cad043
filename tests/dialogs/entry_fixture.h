// What the entry form tests share: the program started on its own frame, entry commands run
// with their message boxes noted and answered, stored records set up, and keys typed as a user.
#pragma once

#include "frame_fixture.h"

#include "data/DEFAULT.h"
#include "data/INIT.h"
#include "dialogs/FORMS.h"
#include "shell/GLOBAL.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QtCore/Qt>

#include <functional>
#include <string>
#include <vector>

inline std::string Today() {
    char date[16];
    FDateStamp(date);
    return date;
}

struct Message {
    std::string caption;
    std::string text;
    UINT icon;
};

class EntryFormTest : public FrameTest {
  protected:
    void SetUp() override {
        FrameTest::SetUp();
        BeforeStart();
        Start();
    }
    // What a test needs in place before the program starts.
    virtual void BeforeStart() {}

    // A hook that notes and answers the message boxes and hands the forms to act.
    std::function<void(TestModal &)> Answering(const std::function<void(TestModal &)> &act) {
        return [this, &act](TestModal &m) {
            if (m.Kind() == TestModalKind::MessageBox) {
                messages.push_back({m.Caption(), m.Text(), m.Icon()});
                m.Answer(IDOK);
                return;
            }
            act(m);
        };
    }

    // Runs the entry command; act drives the form (each time it opens), every message box on
    // top of it is noted and answered with OK.
    int Enter(UINT command, const std::function<void(TestModal &)> &act) {
        TestModalHook hook(Answering(act));
        Command(command);
        RunLoop();
        return hook.Opened() - (int)messages.size();
    }

    // Appends a stored record of kind with number and date, as if entered earlier.
    MainStruct *Stored(short kind, const char *number, const char *date = "01/02/24") {
        MainStruct *fresh = FInitMainStruct();
        MainStruct *record = head;
        record->id = kind;
        FCopyField(record->number, number);
        FCopyField(record->date, date);
        FCopyField(record->amount, "1");
        record->next = fresh;
        head = fresh;
        return record;
    }

    // Runs the form of templateName on record as a register does: head points at it meanwhile.
    int Edit(MainStruct *record, const char *templateName,
             const std::function<void(TestModal &)> &act) {
        TestModalHook hook(Answering(act));
        temp = head;
        head = record;
        int result = BWCCDialogBox(hInst, templateName, hWndFrame, FFormProc(templateName));
        head = temp;
        return result;
    }

    std::vector<Message> messages;
};

// Types into the focused control, as a user at the keyboard does.
inline void TypeKeys(TestModal &m, const std::string &text) {
    TestType(GetFocus(), text);
    m.Pump();
}

// Alt and a letter: the button whose text underlines it is pressed, as a click that shows the
// button down for a moment, so the press is waited for.
inline void AltKey(TestModal &m, int qtKey, const std::function<bool()> &pressed) {
    m.Key(qtKey, Qt::AltModifier);
    QDeadlineTimer deadline(5000);
    while (!pressed() && !deadline.hasExpired()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        m.Pump();
    }
    EXPECT_TRUE(pressed()) << "Alt+" << (char)qtKey;
}

// Empties a field as a user does: select all, Delete.
inline void Clear(TestModal &m, int id) {
    m.Type(id, "");
    m.Key(Qt::Key_Delete);
}
