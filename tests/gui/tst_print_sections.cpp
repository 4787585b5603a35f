// The option, DTMF, 2-Tone, 5-Tone and alert pages printed to PDF through the
// print selection, in both languages, on the defaults and on changed data, in
// edition A and in both edition-B programs (whose option and 2-Tone forms lack
// controls of edition A's): every row read back from the PDF shows what the
// dialog shows when it is loaded with the same data. The radio data stays
// byte-identical and unchanged.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModShowFreFun.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "options/FrmAlert.h"
#include "options/FrmOption.h"
#include "printing/FrmPrintList.h"
#include "printing/ModPrint.h"
#include "printing/logic/PrintFrame.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/Tone5Grid.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/PrintReadBack.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace PrintReadBack;

namespace {

QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// The wording comes from the print code's own OnOffText(), so a row built with this checks that
// the box's state reached the page, not how on and off are worded.
QString OnOff(const QCheckBox* box) {
    return Q(ModPrint::OnOffText(box->isChecked() ? 1 : 0));
}

// Looks through all widgets of the application, hidden ones included, and matches by class name,
// so a form that was built but not destroyed is counted even if it was never visible.
int LiveForms(const char* className) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits(className)) ++n;
    return n;
}

// Values away from the defaults in every block these pages print, some of them
// out of range (the dialogs show them repaired, in their controls only).
void ChangeData() {
    // These are references into gRadioData, so each assignment below changes the program's data at
    // once. The indexes used here are repeated in the lists that pagesShowTheDialogs() hands to
    // the check functions and have to stay in step with them.
    TFunctionData& f = gRadioData.FunctionData;
    TOptionData& o = f.OptionData;
    o.DisplayMode = 1; // row 0 then shows list 18 after list 0
    o.Message = "HELLO RADIO!";
    o.Tot = 3;
    o.VoxLevel = 2;
    o.Backlight = 1;
    o.KeyLock = 1;
    o.BusyLock = 1;

    TDTMFData& d = f.DTMFData;
    // A code and its length are stored apart, so both are set together: "123A" with 4, "*0#" with
    // 3.
    d.Code[0].Code = "123A";
    d.Code[0].CodeLen = 4;
    d.Code[15].Code = "*0#";
    d.Code[15].CodeLen = 3;
    d.PttIdBegin.Code = "5551";
    d.PttIdBegin.CodeLen = 4;
    d.KillCode.Code = "24680";
    d.KillCode.CodeLen = 5;
    d.StunCode.Code = "13579";
    d.StunCode.CodeLen = 5;
    d.OwnID = "456";
    d.SideTone = 1;
    d.SendTime = 2;
    d.Ani = 99;       // out of range
    d.PauseTime = -7; // out of range

    TTwoToneData& t = f.TwoToneData;
    // The gap between calls 1 and 5 shows that the page numbers calls by their place in the data,
    // and the odd count leaves the last printed line with a single call.
    for (int i : {0, 1, 5}) {
        TTwoToneCall& c = t.Calls[static_cast<std::size_t>(i)];
        c.Empty = 0;
        c.Tone1.v = static_cast<uint16_t>(10000 + i * 100);
        // The divider is 6000000 over the tone, cut to a whole number: 10000 gives 600, 10100
        // gives 594 and 10500 gives 571.
        c.Tone1Divider.v = static_cast<uint16_t>(6000000 / (10000 + i * 100));
        c.Name.assignWithNul("CALL" + std::to_string(i));
    }
    // Only call 1 gets its second tone set here; the divider follows the same rule, 6000000 /
    // 20000 = 300.
    t.Calls[1].Tone2.v = 20000;
    t.Calls[1].Tone2Divider.v = 300;

    TFiveToneData& v = f.FiveToneData;
    v.OwnId = "12345";
    v.OwnIdLen = 5;
    v.SideTone = 1;
    v.StandardIndex = 3;
    v.InfoCode[0].Function = 3;
    v.InfoCode[0].Response = 1;
    v.InfoCode[0].DigitCount = 4;
    v.InfoCode[0].Digits = "9876";
    v.InfoCode[0].Name.assignWithNul("KILL");
    v.InfoCode[7].DigitCount = 20; // more than its 12 characters: all 12 print
    v.InfoCode[7].Digits = "ABCDEF012345";
    // Here k counts from 1, so codes 1, 5 and 100 go to slots 0, 4 and 99. Their digits become
    // 10001, 10005 and 10100, which tells them apart on the page.
    for (int k : {1, 5, 100}) {
        TFiveToneCode& c = v.Code[static_cast<std::size_t>(k - 1)];
        c.Empty = 0;
        c.DigitCount = 5;
        c.Digits = std::to_string(10000 + k);
        // The remainder keeps the index between 0 and 15: 1, 5 and, for code 100, 4.
        c.StandardIndex = static_cast<uint8_t>(k % 16);
        c.TonePeriod = k == 5 ? 20 : 40; // 20 is out of range: "70"
        c.Name.assignWithNul("FT" + std::to_string(k));
    }

    TAlertData& a = f.AlertData;
    a.AlarmMode = 1;
    a.AlarmTime = 3;
    a.TxTime = 2;
    a.Cycle = 4;
    a.AutoDetect = 1;
    a.PreAlertTime = 3;
    a.ValidTime = 7;
}

} // namespace

