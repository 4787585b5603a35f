// Every text box of the programming programs' dialogs carries, as the name that
// assistive technology reads, the caption a sighted user reads for it: the label
// beside it (or right above it), or, for a box without a label of its own, the
// captions listed below. Each dialog opens as the program opens it (the main
// window's dialog table, a dialog's own button), in both editions and both
// languages; every page of a tab set and every part a dialog shows on request is
// visited, and a grid's cell editor is opened on a cell.
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/Module1.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/FrmEMG.h"
#include "mainwindow/FrmPassWord.h"
#include "mainwindow/FrmTestData.h"
#include "mainwindow/LoadFrmLink.h"
#include "options/FrmOption.h"
#include "options/logic/OptionLogic.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/Frm5ToneDefTS.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmDTMFSpecial.h"
#include "signalling/FrmMSK.h"
#include "signalling/FrmSpecial.h"
#include "signalling/Tone5Grid.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/ScriptedMessages.h"
#include "unit/ProfileScope.h"

#include <QAbstractSpinBox>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <map>
#include <memory>

using FormDriving::WhenOpen;

using Module1::Lang;
using Module1::Option;

namespace {

// The name assistive technology reads for the widget.
QString AccessibleName(QWidget* w) {
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
    return face ? face->text(QAccessible::Name) : QString();
}

// A box the user reads or types text in (the edit part of a list or a spin box
// is named through its owner).
bool IsTextBox(QWidget* w) {
    if (qobject_cast<QLineEdit*>(w)) {
        QWidget* owner = w->parentWidget();
        return !qobject_cast<QComboBox*>(owner) && !qobject_cast<QAbstractSpinBox*>(owner);
    }
    return qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
           qobject_cast<QAbstractSpinBox*>(w);
}

QRect InWindow(QWidget* w, QWidget* window) {
    return QRect(w->mapTo(window, QPoint(0, 0)), w->size());
}

// How far a caption may stand from its box (pixels): on its left (a short
// caption in a wide place, as "to" between two channel numbers), or above it.
constexpr int kNearLeft = 90;
constexpr int kNearAbove = 40;

// The caption a sighted user reads for the box: the nearest shown label on its
// left on the same line, else the nearest one right above it.
QLabel* CaptionBeside(QWidget* box, QWidget* window) {
    const QRect b = InWindow(box, window);
    QLabel* left = nullptr;
    QLabel* above = nullptr;
    int leftGap = kNearLeft + 1;
    int aboveGap = kNearAbove + 1;
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->isVisible() || label->text().isEmpty()) continue;
        const QRect l = InWindow(label, window);
        const int toLeft = b.left() - (l.right() + 1);
        if (l.top() <= b.center().y() && b.center().y() <= l.bottom() && toLeft >= 0 && toLeft < leftGap) {
            left = label;
            leftGap = toLeft;
        }
        const int toTop = b.top() - (l.bottom() + 1);
        if (l.left() < b.right() && l.right() > b.left() && toTop >= 0 && toTop < aboveGap) {
            above = label;
            aboveGap = toTop;
        }
    }
    return left ? left : above;
}

// The box's object name, and the name it is to have.
using Names = std::map<QString, QString>;

// The boxes checked so far, each by its window's name and its own. Not by address:
// a sub-dialog closed and the next one opened may reuse the first one's addresses.
using CheckedBoxes = QSet<QString>;
QString BoxKey(const QWidget* box) {
    return box->window()->objectName() + QLatin1Char('/') + box->objectName();
}

// Checks every text box the dialog shows now that has not been checked yet: its
// name is not empty, not the window's title, and is its caption (the label
// beside it, or the name listed for it).
void CheckShownBoxes(QWidget* dialog, const Names& listed, CheckedBoxes& checked) {
    for (QWidget* box : dialog->findChildren<QWidget*>()) {
        if (!IsTextBox(box) || !box->isVisible() || checked.contains(BoxKey(box))) continue;
        checked.insert(BoxKey(box));
        const QString what = dialog->objectName() + QLatin1Char('.') + box->objectName();
        const QString name = AccessibleName(box);
        QVERIFY2(!name.isEmpty(), qPrintable(what + " has no name"));
        QVERIFY2(name != dialog->windowTitle(), qPrintable(what + " is named as its window"));
        QString expected;
        if (const auto it = listed.find(box->objectName()); it != listed.end()) {
            expected = it->second;
        } else {
            QLabel* caption = CaptionBeside(box, dialog);
            QVERIFY2(caption, qPrintable(what + " has no caption beside it"));
            expected = caption->text();
        }
        QVERIFY2(name == expected, qPrintable(what + ": \"" + name + "\", its caption \"" + expected + "\""));
    }
}

