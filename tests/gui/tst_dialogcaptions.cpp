// Every field of every dialog is told by its caption: a screen reader that reads
// a dialog through Qt's accessibility interface says, for each list, spin box,
// text box, slider and table the dialog shows, the caption a sighted user reads
// for it, never only its value. Every list offers its chosen item as its text,
// and an item chosen with the arrow keys becomes that text and is told as a
// change of it, its caption unchanged. Every dialog of the program's dialog table opens
// as the program opens it, for every programming program, in English and
// Chinese; every page of a tab set, the parts a dialog shows on request and the
// dialogs it opens itself are visited; then the main window and its own small
// windows. Each option button is told with its group, and nothing stands shown
// out of sight, where Tab or a screen reader would reach it unseen.
#include "channels/FrmCHBatch.h"
#include "channels/FrmCHEdit.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "options/FrmOption.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmCommuBook.h"
#include "signalling/FrmDTMF.h"
#include "signalling/FrmSpecial.h"
#include "signalling/Tone5Grid.h"
#include "support/DialogTour.h"
#include "support/FieldCaptions.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/ListTexts.h"
#include "support/ProgramRows.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <string>

using FormDriving::WhenOpen;

namespace {

// What has been checked and what was found, for one program in one language.
struct Walk {
    QSet<QString> checked;
    QStringList faults;
    AccessibleEvents log;

    void Window(QWidget* w) {
        FieldCaptions::OnEveryPage(w, [this, w] { Shown(w); });
    }
    void Shown(QWidget* w) {
        FieldCaptions::CheckShown(w, checked, faults);
        ListTexts::CheckShown(w, checked, faults, log);
    }
    // A dialog the open one opens itself: checked while it is open.
    template <class D> void Opened(QPushButton* button) {
        QVERIFY2(DialogTour::OpenedBy<D>(button, [this](D* d) { Window(d); }), D::staticMetaObject.className());
    }
};

// The parts a dialog of the table shows only on request, and the dialogs it
// opens itself, by its form's name: shown and checked while it is open.
using Parts = std::function<void(QDialog*, Walk&)>;
const std::map<std::string, Parts>& PartsOnRequest() {
    static const std::map<std::string, Parts> parts = {
        {"FrmOption",
         [](QDialog* d, Walk& walk) {
             // The extra display choice, shown with the display mode's second item.
             auto* option = static_cast<FrmOption*>(d);
             option->Combo1[0]->setCurrentIndex(1);
             walk.Shown(d);
         }},
        {"FrmCHBatch",
         [](QDialog* d, Walk& walk) {
             // The other page of the batch editor: the items to apply.
             static_cast<FrmCHBatch*>(d)->CommandFun->click();
             walk.Window(d);
         }},
        {"FrmCHEdit",
         [](QDialog* d, Walk& walk) {
             // The other tone lists and every signalling entry list.
             auto* edit = static_cast<FrmCHEdit*>(d);
             edit->Combo1[5]->setCurrentIndex(2);
             edit->Combo1[10]->setCurrentIndex(1);
             walk.Shown(d);
             edit->Combo1[10]->setCurrentIndex(2); // both DCS: both inverted ticks
             walk.Shown(d);
             for (int type = 2; type < edit->Combo1[4]->count(); ++type) {
                 edit->Combo1[4]->setCurrentIndex(type);
                 walk.Shown(d);
             }
         }},
        {"FrmDTMF",
         [](QDialog* d, Walk& walk) { walk.Opened<QDialog>(static_cast<FrmDTMF*>(d)->CommandSpecial); }},
        {"Frm2Tone",
         [](QDialog* d, Walk& walk) {
             // The call table's cell editor.
             auto* tone = static_cast<Frm2Tone*>(d);
             tone->SSTab1->setCurrentIndex(0);
             tone->MSHFlexGrid1->setCurrentCell(1, 0);
             walk.Shown(d);
         }},
        {"Frm5Tone",
         [](QDialog* d, Walk& walk) {
             // The code grid's cell editors (a code with digits has them all), the
             // user standard and the special call (both of its kinds).
             auto* tone = static_cast<Frm5Tone*>(d);
             tone->MSHFlexGrid1->SetCell(4, 2);
             tone->Text3->setText(QStringLiteral("12345"));
             for (int col = 2; col <= 5; ++col) {
                 tone->MSHFlexGrid1->SetCell(4, col);
                 walk.Shown(d);
             }
             walk.Opened<QDialog>(tone->Command4);
             WhenOpen<FrmSpecial>([&walk](FrmSpecial* s) {
                 walk.Window(s);
                 s->Combo1[1]->setCurrentIndex(1);
                 walk.Window(s);
             });
             tone->Command1->click();
         }},
        {"FrmCommuBook",
         [](QDialog* d, Walk& walk) {
             // The book's cell editor.
             static_cast<FrmCommuBook*>(d)->MSFlexGrid1->setCurrentCell(2, 1);
             walk.Shown(d);
         }},
    };
    return parts;
}

QString Report(const Walk& walk) {
    return QString::number(walk.faults.size()) +
           QStringLiteral(" controls a screen reader tells amiss:\n  ") +
           walk.faults.join(QStringLiteral("\n  "));
}

} // namespace

class TestDialogCaptions : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void cleanup() {
        folder.reset();
        Edition::SetCurrentProfile(Edition::EditionA());
    }

    void everyFieldIsToldByItsCaption_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("language");
        for (const TEditionProfile* p : Edition::AllProfiles())
            for (int language : {1, 2}) {
                const QString name =
                    QString::fromUtf8(p->ProgramName.data(), static_cast<qsizetype>(p->ProgramName.size()));
                QTest::addRow("%s %s", qPrintable(name), language == 1 ? "en" : "zh") << name << language;
            }
    }
    void everyFieldIsToldByItsCaption() {
        QFETCH(QString, program);
        QFETCH(int, language);
        Edition::SetCurrentProfile(ProfileOf(program));
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        DialogTour::ShowEveryPart();
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        Msg::ScopedScriptedMessages msgs;

        Walk walk;
        const QStringList missing = DialogTour::Tour([&walk](QWidget* w, const std::string& form) {
            walk.Window(w);
            if (const auto it = PartsOnRequest().find(form); it != PartsOnRequest().end())
                it->second(static_cast<QDialog*>(w), walk);
        });
        QVERIFY2(missing.isEmpty(), qPrintable(missing.join(", ")));

        if (!walk.faults.isEmpty()) qInfo().noquote() << Report(walk);
        QVERIFY2(walk.faults.isEmpty(), "faults listed above");
        // Every dialog was walked: the fields of all of them together.
        QVERIFY2(walk.checked.size() > 150, qPrintable(QString::number(walk.checked.size())));
    }

private:
    std::unique_ptr<TestProgramFolder> folder;
};

QTEST_MAIN(TestDialogCaptions)
#include "tst_dialogcaptions.moc"
