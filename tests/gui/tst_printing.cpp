// The print selection and the print run through the program's own code path:
// the boxes are clicked, the print dialog's choice is a PDF file, and the PDF is
// read back as text with pdftotext. The radio data stays byte-identical and
// unchanged after every print.
#include "channels/FrmCHEdit.h"
#include "common/ProgramDialogs.h"
#include "core/ChannelListTexts.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPrintEnglish.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/FrmEMG.h"
#include "mainwindow/frmMain.h"
#include "options/FrmAlert.h"
#include "platform/PrinterDevice.h"
#include "printing/FrmPrintList.h"
#include "printing/ModPrint.h"
#include "printing/logic/PrintFrame.h"
#include "printing/testing/ModPrintForTests.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmDTMF.h"
#include "support/FormDriving.h"
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/PrintReadBack.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <atomic>
#include <chrono>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>
#include <vector>

using Platform::PrintDialogForm;
using namespace PrintReadBack;

namespace {

// Sends a press and a release to the middle of the button as events instead of calling click(), so
// the button reacts as it does under a user's mouse.
void Click(QAbstractButton* b) {
    QTest::mouseClick(b, Qt::LeftButton);
}

// Reads the string as UTF-8, which lets the program's std::string texts be compared with the text
// read back from the PDF, Chinese included.
QString Q(const std::string& s) {
    return QString::fromStdString(s);
}

// Counts the widgets alive in the whole application, hidden and parentless ones too, whose class
// is className or derives from it. inherits() compares class names in the Qt meta-object, so a
// misspelt name counts 0 instead of failing to compile. The tests call it after a print to see
// that no dialog was left behind.
int LiveForms(const char* className) {
    int n = 0;
    for (QWidget* w : QApplication::allWidgets())
        if (w->inherits(className)) ++n;
    return n;
}

} // namespace

// Each private slot is a test of its own, and init() and cleanup() run around each of them and
// around each data row. The tests work on the program's global data, so a test that sets a further
// global has to put it back. A usual test fills the data, takes a snapshot, prints through
// FrmPrintList with a PdfChoice in place of the print dialog, and then checks the PDF text and
// compares the snapshot.
class TstPrinting : public QObject {
    Q_OBJECT

private:
    // Made anew in init() and dropped in cleanup(), so no test sees the program folder of the one
    // before.
    std::unique_ptr<TestProgramFolder> folder;
    // Lives as long as the test object, unlike folder: PDFs of earlier tests are still there, so a
    // test needs a file name of its own or has to remove the old file first.
    QTemporaryDir out;

    QString PdfPath(const char* name) const { return out.filePath(QString::fromLatin1(name)); }

    // Ticks the boxes (Space on each), presses OK and gives the PDF's text ("" without a file).
    QString PrintBoxes(FrmPrintList& form, const std::vector<int>& boxes, const QString& pdf) {
        // Without an active window the boxes are left alone and the result is empty, the same as
        // for a print that wrote no file.
        if (!FormDriving::Activate(form)) return {};
        for (int i : boxes) {
            QCheckBox* box = form.Check1[static_cast<std::size_t>(i)];
            box->setFocus();
            // Space toggles, so the listed boxes must start unticked; a box that is already
            // ticked, or is listed twice, would end up off.
            QTest::keyClick(box, Qt::Key_Space);
        }
        // The whole print run takes place inside this click, so the PDF is complete, or known to
        // be absent, when the next line looks for it.
        Click(form.Command1);
        return QFile::exists(pdf) ? PdfText(pdf) : QString();
    }

private slots:
    // Runs before every test and every data row. The radio information is cleared here by its own
    // assignment, since it is a global beside the radio data.
    void init() {
        folder = std::make_unique<TestProgramFolder>();
        ResetProgramData();
        ModPrintEnglish::InitPrintText();
        gRadioInfo = TRadioInfo{};
    }
    // Runs after a failed check as well, so a test may switch the language or install a page
    // printer without putting it back on each way out. Language 1 is the one that the English
    // texts in the tests rely on.
    void cleanup() {
        ModFunLang::SetLanguage(1);
        ModPrint::SetPagePrinterFactory(nullptr);
        folder.reset();
    }

    void selectionDialogLayout() {
        FrmPrintList form;
        // The form has to be shown first: isVisible() is false for every child of a window that is
        // not on screen, and the checks of the hidden boxes would then prove nothing.
        form.show();
        QCOMPARE(form.windowTitle(), QStringLiteral("打印列表"));
        QCOMPARE(form.Check1[0]->text(), QStringLiteral("Channel Infomation"));
        QCOMPARE(form.Check1[7]->text(), QStringLiteral("Communication Book"));
        QCOMPARE(form.Check1[9]->text(), QStringLiteral("Alert"));
        QCOMPARE(form.CommandSelAll->text(), QStringLiteral("Select &All"));
        QCOMPARE(form.Command1->text(), QStringLiteral("&OK"));
        QCOMPARE(form.Command2->text(), QStringLiteral("&Cancel"));
        QVERIFY(!form.Check1[1]->isVisible());
        QVERIFY(!form.Check1[2]->isVisible());
        // The visible boxes in one column, in the order 0, 3, 4 ... 9.
        int lastTop = -1;
        for (int i : {0, 3, 4, 5, 6, 7, 8, 9}) {
            QVERIFY(form.Check1[static_cast<std::size_t>(i)]->isVisible());
            // Positions are relative to the parent, and lastTop starts at -1, so a first box at 0
            // passes while two boxes at the same height fail.
            QVERIFY(form.Check1[static_cast<std::size_t>(i)]->y() > lastTop);
            lastTop = form.Check1[static_cast<std::size_t>(i)]->y();
            QVERIFY(!form.Check1[static_cast<std::size_t>(i)]->isChecked());
        }
        ModFunLang::SetLanguage(2);
        // Built after the language switch and never shown: its captions have to be in place when
        // the constructor ends. The window title is the same in both languages.
        FrmPrintList chinese;
        QCOMPARE(chinese.windowTitle(), QStringLiteral("打印列表"));
        QCOMPARE(chinese.CommandClrAll->text(), QStringLiteral("清除所有(&C)"));
        QCOMPARE(chinese.Check1[8]->text(), QStringLiteral("嵌入信息"));
        QCOMPARE(chinese.Command2->text(), QStringLiteral("取消(&C)"));
    }

