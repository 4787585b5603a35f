// Through every dialog by keyboard, as a blind user goes through it. Tab from the
// first field reaches every field once, in reading order, and the buttons last
// (support/TabOrder.h says what that means). And as a screen reader listens:
// each control Tab reaches is told as focused before anything of its caret
// (a screen reader takes a caret report for the focus change and says nothing
// of the control), and a text box left without typing tells of no change of
// its text unless its text did change as it was left (a box may be put right:
// an empty custom tone becomes 151.1).
// Every dialog of the program's dialog table, for every programming program, as
// the program opens it, with the pages a dialog shows on request and the
// dialogs it opens itself; then the main window's own dialogs and the windows of
// the radio link.
#include "channels/FrmCHBatch.h"
#include "options/FrmOption.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmSpecial.h"
#include "support/AccessibleEvents.h"
#include "support/DialogTour.h"
#include "support/FieldCaptions.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"
#include "support/TabOrder.h"

#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QRadioButton>
#include <QStandardPaths>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>

using FormDriving::WhenOpen;

namespace {

// Tabs once round the window, listening as a screen reader does; a line per
// control whose focus was not the first thing told of it as Tab reached it (a
// screen reader takes an earlier report of its caret for the focus change and
// says nothing), and per box that told of a change of its text although it
// holds the text it held.
void CheckWhatIsTold(QWidget* window, QStringList& faults) {
    const QString where = window->objectName() + QLatin1Char(' ');
    QMap<QLineEdit*, QString> before;
    for (QLineEdit* box : window->findChildren<QLineEdit*>())
        before.insert(box, box->text());
    AccessibleEvents heard;
    qsizetype told = 0;
    auto reached = [&](QWidget* now) {
        for (qsizetype i = told; i < heard.events.size(); ++i) {
            const AccessibleEvents::Event& e = heard.events[i];
            if (e.object != now) continue;
            if (e.type == QAccessible::TextCaretMoved)
                faults << where + TabOrder::Name(now) + QStringLiteral(" told of its caret before its focus");
            if (e.type == QAccessible::TextCaretMoved || e.type == QAccessible::Focus) break;
        }
        told = heard.events.size();
    };
    if (TabOrder::TabRound(window, static_cast<int>(TabOrder::Stops(window).size()) + 2, reached).isEmpty())
        faults << where + QStringLiteral("Tab never comes back to where it started");
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        const QStringList changes = heard.TextChanges(it.key());
        if (!changes.isEmpty() && it.key()->text() == it.value())
            faults << where + TabOrder::Name(it.key()) +
                          QStringLiteral(" still holds \"%1\" but told of ").arg(it.value()) +
                          changes.join(QStringLiteral(", "));
    }
}

// What is checked on each window as it is shown.
using Check = std::function<void(QWidget*, QStringList&)>;

struct Walk {
    Check check;
    QStringList faults;
    int windows = 0; // windows and pages checked

    // The window as shown, each page of its tab sets in turn.
    void Window(QWidget* w) {
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w)) {
            faults << w->objectName() + QStringLiteral(" never becomes the active window");
            return;
        }
        FieldCaptions::OnEveryPage(w, [&] {
            check(w, faults);
            ++windows;
        });
    }
    // A dialog the open one opens itself: walked while it is open.
    template <class D> void Opened(QPushButton* button) {
        if (!DialogTour::OpenedBy<D>(button, [this](D* d) { Window(d); }))
            faults << button->objectName() + QStringLiteral(" opens no dialog");
    }
};

// The parts a dialog of the table shows on request, and the dialogs it opens
// itself, by its form's name.
using Parts = std::function<void(QDialog*, Walk&)>;
const std::map<std::string, Parts>& PartsOnRequest() {
    static const std::map<std::string, Parts> parts = {
        {"FrmOption",
         [](QDialog* d, Walk& walk) {
             // The extra display choice, shown with the display mode's second item.
             static_cast<FrmOption*>(d)->Combo1[0]->setCurrentIndex(1);
             walk.Window(d);
         }},
        {"FrmCHBatch",
         [](QDialog* d, Walk& walk) {
             // The range and the editors that the option buttons and the encode
             // default tick enable, then the item-choice page.
             auto* batch = static_cast<FrmCHBatch*>(d);
             for (QRadioButton* b : {batch->Option1[1], batch->Option6[1]})
                 b->click();
             batch->Check3[2]->click();
             for (QRadioButton* tx : {batch->Option3[1], batch->Option3[2]}) {
                 tx->click();
                 walk.Window(d);
             }
             batch->CommandFun->click();
             walk.Window(d);
         }},
        {"FrmDTMF",
         [](QDialog* d, Walk& walk) { walk.Opened<QDialog>(static_cast<FrmDTMF*>(d)->CommandSpecial); }},
        {"Frm5Tone",
         [](QDialog* d, Walk& walk) {
             auto* tone = static_cast<Frm5Tone*>(d);
             walk.Opened<QDialog>(tone->Command4);
             walk.Opened<FrmSpecial>(tone->Command1);
         }},
    };
    return parts;
}

// Lists the faults, one a line, and fails when there are any or when the walk
// missed dialogs.
void Report(const Walk& walk) {
    if (!walk.faults.isEmpty()) qInfo().noquote() << walk.faults.join(QLatin1Char('\n'));
    QVERIFY2(walk.faults.isEmpty(),
             qPrintable(QStringLiteral("%1 faults (listed above)").arg(walk.faults.size())));
    QVERIFY2(walk.windows > 20, qPrintable(QString::number(walk.windows)));
}

// Walks every window of the program but its main window, with the parts its
// dialogs show on request.
void WalkProgram(Walk& walk) {
    walk.faults << DialogTour::Tour([&walk](QWidget* w, const std::string& form) {
        if (form == "frmMain") return;
        walk.Window(w);
        if (const auto it = PartsOnRequest().find(form); it != PartsOnRequest().end())
            it->second(static_cast<QDialog*>(w), walk);
    });
}

} // namespace

class TestDialogTabbing : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() {
        msgs.reset();
        folder.reset();
        Edition::SetCurrentProfile(Edition::EditionA());
    }

    void tabFollowsReadingOrder_data() { AddProgramRows(); }
    void tabFollowsReadingOrder() {
        Start();
        Walk walk{TabOrder::Check, {}};
        WalkProgram(walk);
        Report(walk);
    }

    void whatTabTellsAScreenReader_data() { AddProgramRows(); }
    void whatTabTellsAScreenReader() {
        {
            // Qt tells of a box written again with its own text, and it is heard.
            QLineEdit box(QStringLiteral("1"));
            AccessibleEvents heard;
            box.setText(box.text());
            QCOMPARE(heard.TextChanges(&box), QStringList{QStringLiteral("1 -> 1")});
        }
        Start();
        Walk walk{CheckWhatIsTold, {}};
        WalkProgram(walk);
        Report(walk);
    }

private:
    // The program of the row, with new data that shows every part of the dialogs.
    void Start() {
        QFETCH(QString, program);
        Edition::SetCurrentProfile(ProfileOf(program));
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        DialogTour::ShowEveryPart();
        msgs = std::make_unique<Msg::ScopedScriptedMessages>();
    }

    std::unique_ptr<TestProgramFolder> folder;
    std::unique_ptr<Msg::ScopedScriptedMessages> msgs;
};

QTEST_MAIN(TestDialogTabbing)
#include "tst_dialogtabbing.moc"