// Checks the boxes of every page of every tab set in turn (a nested set while its
// page is shown).
void CheckAllPages(QWidget* dialog, const Names& listed, CheckedBoxes& checked) {
    CheckShownBoxes(dialog, listed, checked);
    for (QTabWidget* tabs : dialog->findChildren<QTabWidget*>())
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            CheckShownBoxes(dialog, listed, checked);
        }
}

// One dialog as the program opens it: `open` opens it and returns once it has
// closed; the check runs while it is open and counts the boxes checked.
struct DialogCase {
    const char* name;
    std::function<void(int& boxes)> open;
};

// Opens the dialog of type D through the program's row of it, checks it in full,
// and lets `more` show further parts and check them.
template <class D>
void OpenFromTable(int& boxes, std::function<Names()> listed,
                   std::function<void(D*, CheckedBoxes&)> more = {}) {
    bool opened = false;
    WhenOpen<D>([&](D* d) {
        opened = true;
        CheckedBoxes checked;
        CheckAllPages(d, listed(), checked);
        if (more && !QTest::currentTestFailed()) more(d, checked);
        boxes = static_cast<int>(checked.size());
    });
    ProgramDialogs dialogs;
    const TEditDialog* row = dialogs.Find(D::staticMetaObject.className());
    QVERIFY(row);
    row->Open(nullptr);
    QVERIFY(opened);
}

// Shows a dialog that the program builds and shows itself, and checks it.
template <class D> void OpenOwn(int& boxes, const Names& listed = {}) {
    D dialog(nullptr);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    CheckedBoxes checked;
    CheckAllPages(&dialog, listed, checked);
    boxes = static_cast<int>(checked.size());
}

Names None() {
    return {};
}

const DialogCase kDialogs[] = {
    {"FrmOption",
     [](int& boxes) {
         OpenFromTable<FrmOption>(boxes, [] {
             Names n; // the power-on message, a box a character, under one caption
             for (int j = 0; j < OptionLogic::kMessageLength; ++j)
                 n[QStringLiteral("Text1_%1").arg(j)] = Lang(1739) + QStringLiteral(" %1").arg(j + 1);
             return n;
         });
     }},
    {"FrmCHEdit",
     [](int& boxes) {
         bool opened = false;
         WhenOpen<FrmCHEdit>([&](FrmCHEdit* d) {
             opened = true;
             Names n; // the name, a box a character, under one caption
             for (int i = 2; i <= 7; ++i)
                 n[QStringLiteral("Text1_%1").arg(i)] = Lang(1103) + QStringLiteral(" %1").arg(i - 1);
             CheckedBoxes checked;
             CheckAllPages(d, n, checked);
             boxes = static_cast<int>(checked.size());
         });
         ProgramDialogs().Find("FrmCHEdit")->OpenChannel(nullptr, gChannel[0].No);
         QVERIFY(opened);
     }},
    {"FrmCHBatch",
     [](int& boxes) {
         // Every item ticked: every value box shows.
         for (auto& flag : gBatchFun.Flag)
             flag = 1;
         OpenFromTable<FrmCHBatch>(boxes, [] {
             // Boxes captioned by the option button beside them.
             return Names{{"Text1_0", Lang(4003)},
                          {"Text2_2", Lang(4053)},
                          {"Text2_3", Lang(4050)},
                          {"Text2_7", Lang(4057)},
                          {"Text2_8", Lang(4058)}};
         });
     }},
    {"FrmDTMF",
     [](int& boxes) {
         OpenFromTable<FrmDTMF>(boxes, None, [](FrmDTMF* d, CheckedBoxes& checked) {
             WhenOpen<FrmDTMFSpecial>([&checked](FrmDTMFSpecial* s) { CheckAllPages(s, {}, checked); });
             d->CommandSpecial->click();
         });
     }},
    {"Frm2Tone",
     [](int& boxes) {
         OpenFromTable<Frm2Tone>(boxes, None, [](Frm2Tone* d, CheckedBoxes& checked) {
             // The call grid's tone editor, opened on the second call.
             d->SSTab1->setCurrentIndex(0);
             d->MSHFlexGrid1->setCurrentCell(1, 0);
             QVERIFY(d->Text1->isVisible());
             CheckShownBoxes(d, {{"Text1", Option(60054) + QStringLiteral(" 1")}}, checked);
         });
     }},
    {"Frm5Tone",
     [](int& boxes) {
         OpenFromTable<Frm5Tone>(
             boxes,
             [] {
                 // The tone table, named after its heading.
                 return Names{{"Text1", Option(60085)}};
             },
             [](Frm5Tone* d, CheckedBoxes& checked) {
                 // The code grid's digits editor, opened on the fourth code.
                 d->MSHFlexGrid1->SetCell(4, 2);
                 QVERIFY(d->Text3->isVisible());
                 CheckShownBoxes(d, {{"Text3", Option(60079) + QStringLiteral(" 3")}}, checked);
                 // The user standard's editor and the special-call builder, both of its parts.
                 WhenOpen<Frm5ToneDefTS>([&checked](Frm5ToneDefTS* s) { CheckAllPages(s, {}, checked); });
                 d->Command4->click();
                 WhenOpen<FrmSpecial>([&checked](FrmSpecial* s) {
                     CheckAllPages(s, {}, checked);
                     s->Combo1[1]->setCurrentIndex(1);
                     CheckAllPages(s, {}, checked);
                 });
                 d->Command2->click();
             });
     }},
    {"FrmMSK", [](int& boxes) { OpenFromTable<FrmMSK>(boxes, None); }},
    {"FrmCommuBook",
     [](int& boxes) {
         OpenFromTable<FrmCommuBook>(boxes, None, [](FrmCommuBook* d, CheckedBoxes& checked) {
             // The grid's editor on the third entry's name, then on its call ID.
             d->MSFlexGrid1->setCurrentCell(2, 1);
             QVERIFY(d->Text1->isVisible());
             CheckShownBoxes(d, {{"Text1", Lang(1801) + QStringLiteral(" 2")}}, checked);
             checked.remove(BoxKey(d->Text1));
             d->MSFlexGrid1->setCurrentCell(2, 0);
             QVERIFY(d->Text1->isVisible());
             CheckShownBoxes(d, {{"Text1", QStringLiteral("Call ID 2")}}, checked);
         });
     }},
    {"FrmEMG",
     [](int& boxes) {
         // The maintenance reason's caption stands on two lines in English.
         OpenOwn<FrmEMG>(boxes, {{"Text1_4", gLanguage == 1 ? QStringLiteral("Maintained Description")
                                                            : QStringLiteral("维修原因")}});
     }},
    {"FrmTestData", [](int& boxes) { OpenOwn<FrmTestData>(boxes); }},
    {"FrmPassWord", [](int& boxes) { OpenOwn<FrmPassWord>(boxes); }},
    {"LoadFrmLink",
     [](int& boxes) {
         // The instructions, named after their heading.
         OpenOwn<LoadFrmLink>(boxes, {{"Text1", QString::fromStdString(ModFunLang::GetMsgText(9014))}});
     }},
};

} // namespace