    void nothingTickedWarnsAndPrintsNothing() {
        // Stands ready although no print dialog is expected. It notes each dialog that is opened
        // in forms, so the empty list further down shows that the warning came before any dialog.
        PdfChoice choice(PdfPath("none.pdf"));
        // Collects the program's message boxes in shown for as long as it lives, so they can be
        // counted and read after the click.
        Msg::ScopedScriptedMessages msgs;
        FrmPrintList form;
        form.show();
        Click(form.Command1);
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(msgs.shown[0].text, std::string("Please select printing items."));
        QCOMPARE(msgs.shown[0].icon, Msg::Icon::Exclamation);
        // Select All and every visible box unticked again: the hidden boxes were
        // never ticked, so still nothing is printed.
        Click(form.CommandSelAll);
        for (int i : {0, 3, 4, 5, 6, 7, 8, 9})
            form.Check1[static_cast<std::size_t>(i)]->setChecked(false);
        Click(form.Command1);
        // A second message means that the run stopped at the warning again. A hidden box left
        // ticked by Select All would have led on to the print dialog instead.
        QCOMPARE(msgs.shown.size(), std::size_t(2));
        QVERIFY(!form.Check1[1]->isChecked());
        QVERIFY(!form.Check1[2]->isChecked());
        QVERIFY(choice.forms.empty());
        QVERIFY(form.isVisible());
        QVERIFY(!QFile::exists(PdfPath("none.pdf")));
        // Clear All clears what Select All ticked.
        Click(form.CommandSelAll);
        QVERIFY(form.Check1[8]->isChecked());
        Click(form.CommandClrAll);
        // Goes over all the boxes, the two hidden ones included.
        for (QCheckBox* box : form.Check1)
            QVERIFY(!box->isChecked());
    }