// Each test prints through the real selection form, reads the PDF back as text or as word boxes,
// and compares that with dialogs or print texts loaded from the same global data. Language,
// edition profile and radio data are global, so init() and cleanup() put them back around every
// data row.
class TstPrintSections : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<TestProgramFolder> folder;
    // Lives as long as the test object, so data rows of one test write to the same PDF path one
    // after another.
    QTemporaryDir out;

    // Ticks the boxes (Space on each), presses OK and gives the PDF's pages;
    // `printable` receives the printable area of the paper in points.
    QStringList Print(const std::vector<int>& boxes, const QString& pdf,
                      QPageSize::PageSizeId paper = QPageSize::Legal, QRectF* printable = nullptr) {
        // The data rows share a file name. Without this, a print that produced nothing would leave
        // the previous row's PDF in place, and the exists() test at the end would accept its old
        // pages.
        QFile::remove(pdf);
        // Has to exist before OK is clicked and stay alive until the printable area has been read
        // from it below.
        PdfChoice choice(pdf, paper);
        Msg::ScopedScriptedMessages msgs;
        FrmPrintList form;
        form.show();
        // Key presses need an active window. The empty list returned here makes the caller's page
        // count comparison fail instead of letting the test go on without input.
        if (!FormDriving::Activate(form)) return {};
        for (int i : boxes) {
            QCheckBox* box = form.Check1[static_cast<std::size_t>(i)];
            box->setFocus();
            // Space toggles a box, so an index given twice would leave it unticked again.
            QTest::keyClick(box, Qt::Key_Space);
        }
        QTest::mouseClick(form.Command1, Qt::LeftButton);
        // A message during printing does not fail the test by itself; its text goes to the test
        // log to explain a missing or short PDF.
        if (!msgs.shown.empty()) qWarning("%s", msgs.shown[0].text.c_str());
        if (printable) *printable = choice.printable;
        // The file is looked for straight after the click, so printing has to be complete when the
        // click returns.
        return QFile::exists(pdf) ? Pages(PdfText(pdf)) : QStringList();
    }

    // Builds its own dialog from the current data and takes the expected texts from its controls,
    // so language, profile and data must already be set. A failed QVERIFY leaves only this
    // function: the caller still goes on to the next page, and the test is reported as failed. The
    // other check functions work the same way.
    static void CheckOptionPage(const QString& page) {
        FrmOption o;
        QVERIFY(page.contains(o.windowTitle()));
        QString message;
        // The message is spread over seven boxes. An empty box counts as one space, so the
        // characters after it keep their place: "A", "" and "B" give "A B".
        for (int i = 0; i <= 6; ++i)
            message += o.Text1[static_cast<std::size_t>(i)]->text().isEmpty()
                           ? QStringLiteral(" ")
                           : o.Text1[static_cast<std::size_t>(i)]->text();
        QVERIFY(HasRow(page, {o.Label2->text(), message}));
        QString row0 = o.Combo1[0]->currentText();
        // List 18 has no row of its own. Its text is joined to that of list 0 without a separator,
        // and only when list 0 stands on its second entry.
        if (o.Combo1[0]->currentIndex() == 1) row0 += o.Combo1[18]->currentText();
        QVERIFY2(HasRow(page, {o.Label1[0]->text(), row0}), qPrintable(row0));
        // Of lists 0 to 23, this leaves out 0 and 18, which were checked as row 0 above, and 4, 6,
        // 7, 13 and 15, which must be missing from the page and are tested for that below.
        for (int i : {1, 2, 3, 5, 8, 9, 10, 11, 12, 14, 16, 17, 19, 20, 21, 22, 23}) {
            const auto k = static_cast<std::size_t>(i);
            QVERIFY2(HasRow(page, {o.Label1[k]->text(), o.Combo1[k]->currentText()}),
                     qPrintable(o.Label1[k]->text()));
        }
        for (int k : {1, 2, 3})
            QVERIFY(HasRow(page, {o.Check1[static_cast<std::size_t>(k)]->text(),
                                  OnOff(o.Check1[static_cast<std::size_t>(k)])}));
        // Lists that the page leaves out.
        for (int i : {4, 6, 7, 13, 15})
            if (!o.Label1[static_cast<std::size_t>(i)]->text().isEmpty())
                QVERIFY2(!page.contains(o.Label1[static_cast<std::size_t>(i)]->text() + QStringLiteral(" ")),
                         qPrintable(o.Label1[static_cast<std::size_t>(i)]->text()));
    }

    static void CheckDtmfPage(const QString& page) {
        FrmDTMF d;
        QVERIFY(page.contains(d.windowTitle()));
        // Index 4 is missing because that label belongs to a text box, checked after the loop. For
        // the out-of-range values set by ChangeData() the expected text is what the list shows
        // after loading, so the page must carry the same repaired value.
        for (int i : {1, 2, 5, 6, 7, 8, 9, 10, 11, 12}) {
            const auto k = static_cast<std::size_t>(i);
            QVERIFY2(HasRow(page, {d.Label3[k]->text(), d.Combo1[k]->currentText()}),
                     qPrintable(d.Label3[k]->text()));
        }
        QVERIFY(HasRow(page, {d.Label3[4]->text(), d.Text3->text()}));
        QVERIFY(HasRow(page, {d.Check1->text(), OnOff(d.Check1)}));
        // Unused codes are checked too: their label must be on the page although the box beside it
        // is empty.
        for (std::size_t i = 0; i < 20; ++i)
            QVERIFY2(HasRow(page, {d.Label1[i]->text(), d.Text2[i]->text()}),
                     qPrintable(d.Label1[i]->text()));
    }

    // `calls` holds the zero-based numbers of the calls in use, in the order in which they are
    // printed; an empty list checks only the fixed rows.
    static void CheckTwoTonePage(const QString& page, const std::vector<int>& calls) {
        Frm2Tone t;
        QVERIFY(page.contains(t.windowTitle()));
        QVERIFY(HasRow(page, {t.SSTab1->tabText(1)}));
        QVERIFY(HasRow(page, {t.SSTab1->tabText(0)}));
        QVERIFY(HasRow(page, {t.Label2[0]->text(), t.Combo2[0]->currentText(), t.Label2[1]->text(),
                              t.Combo2[1]->currentText()}));
        // One printed line holds two label and value pairs, so i takes 0 and 2 and covers entries
        // 0 to 3. The loop after this one does the same for the lists.
        for (std::size_t i : {0, 2})
            QVERIFY(HasRow(page, {t.Label3[i]->text(), t.Text2[i]->text(), t.Label3[i + 1]->text(),
                                  t.Text2[i + 1]->text()}));
        for (std::size_t i : {0, 2})
            QVERIFY(HasRow(page, {t.Label1[i]->text(), t.Combo1[i]->currentText(), t.Label1[i + 1]->text(),
                                  t.Combo1[i + 1]->currentText()}));
        // The fifth list has no partner, so it shares its line with the check box.
        QVERIFY(HasRow(page,
                       {t.Label1[4]->text(), t.Combo1[4]->currentText(), t.Check1->text(), OnOff(t.Check1)}));
        // The calls in use, two to a line.
        auto call = [&](int e) {
            // The grid row lies one below the call number: call 5 is read from grid row 6 but
            // printed with the number 5.
            return QStringList{QString::number(e), t.TextMatrix(e + 1, 1), t.TextMatrix(e + 1, 2),
                               t.TextMatrix(e + 1, 3)};
        };
        // With calls 0, 1 and 5, the first pass expects 0 and 1 on one line. The second starts at
        // n = 2, finds no fourth entry and expects call 5 alone.
        for (std::size_t n = 0; n < calls.size(); n += 2) {
            QStringList line = call(calls[n]);
            if (n + 1 < calls.size()) line += call(calls[n + 1]);
            QVERIFY2(HasRow(page, line), qPrintable(line.join(QLatin1Char('|'))));
        }
    }

    // Unlike the 2-Tone check, `codes` counts from 1. The rows of codes are expected from the
    // stored records, with the dialog's lists serving only to turn stored indexes into texts.
    static void CheckFiveTonePage(const QString& page, const std::vector<int>& codes) {
        Frm5Tone f;
        const TFiveToneData& data = gRadioData.FunctionData.FiveToneData;
        QVERIFY(page.contains(f.windowTitle()));
        QVERIFY(HasRow(
            page, {f.Label1[0]->text(), f.Text2->text(), f.Label1[1]->text(), f.Combo1[1]->currentText()}));
        for (std::size_t i = 2; i <= 8; i += 2)
            QVERIFY2(HasRow(page, {f.Label1[i]->text(), f.Combo1[i]->currentText(), f.Label1[i + 1]->text(),
                                   f.Combo1[i + 1]->currentText()}),
                     qPrintable(f.Label1[i]->text()));
        QVERIFY(HasRow(page, {f.Check1->text(), OnOff(f.Check1)}));
        QVERIFY(HasRow(page, {f.Label3->text(), f.Label4[0]->text(), f.Label4[1]->text(), f.Label4[2]->text(),
                              f.Label4[3]->text()}));
        for (std::size_t i = 0; i < 8; ++i) {
            const TFiveToneInfoCode& info = data.InfoCode[i];
            const std::string raw = info.Digits.raw();
            // The count decides how many characters are expected, up to the 12 that are stored: a
            // count of 4 gives "9876", a count of 20 gives all 12, and 0 gives an empty cell
            // whatever the field holds.
            const QString digits = info.DigitCount == 0
                                       ? QString()
                                       : Q(raw.substr(0, std::min<std::size_t>(info.DigitCount, 12)));
            // itemText() looks up the entry for the stored index, whatever entry the list has
            // selected at the moment; this lets one pair of lists serve all eight rows.
            QVERIFY2(HasRow(page, {QString::number(i + 1), f.Combo7[0]->itemText(info.Function),
                                   f.Combo7[1]->itemText(info.Response), digits.trimmed(),
                                   Q(ModShowFreFun::CutNullStr(info.Name.raw()))}),
                     qPrintable(QString::number(i + 1)));
        }
        const Tone5Grid& g = *f.MSHFlexGrid1;
        // The two frame rows below have their own heading with three of the grid's column titles;
        // the table of codes further down repeats these and adds columns 0 and 5.
        QVERIFY(HasRow(page, {g.TextMatrix(0, 2), g.TextMatrix(0, 3), g.TextMatrix(0, 4)}));
        for (std::size_t i = 0; i < 2; ++i)
            QVERIFY(HasRow(page, {f.Frame1[i]->title(), f.Text4[i]->text(), f.Combo4[i]->currentText(),
                                  f.Combo5[i]->currentText()}));
        QVERIFY(HasRow(page, {g.TextMatrix(0, 0), g.TextMatrix(0, 2), g.TextMatrix(0, 3), g.TextMatrix(0, 4),
                              g.TextMatrix(0, 5)}));
        for (int k : codes) {
            const TFiveToneCode& c = data.Code[static_cast<std::size_t>(k - 1)];
            // Periods from 30 to 100, both included, stay as stored, and others become 70. Codes 1
            // and 100 therefore print 40, while code 5, stored as 20, prints 70.
            const int period = c.TonePeriod >= 30 && c.TonePeriod <= 100 ? c.TonePeriod : 70;
            // The printed number counts from 0, so code 100 stands on the page as 99 with the
            // digits 10100.
            QVERIFY2(HasRow(page, {QString::number(k - 1), Q(ModShowFreFun::CutNullStr(c.Digits.raw())),
                                   f.Combo2->itemText(c.StandardIndex), QString::number(period),
                                   Q(ModShowFreFun::CutNullStr(c.Name.raw()))}),
                     qPrintable(QString::number(k)));
        }
    }

    static void CheckAlertPage(const QString& page) {
        FrmAlert a;
        QVERIFY(page.contains(a.windowTitle()));
        for (std::size_t i = 0; i < 10; ++i) {
            // The page leaves this list out; the last check of this function makes sure of it.
            if (i == 7) continue;
            QVERIFY2(HasRow(page, {a.Label1[i]->text(), a.Combo1[i]->currentText()}),
                     qPrintable(a.Label1[i]->text()));
        }
        QVERIFY(HasRow(page, {a.Frame1->title()}));
        QVERIFY(HasRow(page, {a.Check1->text(), OnOff(a.Check1)}));
        for (std::size_t i = 0; i < 2; ++i)
            QVERIFY(HasRow(page, {a.Label2[i]->text(), a.Combo2[i]->currentText()}));
        // The test for an empty label is needed because contains() is true for an empty string,
        // which would make the check fail on any page.
        if (!a.Label1[7]->text().isEmpty()) QVERIFY(!page.contains(a.Label1[7]->text()));
    }