class TestBoxNames : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() {
        folder.reset();
        Edition::SetCurrentProfile(Edition::EditionA());
    }

    void everyBoxIsNamedByItsCaption_data() {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<bool>("editionB");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("boxes"); // how many boxes the dialog shows, its sub-dialogs' too
        struct Row {
            const char* dialog;
            int boxesA;
            int boxesB;
        };
        const Row rows[] = {
            {"FrmOption", 14, 14}, {"FrmCHEdit", 9, 9},     {"FrmCHBatch", 13, 13}, {"FrmDTMF", 22, 22},
            {"Frm2Tone", 53, 5},   {"Frm5Tone", 26, 26},    {"FrmMSK", 7, 7},       {"FrmCommuBook", 1, 1},
            {"FrmEMG", 12, 12},    {"FrmTestData", 16, 16}, {"FrmPassWord", 1, 1},  {"LoadFrmLink", 1, 1},
        };
        for (const Row& r : rows)
            for (bool b : {false, true})
                for (int language : {1, 2})
                    QTest::addRow("%s %s %s", r.dialog, b ? "B" : "A", language == 1 ? "en" : "zh")
                        << QString::fromLatin1(r.dialog) << b << language << (b ? r.boxesB : r.boxesA);
    }
    void everyBoxIsNamedByItsCaption() {
        QFETCH(QString, dialog);
        QFETCH(bool, editionB);
        QFETCH(int, language);
        QFETCH(int, boxes);
        Edition::SetCurrentProfile(editionB ? ProgramRow("VRN761_D") : Edition::EditionA());
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        Msg::ScopedScriptedMessages msgs;

        const DialogCase* found = nullptr;
        for (const DialogCase& c : kDialogs)
            if (dialog == QLatin1String(c.name)) found = &c;
        QVERIFY(found);
        int checked = -1;
        found->open(checked);
        if (QTest::currentTestFailed()) return;
        QCOMPARE(checked, boxes);
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestBoxNames)
#include "tst_boxnames.moc"