    // Prints the same data once in each language: the captions change and the entered values stay
    // as typed. One snapshot spans both prints, so a change made by either of them shows at the
    // end.
    void radioInformationPageInBothLanguages() {
        gRadioInfo.AreaCode = "86";
        gRadioInfo.SerialNo = "SN-4711";
        gRadioInfo.ManufactureCode = "M0815";
        gRadioInfo.MaintainReason = "New battery contacts";
        gRadioInfo.Seller = "Ann Lee";
        gRadioInfo.Version = "V1.00";
        gRadioInfo.RadioBand = 0;
        gDataFilePath = "/srv/dealer/site 4.dat";
        const DataSnapshot before = Snapshot();
        {
            // The choice and the form live in this inner block, so both are gone before the
            // language changes and the second form is built.
            PdfChoice choice(PdfPath("info.pdf"));
            FrmPrintList form;
            form.show();
            const QString text = PrintBoxes(form, {8}, PdfPath("info.pdf"));
            // Accepted means that the form closed itself after a run that printed; a cancelled or
            // failed run leaves it open.
            QCOMPARE(form.result(), int(QDialog::Accepted));
            QCOMPARE(Pages(text).size(), 1);
            QVERIFY(text.contains(QStringLiteral("VRN5270ZUD_USA Radio Programming Information")));
            QVERIFY(HasRow(text, {"Model Type", Q(gModelName)}));
            QVERIFY(HasRow(text, {"Frequency", Q(gBandText)}));
            QVERIFY(HasRow(text, {"File Name", "/srv/dealer/site 4.dat"}));
            QVERIFY(text.contains(QStringLiteral("Embedded Message")));
            QVERIFY(HasRow(text, {"Area Code", "86"}));
            QVERIFY(HasRow(text, {"Manufacture Code", "M0815"}));
            QVERIFY(HasRow(text, {"Serial Number", "SN-4711"}));
            QVERIFY(HasRow(text, {"Maintained Description", "New battery contacts"}));
            QVERIFY(HasRow(text, {"Version", "V1.00"}));
            QVERIFY(HasRow(text, {"Seller", "Ann Lee"}));
            QVERIFY(HasRow(text, {"Radio Type", Q(gModelName)}));
            QVERIFY(HasPageNumber(text, 1));
            // The rows in their order: codes, model and band, serial number and dates.
            QVERIFY(text.indexOf(QStringLiteral("User Code")) < text.indexOf(QStringLiteral("Radio Type")));
            // With the check above it, this pins the order at two places, so a row moved past one
            // of these captions is noticed.
            QVERIFY(text.indexOf(QStringLiteral("Seller")) > text.indexOf(QStringLiteral("Dealer Code")));
            QCOMPARE(LiveForms("FrmEMG"), 0);
        }
        ModFunLang::SetLanguage(2);
        {
            // A second file name, so the Chinese checks cannot pass or fail on the PDF of the
            // first print.
            PdfChoice choice(PdfPath("info_cn.pdf"));
            FrmPrintList form;
            form.show();
            const QString text = PrintBoxes(form, {8}, PdfPath("info_cn.pdf"));
            QVERIFY(text.contains(QStringLiteral("VRN5270ZUD_USA 对讲机编程信息")));
            QVERIFY(text.contains(QStringLiteral("嵌入信息")));
            QVERIFY(HasRow(text, {"机型类型", Q(gModelName)}));
            QVERIFY(HasRow(text, {"序列号", "SN-4711"}));
            QVERIFY(HasRow(text, {"维修原因", "New battery contacts"}));
            QVERIFY(HasPageNumber(text, 1));
        }
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    // Channel pages: five blocks a page in ascending channel number, the labels
    // as the channel editor shows them, the values through its lists.
    void channelPagesFiveBlocksAPage_data() {
        // The counts are the edges of five blocks to a page: none, one, exactly one full page, and
        // all 206 numbers, which leave a single block on the last page.
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("language");
        QTest::newRow("none") << 0 << 1;
        QTest::newRow("one") << 1 << 1;
        QTest::newRow("five") << 5 << 1;
        QTest::newRow("five, Chinese") << 5 << 2;
        QTest::newRow("all 206") << 206 << 1;
    }
    void channelPagesFiveBlocksAPage() {
        QFETCH(int, count);
        QFETCH(int, language);
        ModFunLang::SetLanguage(static_cast<int16_t>(language));
        // Drops whatever channels the reset left, so the loop below stores exactly count of them.
        // With count 5 it stores 206, 205, 204, 203 and 202, in that order.
        gRadioData.ChannelCount = 0;
        // Stored from the highest number down: the pages print them ascending.
        for (int no = 206; no > 206 - count; --no)
            ModDataDefine::NewChannelData(static_cast<int16_t>(no), no % 2 ? "438.125" : "145.5");
        // Picks the channel whose values are checked in full: count 1 gives 206 and count 5 gives
        // 202. With all 206 stored it is 7 instead of 1, a block on the second page, which holds 6
        // to 10. With count 0 the sum gives 207, which no channel has, so each use stands behind
        // count > 0.
        const int16_t shown = count == 206 ? 7 : 206 - count + 1; // the lowest number stored
        if (count > 0) {
            // Looks the position up from the number, because the channels were stored from the
            // highest number down and number and index do not go together.
            TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(shown))];
            // The list choices are set to 1 instead of 0, so a page that printed the first entry
            // of a list whatever was stored would not match the rows expected below.
            c.OffsetDir = 1;
            c.OffsetFre = "000500000";
            c.Name.assignWithNul("CH" + std::to_string(shown));
            c.Step = 1;
            c.WN = 1;
            c.Power = 1;
            // Type 1 on the De side makes the page take entry 12 of the CTCSS texts. Type 2 on the
            // En side makes it take the CDCSS value: 19 is 23 in octal, and with the invert flag
            // it is expected as D023I.
            c.De_CTC_Type = 1;
            c.De_CTCSS = 12;
            c.En_CTC_Type = 2;
            c.En_CDCSS = 19;
            c.En_DCS_Invert = 1;
            // Choice 3 together with FiveToneID 4 is expected on the page as "5tone 4".
            c.OptSig = 3;
            c.FiveToneID = 4;
            c.TxInhibit = 1;
            c.Compander = 5; // a damaged on/off value prints as on
            c.ScanFlag = 0;
        }
        // Takes the edits above as the saved state. Without it the IsDataChanged() check at the
        // end could not tell the test's own edits from a change made by the print. The snapshot
        // comes after it, so that anything this call adjusts is in it already.
        ModPreFile::PrepareSaveData();
        const DataSnapshot before = Snapshot();
        const QString pdf = PdfPath("channels.pdf");
        // Every data row prints to the same name, so a file left by the row before would be read
        // as this row's result if the print wrote nothing.
        QFile::remove(pdf);
        PdfChoice choice(pdf);
        Msg::ScopedScriptedMessages msgs;
        FrmPrintList form;
        form.show();
        const QString text = PrintBoxes(form, {0}, pdf);
        // The description shows the text of the unexpected message. It can be evaluated even when
        // the check passes, so the empty list must not be indexed.
        QVERIFY2(msgs.shown.empty(), msgs.shown.empty() ? "" : msgs.shown[0].text.c_str());
        const QStringList pages = Pages(text);
        // Without channels there is still one page with its headings. Otherwise the division
        // rounds up: 1 and 5 channels give 1 page, 206 give 210 / 5 = 42.
        QCOMPARE(pages.size(), count == 0 ? 1 : (count + 4) / 5);
        // Fetched in the language set above, so the same checks serve the English and the Chinese
        // rows.
        const QString title = Q(ModFunLang::GetLangText(3009));
        const QString block = Q(ModFunLang::GetLangText(1751)) + QLatin1Char(' ');
        // Matches the caption only when a channel number or one of the six special names and then
        // white space follow, so the caption words elsewhere on a page are not counted as a block.
        // The caption is escaped because it is program text, not a pattern.
        const QRegularExpression blockTitle(QRegularExpression::escape(block) +
                                            QStringLiteral("(\\d+|PL1|PU1|PL2|PU2|VFO1|VFO2)\\s"));
        auto blocks = [&](const QString& t) {
            int n = 0;
            for (auto it = blockTitle.globalMatch(t); it.hasNext(); it.next())
                ++n;
            return n;
        };
        for (int p = 0; p < pages.size(); ++p) {
            // Title, section heading and page number have to come back on each page, not just on
            // the first.
            QVERIFY(pages[p].contains(Q(ModFunLang::ByLanguage(ModPrintEnglish::gPrnTitle))));
            QVERIFY(HasRow(pages[p], {title}));
            QVERIFY(HasPageNumber(pages[p], p + 1));
            QVERIFY(blocks(pages[p]) <= 5);
        }
        // Together with the limit of five a page and the search for each title below, this shows
        // that no block is lost or printed twice.
        QCOMPARE(blocks(text), count);
        // Block k of the pages is the k-th lowest channel number.
        QStringList order;
        // Count 5 gives the titles of 202 to 206; count 0 starts at 207 and leaves the list empty.
        for (int no = 206 - count + 1; no <= 206; ++no)
            order << block + Q(ModShowFreFun::ShowChannelNo(static_cast<int16_t>(no)));
        int at = -1;
        for (const QString& b : order) {
            // The search starts at the top of the text each time, and next > at then demands that
            // each title comes after the one before it. A missing title gives -1 and fails too.
            // The white space at the end keeps the title of channel 1 from matching that of
            // channel 12.
            const int next = text.indexOf(QRegularExpression(QRegularExpression::escape(b) + QStringLiteral("\\s")));
            QVERIFY2(next > at, qPrintable(b));
            at = next;
        }
        if (count == 206) {
            // Page index 41 holds channel 206 alone, and index 40 holds 201 to 205, so these two
            // rows show that the highest numbers print under their names.
            QVERIFY(HasRow(pages[41], {block + QStringLiteral("VFO2")}));
            QVERIFY(HasRow(pages[40], {block + QStringLiteral("PL1")}));
        }
        if (count > 0) {
            // Created only after the print, in the same language, to supply the expected captions
            // and list entries. It is gone at the end of this block, which the count of live
            // FrmCHEdit forms below depends on.
            FrmCHEdit editor; // its captions and lists, as the pages read them
            const TChannel& c = gChannel[static_cast<std::size_t>(ModPreFile::FindChannelIndex(shown))];
            auto lang = [](long id) { return Q(ModFunLang::GetLangText(id)); };
            const QString onWord = Q(ModPrint::OnOffText(1));
            const QString offWord = Q(ModPrint::OnOffText(0));
            QVERIFY(HasRow(text, {lang(1101), Q(ModShowFreFun::ShowFreByData(c.RxFre.raw())) + " MHz", lang(1102),
                                  editor.Combo2->itemText(1) + " " + Q(ModShowFreFun::ShowFreShort(c.OffsetFre.raw())) +
                                      " MHz"}));
            QVERIFY(HasRow(text, {editor.Label1[2]->text(), Q("CH" + std::to_string(shown)), lang(1104),
                                  editor.Combo1[0]->itemText(1)}));
            QVERIFY(HasRow(text, {lang(1106), editor.Combo1[1]->itemText(1), lang(1109),
                                  editor.Combo1[2]->itemText(1)}));
            QVERIFY(HasRow(text, {editor.Label2[5]->text(), Q(ChannelListTexts::CtcssTexts()[12]),
                                  editor.Label2[10]->text(), QStringLiteral("D023I")}));
            // SqlMode was not set above, so the expected entry is taken from whatever the new
            // channel holds.
            QVERIFY(HasRow(text, {editor.Label2[4]->text(), QStringLiteral("5tone 4"), editor.Label2[9]->text(),
                                  editor.Combo1[11]->itemText(c.SqlMode)}));
            // Two flags stored differently, TxInhibit as 1 and Compander as 5, have to print the
            // same word.
            QVERIFY(HasRow(text, {editor.Check1->text(), onWord, editor.Check5->text(), onWord}));
            QVERIFY(HasRow(text, {editor.Check6->text(), offWord}));
        }
        QCOMPARE(LiveForms("FrmCHEdit"), 0);
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    // A column takes 50 entries, so entry i and entry i + 50 share a row: 0 stands beside 50, and
    // 79 is in row 29 because 79 - 50 = 29. From row 30 on the second column is empty, and the
    // third has its headings only. The call IDs are 20000 + i, which ties each name to its own
    // number.
    void callBookPage() {
        for (std::size_t i = 0; i < gRadioData.CommBook.size(); ++i) {
            gRadioData.CommBook[i].CallID = std::to_string(20000 + i);
            gRadioData.CommBook[i].Name.assignWithNul("BK" + std::to_string(i));
        }
        ModPreFile::PrepareSaveData();
        const DataSnapshot before = Snapshot();
        PdfChoice choice(PdfPath("book.pdf"));
        FrmPrintList form;
        form.show();
        const QString text = PrintBoxes(form, {7}, PdfPath("book.pdf"));
        QCOMPARE(Pages(text).size(), 1);
        QVERIFY(text.contains(QStringLiteral("Communication Book")));
        QVERIFY(HasRow(text, {"No.", "Call ID", "Name", "No.", "Call ID", "Name", "No.", "Call ID", "Name"}));
        QVERIFY(HasRow(text, {"0", "20000", "BK0", "50", "20050", "BK50"}));
        QVERIFY(HasRow(text, {"29", "20029", "BK29", "79", "20079", "BK79"}));
        QVERIFY(HasRow(text, {"49", "20049", "BK49"}));
        QVERIFY(!text.contains(QStringLiteral("BK80")));
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void signallingAndAlertPagesShowTheDialogs() {
        TFunctionData& f = gRadioData.FunctionData;
        f.DTMFData.Code[0].Code = "123A";
        // The length goes with the text and is set beside it, here 4 for "123A", as DigitCount is
        // 5 for "12345" below.
        f.DTMFData.Code[0].CodeLen = 4;
        f.DTMFData.OwnID = "456";
        f.DTMFData.SideTone = 1;
        f.DTMFData.Ani = 99; // out of range: the dialog repairs it in its list only
        // 0 marks the call as in use; the page is expected to list it with its tone and name.
        f.TwoToneData.Calls[0].Empty = 0;
        f.TwoToneData.Calls[0].Tone1.v = 10000;
        f.TwoToneData.Calls[0].Tone1Divider.v = 600;
        f.TwoToneData.Calls[0].Name.assignWithNul("ALPHA");
        f.FiveToneData.Code[4].DigitCount = 5;
        f.FiveToneData.Code[4].Digits = "12345";
        f.FiveToneData.Code[4].TonePeriod = 70;
        f.FiveToneData.Code[4].Name.assignWithNul("FIVE");
        ModPreFile::PrepareSaveData();
        const DataSnapshot before = Snapshot();

        for (int16_t language : {1, 2}) {
            ModFunLang::SetLanguage(language);
            // One file for each language, so the second round cannot read the first round's pages.
            const QString pdf = PdfPath(language == 1 ? "sig_en.pdf" : "sig_cn.pdf");
            PdfChoice choice(pdf);
            Msg::ScopedScriptedMessages msgs;
            FrmPrintList form;
            form.show();
            // The four sections take one page each, so pages[0] to pages[3] are DTMF, 2-Tone,
            // 5-Tone and alert. Only one 5-Tone code is filled in here; the full list, which runs
            // over several pages, has its own test.
            const QString text = PrintBoxes(form, {4, 5, 6, 9}, pdf);
            QVERIFY2(msgs.shown.empty(), msgs.shown.empty() ? "" : msgs.shown[0].text.c_str());
            QVERIFY(!text.isEmpty());
            const QStringList pages = Pages(text);
            QCOMPARE(pages.size(), 4);
            for (int p = 0; p < pages.size(); ++p) {
                QVERIFY(pages[p].contains(Q(ModFunLang::ByLanguage(ModPrintEnglish::gPrnTitle))));
                QVERIFY(HasPageNumber(pages[p], p + 1));
            }
            // Each page shows what its dialog shows when it is loaded.
            FrmDTMF dtmf;
            // The dialogs are built fresh in the language of this round and load the same data,
            // the out-of-range value included. The page therefore has to show their repaired
            // choice, not the stored number.
            QVERIFY(HasRow(pages[0], {dtmf.Label1[0]->text(), dtmf.Text2[0]->text()}));
            // Ties the field to the stored code, so the row check above cannot pass on a blank
            // field matched with a blank page.
            QCOMPARE(dtmf.Text2[0]->text(), QStringLiteral("123A"));
            QVERIFY(HasRow(pages[0], {dtmf.Label3[1]->text(), dtmf.Combo1[1]->currentText()}));
            QVERIFY(HasRow(pages[0], {dtmf.Label3[4]->text(), QStringLiteral("456")}));
            QVERIFY(HasRow(pages[0], {dtmf.Check1->text(), Q(ModPrint::OnOffText(1))}));
            QVERIFY(HasRow(pages[0], {dtmf.Label1[19]->text()}));
            Frm2Tone two;
            QVERIFY(pages[1].contains(two.windowTitle()));
            // Call 0 stands in grid row 1, and the expected tone text is read from there, in the
            // form the dialog gives it.
            QVERIFY2(HasRow(pages[1], {"0", two.TextMatrix(1, 1), "ALPHA"}), "the call in use");
            QVERIFY(HasRow(pages[1], {two.Label1[0]->text(), two.Combo1[0]->currentText(), two.Label1[1]->text(),
                                      two.Combo1[1]->currentText()}));
            Frm5Tone five;
            QVERIFY(pages[2].contains(five.windowTitle()));
            QVERIFY(HasRow(pages[2], {"4", "12345", five.Combo2->itemText(f.FiveToneData.Code[4].StandardIndex),
                                      "70", "FIVE"}));
            QVERIFY(HasRow(pages[2], {five.Label1[0]->text(), five.Text2->text(), five.Label1[1]->text(),
                                      five.Combo1[1]->currentText()}));
            FrmAlert alert;
            QVERIFY(pages[3].contains(alert.windowTitle()));
            QVERIFY(HasRow(pages[3], {alert.Label1[0]->text(), alert.Combo1[0]->currentText()}));
            QVERIFY(HasRow(pages[3], {alert.Label2[1]->text(), alert.Combo2[1]->currentText()}));
            // The caption must not be on the page. An empty caption counts as contained in any
            // text, so that case is let through by the second half.
            QVERIFY(!pages[3].contains(alert.Label1[7]->text()) || alert.Label1[7]->text().isEmpty());
        }
        // The dialogs of the loop are gone by now, and as no count can be negative, a sum of 0
        // means that none of the four classes has a form left.
        QCOMPARE(LiveForms("FrmDTMF") + LiveForms("Frm2Tone") + LiveForms("Frm5Tone") + LiveForms("FrmAlert"), 0);
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    // Fills every code, so the list is long enough to break across pages, then checks both that no
    // row is lost at a break and where each break falls.
    void fiveToneCodesRunOverSeveralPages() {
        for (TFiveToneCode& c : gRadioData.FunctionData.FiveToneData.Code) {
            c.DigitCount = 5;
            c.Digits = "54321";
            c.TonePeriod = 70;
        }
        ModPreFile::PrepareSaveData();
        // The paper size is given because the number of pages and the row positions measured below
        // depend on it.
        PdfChoice choice(PdfPath("five.pdf"), QPageSize::A4);
        FrmPrintList form;
        form.show();
        const QString text = PrintBoxes(form, {6}, PdfPath("five.pdf"));
        const QStringList pages = Pages(text);
        // At least three pages give at least two page breaks to measure.
        QVERIFY(pages.size() >= 3);
        // Starts at the second page: the point is that the pages the list goes on to repeat the
        // heading and go on with the page number.
        for (int p = 1; p < pages.size(); ++p) {
            QVERIFY(pages[p].contains(QStringLiteral("5Tone")));
            QVERIFY(HasPageNumber(pages[p], p + 1));
        }
        // The digits are the same in each code, so the code number beside them is what shows that
        // each row was printed.
        for (int k = 0; k < 100; ++k)
            QVERIFY2(HasRow(text, {QString::number(k), "54321"}), qPrintable(QString::number(k)));
        QVERIFY(!ModPreFile::IsDataChanged());

        // A page takes code rows until the print position reaches the limit, 95 %
        // of the printable height: its last row begins above the limit, and the
        // row after it would begin at or below it. On A4 that row still ends above
        // the footer (97 %); only a page where a row is higher than the 2 % between
        // limit and footer line ends a row earlier (the page layout's unit tests).
        const std::vector<Word> words = PdfWords(PdfPath("five.pdf"));
        // The area that the print used, so it can be read only after the run. An empty one would
        // make the limits below meaningless, hence the check. It is measured on the same scale as
        // the word positions.
        const QRectF area = choice.printable;
        QVERIFY(!area.isEmpty());
        const double limit = area.top() + area.height() * 0.95;
        const double footerLine = area.top() + area.height() * 0.97;
        // Pages are counted from 1 in the word list, and the last one is left out, because there
        // the list simply ends: of three pages, 1 and 2 are checked.
        for (int page = 1; page < pages.size(); ++page) { // every page that the list goes on from
            std::vector<const Word*> rows; // the code rows, top to bottom
            const Word* footer = nullptr;  // the page number, the lowest text
            for (const Word& w : words) {
                if (w.page != page) continue;
                if (w.text == QStringLiteral("54321")) rows.push_back(&w);
                // A code row can carry the same number as the page, as code 1 may on page 1, so
                // the lowest match is taken.
                if (w.text == QString::number(page) && (!footer || w.yMin > footer->yMin)) footer = &w;
            }
            // Two rows are needed to measure the distance from one to the next, and the footer
            // gives the reference for where text sits in its line.
            QVERIFY(rows.size() >= 2 && footer);
            QVERIFY(footer->yMin > rows.back()->yMax);
            // Where a 10 pt line's words begin below the top of their line.
            const double inset = footer->yMin - footerLine;
            const double pitch = rows[1]->yMin - rows[0]->yMin;
            const double lastTop = rows.back()->yMin - inset;
            // Checks both sides of the break. With a limit of 760 and rows 12 apart, a last row at
            // 755 passes, since the next would begin at 767. One at 745 fails, because a row at
            // 757 would still have fitted, and one at 762 fails for having begun past the limit.
            QVERIFY2(lastTop < limit && lastTop + pitch >= limit,
                     qPrintable(QStringLiteral("page %1: last row at %2, limit %3, row pitch %4")
                                    .arg(page)
                                    .arg(lastTop)
                                    .arg(limit)
                                    .arg(pitch)));
            QVERIFY(rows.back()->yMax < footer->yMin);
        }
    }

    void everySectionInOneDocument() {
        PdfChoice choice(PdfPath("all.pdf"));
        FrmPrintList form;
        form.show();
        Click(form.CommandSelAll);
        Click(form.Command1);
        const QStringList pages = Pages(PdfText(PdfPath("all.pdf")));
        QVERIFY(pages.size() >= 6);
        // The numbers run on through the whole document; a section does not start again at 1.
        for (int p = 0; p < pages.size(); ++p)
            QVERIFY(HasPageNumber(pages[p], p + 1));
        // The fixed order: channels, options, DTMF, 2-Tone, 5-Tone, call book, radio information, alert.
        const QString all = pages.join(QLatin1Char('\f'));
        // indexOf gives -1 for a text that is missing, so a document without the radio information
        // fails here, as nothing is smaller than -1.
        QVERIFY(all.indexOf(QStringLiteral("Communication Book")) < all.indexOf(QStringLiteral("Embedded Message")));
        QVERIFY(pages.back().contains(QStringLiteral("Alert")));
        QVERIFY(pages.front().contains(Q(ModFunLang::GetLangText(3009))));
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void cancelledPrintDialogKeepsTheSelectionOpen() {
        PdfChoice choice(PdfPath("cancel.pdf"));
        // Makes the print dialog answer with Cancel, while the dialog is still noted in forms.
        choice.answerOk = false;
        FrmPrintList form;
        form.show();
        PrintBoxes(form, {7, 8}, PdfPath("cancel.pdf"));
        QCOMPARE(choice.forms.size(), std::size_t(1));
        QCOMPARE(choice.forms[0], PrintDialogForm::Print);
        // A QDialog that was never closed also has this result, so it takes the visibility check
        // on the next line to show that the form is still open.
        QCOMPARE(form.result(), int(QDialog::Rejected)); // the run did not print
        QVERIFY(form.isVisible());
        QVERIFY(form.Check1[7]->isChecked() && form.Check1[8]->isChecked());
        QVERIFY(!QFile::exists(PdfPath("cancel.pdf")));
        // OK again starts a fresh run.
        choice.answerOk = true;
        // The boxes are still ticked, so OK alone is enough; PrintBoxes would press Space on them
        // again and untick them.
        Click(form.Command1);
        QCOMPARE(form.result(), int(QDialog::Accepted)); // the run printed
        QVERIFY(!form.isVisible());
        // One page for the call book and one for the radio information, so the second run printed
        // what had been kept ticked.
        QCOMPARE(Pages(PdfText(PdfPath("cancel.pdf"))).size(), 2);
    }

    void setUpFormStaysForTheRunsOfThisOpening() {
        PdfChoice choice(PdfPath("setup.pdf"));
        choice.answerOk = false; // the set-up form cancelled: nothing happens
        FrmPrintList form;
        form.show();
        // Opens the set-up form, which is cancelled here. The later print has to open the set-up
        // form again instead of the ordinary dialog, even though this first one was not confirmed.
        Click(form.CommandSet);
        QVERIFY(form.isVisible());
        choice.answerOk = true;
        PrintBoxes(form, {8}, PdfPath("setup.pdf"));
        // One form from the set-up button and one from OK: the print asks once, not with the
        // set-up form and the print dialog in turn.
        QCOMPARE(choice.forms.size(), std::size_t(2));
        QCOMPARE(choice.forms[0], PrintDialogForm::Setup);
        QCOMPARE(choice.forms[1], PrintDialogForm::Setup);
        QVERIFY(QFile::exists(PdfPath("setup.pdf")));
        // A new opening shows the ordinary print dialog again.
        FrmPrintList again;
        again.show();
        // The same choice goes on recording, so the last entry is the dialog of this second form.
        // That it is the ordinary one shows that the set-up preference belongs to the opening and
        // not to the program.
        PrintBoxes(again, {8}, PdfPath("setup.pdf"));
        QCOMPARE(choice.forms.back(), PrintDialogForm::Print);
    }

    void failingSectionSendsNothingAndReleasesItsDialog() {
        // A page printer that fails in the middle of the DTMF section.
        class Failing : public Platform::QtPagePrinter {
        public:
            using QtPagePrinter::QtPagePrinter;
            // Counts only the calls after the DTMF heading, since the counter is tested before the
            // heading is recognised. Four further texts go through, and the fifth throws before it
            // is printed, when the section is already partly drawn.
            void Print(std::string_view text) override {
                if (inDtmf_ && ++after_ == 5) throw PrintFailure("The printer reported an error.");
                // Searching backwards from position 0 can match only at the start, so the heading
                // counts and the word inside a longer text does not.
                if (text.rfind("DTMF\r\n", 0) == 0) inDtmf_ = true;
                QtPagePrinter::Print(text);
            }

        private:
            // The factory builds a new printer for each run, so the flag and the counter start
            // afresh each time.
            bool inDtmf_ = false;
            int after_ = 0;
        };
        // Stays installed until cleanup() sets the factory back to null, which also happens when a
        // check below fails.
        ModPrint::SetPagePrinterFactory(
            [](QPrinter& printer) { return std::make_unique<Failing>(printer); });
        // Out of range, so the dialog repairs it in its list. The snapshot below then shows that
        // the stored value stays 99 even when the section is left by an exception.
        gRadioData.FunctionData.DTMFData.Ani = 99;
        ModPreFile::PrepareSaveData();
        const DataSnapshot before = Snapshot();
        Msg::ScopedScriptedMessages msgs;
        PdfChoice choice(PdfPath("fail.pdf"));
        FrmPrintList form;
        form.show();
        // DTMF is printed before the call book and the radio information, so the failure comes
        // with two sections still to go.
        PrintBoxes(form, {4, 7, 8}, PdfPath("fail.pdf"));
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QVERIFY(Q(msgs.shown[0].text).contains(QStringLiteral("\"DTMF\"")));
        QVERIFY(Q(msgs.shown[0].text).contains(QStringLiteral("Nothing was printed.")));
        // What was drawn before the failure must not be left behind as a file.
        QVERIFY(!QFile::exists(PdfPath("fail.pdf")));
        QCOMPARE(form.result(), int(QDialog::Rejected)); // the run did not print
        QVERIFY(form.isVisible());
        // The exception passes through the section while its dialog exists, so this checks the
        // release on that way out as well.
        QCOMPARE(LiveForms("FrmDTMF"), 0);
        QVERIFY(Snapshot() == before);
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    // An empty kind means that nothing is put at the path beforehand; "pipe" and "folder" are
    // created there by the test.
    void printerThatCannotBeOpenedIsReported_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("kind");
        QTest::newRow("in a missing folder") << QStringLiteral("no/such/folder/x.pdf") << QString();
        QTest::newRow("a named pipe") << QStringLiteral("pipe.pdf") << QStringLiteral("pipe");
        QTest::newRow("a folder") << QStringLiteral("folder.pdf") << QStringLiteral("folder");
    }
    // A print to a file that cannot be written, or to a path that is no regular
    // file (a named pipe that nobody reads would hold the program on its open),
    // is reported; the selection stays open and the path as it was.
    void printerThatCannotBeOpenedIsReported() {
        QFETCH(QString, name);
        QFETCH(QString, kind);
        const QString path = out.filePath(name);
        // Both are checked before the thread below is started, because a failed check returns from
        // the function at once.
        if (kind == "pipe") QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0644), 0);
        if (kind == "folder") QVERIFY(QDir().mkpath(path));
        // Should the print open the pipe after all, its other end is opened after
        // a while and read empty, so that the test fails instead of hanging.
        std::atomic<bool> done{false};
        // Set when the watcher had to step in, which means that the print was still running when
        // the waiting time was over.
        std::atomic<bool> waitedOn{false};
        // The thread works on the locals by reference, so it has to be joined before any check
        // that can return. Leaving the function with it unjoined would end the whole program, not
        // only this test.
        std::thread watch([&] {
            // Waits at most 200 times 100 ms, about 20 seconds, and stops within one step once the
            // print is back.
            for (int i = 0; i < 200 && !done; ++i)
                std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (done || kind != "pipe") return;
            waitedOn = true;
            // Opening a pipe for writing waits until somebody opens it for reading, so this open
            // is what would let a held print go on.
            const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY);
            char buf[4096];
            // Reads and throws away until the writer closes its end, so a print with much data is
            // not held up again by a full pipe.
            while (fd >= 0 && ::read(fd, buf, sizeof buf) > 0) {
            }
            if (fd >= 0) ::close(fd);
        });
        Msg::ScopedScriptedMessages msgs;
        PdfChoice choice(path);
        FrmPrintList form;
        form.show();
        // Passes no file name, so PrintBoxes does not try to read the path back; reading the pipe
        // as a PDF could wait for a writer that never comes.
        PrintBoxes(form, {8}, QString());
        // Set before the join, or the join would sit out the full waiting time.
        done = true;
        watch.join();
        QVERIFY(!waitedOn);
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QVERIFY(Q(msgs.shown[0].text).startsWith(QStringLiteral("The document could not be printed")));
        QVERIFY(form.isVisible());
        const QFileInfo after(path);
        // In the missing folder nothing may have been created, while the pipe and the folder must
        // still be there.
        QCOMPARE(after.exists(), !kind.isEmpty());
        QCOMPARE(after.isDir(), kind == "folder");
        // Holds for all three rows: in particular the pipe must not have been replaced by an
        // ordinary PDF file.
        QVERIFY(!after.isFile());
    }