private slots:
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        ModPrintEnglish::InitPrintText();
    }
    void cleanup() {
        ModFunLang::SetLanguage(1);
        // The rows with an empty program name do not choose a profile themselves. They rely on
        // edition A being put back here after an edition-B row.
        Edition::SetCurrentProfile(Edition::EditionA());
        folder.reset();
    }

    void pagesShowTheDialogs_data() {
        QTest::addColumn<bool>("changed");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("program"); // empty: edition A
        QTest::addColumn<QString>("model");
        QTest::newRow("defaults, English") << false << 1 << QString() << QString();
        QTest::newRow("defaults, Chinese") << false << 2 << QString() << QString();
        QTest::newRow("changed, English") << true << 1 << QString() << QString();
        QTest::newRow("changed, Chinese") << true << 2 << QString() << QString();
        QTest::newRow("761, defaults, English") << false << 1 << "VRN761_D"
                                                << "VA761V";
        QTest::newRow("761, changed, English") << true << 1 << "VRN761_D"
                                               << "VA761V";
        QTest::newRow("761 variant A, changed, Chinese") << true << 2 << "VRN761_D"
                                                         << "ZR761A";
        QTest::newRow("5270, changed, Chinese") << true << 2 << "VRN5270UV_D"
                                                << "5270ZUD";
        QTest::newRow("5270 variant C, changed, English") << true << 1 << "VRN5270UV_D"
                                                          << "5270UVC";
    }
    // The order matters: the profile comes first, then the data, then the language, and only then
    // the snapshot and the print. The dialogs used for comparison are built after the print, once
    // it is known that printing left none of its own behind.
    void pagesShowTheDialogs() {
        QFETCH(bool, changed);
        QFETCH(int, language);
        QFETCH(QString, program);
        QFETCH(QString, model);
        if (!program.isEmpty()) {
            const TEditionProfile* profile = Edition::ProfileByName(program.toStdString());
            QVERIFY(profile);
            Edition::SetCurrentProfile(*profile);
            ResetProgramData();
            // Set after the reset and before the print texts are built, so that both the texts and
            // the pages see this row's model.
            gModel = model.toStdString();
            // init() built the texts under edition A, so they are built again for the profile
            // chosen here.
            ModPrintEnglish::InitPrintText();
        }
        if (changed) ChangeData();
        // Makes the data as it stands now count as saved, so that IsDataChanged() after the print
        // tells only about changes made since.
        ModPreFile::PrepareSaveData();
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        const DataSnapshot before = Snapshot();

        // The ticked boxes give the pages in this order: option, DTMF, 2-Tone, 5-Tone, alert. The
        // indexes into `pages` below depend on it.
        const QStringList pages = Print({3, 4, 5, 6, 9}, out.filePath(QStringLiteral("sections.pdf")));
        QCOMPARE(pages.size(), 5);
        // Edition B's pages carry the program's name in their title.
        const QString title = program.isEmpty() ? Q(ModFunLang::ByLanguage(ModPrintEnglish::gPrnTitle))
                              : language == 2   ? program + QStringLiteral(" 对讲机编程信息")
                                                : program + QStringLiteral(" Radio Programming Information");
        for (int p = 0; p < pages.size(); ++p) {
            QVERIFY2(pages[p].contains(title), qPrintable(title));
            QVERIFY(HasPageNumber(pages[p], p + 1));
        }
        // This has to come before the test builds dialogs of its own, which would be counted as
        // well.
        QCOMPARE(LiveForms("FrmOption") + LiveForms("FrmDTMF") + LiveForms("Frm2Tone") +
                     LiveForms("Frm5Tone") + LiveForms("FrmAlert"),
                 0);
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());

        if (!program.isEmpty()) { // the pages were read from edition B's forms
            // These controls are missing in edition B's option form. Finding them null shows that
            // the comparison really runs against that form and not edition A's.
            const FrmOption option;
            QVERIFY(option.Shape() == TOptionDialog::SquelchLevels && !option.Combo1[30] &&
                    !option.Check1[13] && !option.Text1[12]);
            const Frm2Tone twoTone;
            QVERIFY(!twoTone.HasDecodes());
            // Squelch level 2 (list 8) is a row of edition B's page.
            QVERIFY(HasRow(pages[0], {option.Label1[8]->text(), option.Combo1[8]->currentText()}));
            // ChangeData() does not touch this level, so the same text holds for the default and
            // the changed rows.
            QCOMPARE(option.Combo1[8]->currentText(), QStringLiteral("0"));
        }
        CheckOptionPage(pages[0]);
        CheckDtmfPage(pages[1]);
        // The lists repeat the entries filled by ChangeData(): calls count from 0 here, 5-Tone
        // codes from 1 on the next line.
        CheckTwoTonePage(pages[2], changed ? std::vector<int>{0, 1, 5} : std::vector<int>{});
        CheckFiveTonePage(pages[3], changed ? std::vector<int>{1, 5, 100} : std::vector<int>{});
        CheckAlertPage(pages[4]);
        if (changed) {
            // The kill and stun codes print as the dialog shows them.
            QVERIFY(pages[1].contains(QStringLiteral("24680")));
            QVERIFY(pages[1].contains(QStringLiteral("13579")));
            // Numbers and digits are written out here, so these rows are checked without the index
            // arithmetic of CheckFiveTonePage(): code 5 has number 4, code 100 has number 99.
            QVERIFY(HasRow(pages[3], {QStringLiteral("4"), QStringLiteral("10005")}));
            QVERIFY(HasRow(pages[3], {QStringLiteral("99"), QStringLiteral("10100")}));
        }
        // The second comparison covers the dialogs built by the checks: loading them must not
        // write the repaired values back over the out-of-range ones in the data.
        QVERIFY(Snapshot() == before);
    }

    // The page title on the report's first page of every program, in both
    // languages, on A4 and Letter: every word of it lies inside the printable
    // area. A title that fits keeps its 25 pt (its words' boxes 2.5 times as high
    // as those of the 10 pt bold header rows in the same script); one that does
    // not (edition A's English title is wider than both papers) is set smaller.
    void titleLiesInsideThePrintableArea_data() {
        QTest::addColumn<QString>("program");
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("paper");
        for (const TEditionProfile* p : Edition::AllProfiles())
            for (const int language : {1, 2})
                for (const QPageSize::PageSizeId paper : {QPageSize::A4, QPageSize::Letter}) {
                    // The name is copied with its explicit length, so it need not end in a null
                    // character.
                    const QString program = QString::fromLatin1(
                        p->ProgramName.data(), static_cast<qsizetype>(p->ProgramName.size()));
                    QTest::addRow("%s, %s, %s", qPrintable(program), language == 1 ? "English" : "Chinese",
                                  paper == QPageSize::A4 ? "A4" : "Letter")
                        << program << language << static_cast<int>(paper);
                }
    }
    // The PDF gives word boxes, not font sizes. The test therefore derives the title's size by
    // comparing box heights with rows of known size, works out how wide the title would be at 25
    // pt, and from that decides whether full or reduced size is the right result.
    void titleLiesInsideThePrintableArea() {
        QFETCH(QString, program);
        QFETCH(int, language);
        QFETCH(int, paper);
        const TEditionProfile* profile = Edition::ProfileByName(program.toStdString());
        QVERIFY(profile);
        Edition::SetCurrentProfile(*profile);
        ResetProgramData();
        ModPrintEnglish::InitPrintText();
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        const QString title = Q(ModFunLang::ByLanguage(ModPrintEnglish::gPrnTitle));
        // Shows that the print texts were rebuilt for this profile before anything is measured.
        QVERIFY(title.startsWith(program));

        const QString pdf = out.filePath(QStringLiteral("title.pdf"));
        QRectF area;
        const QStringList pages = Print({8}, pdf, static_cast<QPageSize::PageSizeId>(paper), &area);
        QCOMPARE(pages.size(), 1);
        QVERIFY(!area.isEmpty());
        // Later steps keep pointers to elements of this vector, so it must not grow or be
        // reordered once it is filled.
        std::vector<Word> words;
        for (const Word& w : PdfWords(pdf))
            if (w.page == 1) words.push_back(w);
        QVERIFY(!words.empty());
        // The title is the first line; the date line follows two 25 pt lines lower.
        double top = words.front().yMin;
        for (const Word& w : words)
            top = std::min(top, w.yMin);
        // Words of different scripts on one line can start at slightly different heights. The 20
        // pt margin takes them all in and still ends well above the date line.
        std::vector<const Word*> titleWords;
        QString read;
        for (const Word& w : words)
            if (w.yMin < top + 20) {
                titleWords.push_back(&w);
                read += w.text;
            }
        // The PDF splits the title at its spaces and the pieces are joined without them, so the
        // spaces are taken out of the expected title as well.
        QCOMPARE(read, QString(title).remove(QLatin1Char(' ')));

        // Only the first character decides the script; an empty word counts as not CJK.
        auto isCjk = [](const QString& t) { return !t.isEmpty() && t.front().unicode() >= 0x2E80; };
        // The 10 pt bold header rows' words, by script: labels and values of the rows.
        const QString label = Q(ModFunLang::ByLanguage(ModPrintEnglish::gPrnModelType));
        const QString value = Q(ModModel::GetModelShowName(gModel));
        const Word* cjkRow = nullptr;
        const Word* latinRow = nullptr;
        for (const Word& w : words) {
            if (!cjkRow && isCjk(w.text) && label.startsWith(w.text)) cjkRow = &w;
            // The position test keeps out title words, which could also match the beginning of the
            // model name.
            if (!latinRow && !isCjk(w.text) && value.startsWith(w.text) && w.yMin > top + 20) latinRow = &w;
        }
        QVERIFY(latinRow);
        // sizeOf() below dereferences the row found for a word's script, so both rows are checked
        // first. The CJK row is demanded only for the Chinese report.
        QVERIFY(language == 1 || cjkRow);

        // The title's size from its words' boxes, and the width it has at 25 pt.
        const auto sizeOf = [&](const Word& w) {
            // Box heights differ between scripts at the same size, so a word is measured against a
            // row in its own script. A box 2.5 times as high as its 10 pt row gives 25.
            const Word* row = isCjk(w.text) ? cjkRow : latinRow;
            return 10 * (w.yMax - w.yMin) / (row->yMax - row->yMin);
        };
        const double size = sizeOf(*titleWords.front());
        const double width = titleWords.back()->xMax - titleWords.front()->xMin;
        // Scales the measured width up to full size: a title 560 wide at 20 pt would be 700 wide
        // at 25 pt.
        const double fullWidth = width * 25 / size;
        const bool fits = fullWidth <= area.width();
        const QString where = QStringLiteral("%1 pt, %2 to %3 (at 25 pt %4 wide), printable %5 to %6")
                                  .arg(size)
                                  .arg(titleWords.front()->xMin)
                                  .arg(titleWords.back()->xMax)
                                  .arg(fullWidth)
                                  .arg(area.left())
                                  .arg(area.right());
        for (const Word* w : titleWords) {
            // The 0.01 pt margin absorbs rounding in the coordinates read from the PDF.
            QVERIFY2(w->xMin >= area.left() - 0.01 && w->xMax <= area.right() + 0.01 &&
                         w->yMin >= area.top() - 0.01 && w->yMax <= area.bottom() + 0.01,
                     qPrintable(w->text + QStringLiteral(": ") + where));
            // The title must be reduced as a whole, so every word has to have the size of the
            // first, within half of a tenth of a point.
            QVERIFY2(std::abs(sizeOf(*w) - size) < 0.05, qPrintable(w->text + QStringLiteral(": ") + where));
        }
        if (fits) {
            QVERIFY2(std::abs(size - 25) < 0.05, qPrintable(where));
        } else { // the largest size that fits (in tenths of a point)
            // Being smaller is not enough: the title must also fill over 99% of the width. Sizes
            // go in tenths, and one step at 20 pt changes the width by 0.5%, so the largest size
            // that fits stays within that 1%.
            QVERIFY2(size < 25 && width > area.width() * 0.99, qPrintable(where));
        }
        // Centred on the printable width.
        QVERIFY(std::abs((titleWords.front()->xMin + titleWords.back()->xMax) / 2 - area.center().x()) < 0.5);
        // Edition A's English title is the one too wide for both papers.
        QCOMPARE(fits, !(profile->Edition == TEdition::A && language == 1));
    }
};

QTEST_MAIN(TstPrintSections)
#include "tst_print_sections.moc"