    void fileMenuPrintOpensTheSelection() {
        ProgramDialogs dialogs;
        {
            Msg::ScopedScriptedMessages msgs;
            {
                // The start-up switch keeps the item hidden.
                frmMain hidden(&dialogs);
                // isVisible() of an action is its own setting, so it can be read although this
                // window is never shown.
                QVERIFY(!MenuItem(hidden, "mnuFilePrint")->isVisible());
            }
            // With the switch on it is offered and opens the selection.
            gPrintMenuOn = 1;
            frmMain w(&dialogs);
            w.show();
            QVERIFY(MenuItem(w, "mnuFilePrint")->isVisible());
            QVERIFY(MenuItem(w, "mnuFilePrint")->isEnabled());
            bool opened = false;
            // Has to be arranged before the menu item is triggered: the selection is handled from
            // inside trigger(), and opened is checked as soon as that returns.
            FormDriving::WhenOpen<FrmPrintList>([&](FrmPrintList* form) {
                opened = true;
                QCOMPARE(form->parentWidget(), &w); // over the main window
                // Cancel closes the selection, which lets trigger() come back without a print.
                Click(form->Command2);
            });
            MenuItem(w, "mnuFilePrint")->trigger();
            QVERIFY(opened);
        }
        // The switch is a global, so it is put back for whatever runs next.
        gPrintMenuOn = 0;
    }
};

QTEST_MAIN(TstPrinting)
#include "tst_printing.moc"
