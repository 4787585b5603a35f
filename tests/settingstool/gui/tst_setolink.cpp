// The settings tool's window against the simulated radio on a pseudo-terminal,
// through the real serial adapter: Read shows every field, Write sends the
// edits, the protect question guards the masked password, the commands are
// not offered while an exchange runs, and Exit during a write asks first.

#include "core/MessageService.h"
#include "settingstool/FrmMain.h"
#include "settingstool/FrmProtectPassWord.h"
#include "settingstool/logic/ModComm.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "settingstool/logic/SetoTexts.h"
#include "settingstool/logic/testing/SetoSettingsForTests.h"
#include "settingstool/testing/FrmMainForTests.h"
#include "sim/PtyRadio.h"
#include "sim/SimRadioInfo.h"
#include "support/ScriptedMessages.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <fstream>
#include <memory>
#include <optional>

using namespace SetO;

namespace {

// Installed by init() through ModProtect::SetCredentialStore, so a test can look at the saved
// answer directly or make the store forget it by resetting the field. An empty optional reads as
// NotFound, which is distinct from a stored empty string.
class MemoryStore : public TCredentialStore {
public:
    std::optional<std::string> answer;
    Status ReadAnswer(std::string& out) override {
        if (!answer) return Status::NotFound;
        out = *answer;
        return Status::Found;
    }
    bool WriteAnswer(const std::string& a) override {
        answer = a;
        return true;
    }
};

// Copies the bytes inside WithRadio and returns them by value, so the later comparison no longer
// touches the radio's memory. The range is half open: addr 0x4C with len 4 gives 0x4C to 0x4F.
// There is no bounds check, so addr + len must stay within the memory.
std::string Area(RadioSim::PtyRadio& pty, int addr, int len) {
    return pty.WithRadio([&](RadioSim::SimRadio& r) {
        return std::string(r.memory.begin() + addr, r.memory.begin() + addr + len);
    });
}

// Gives the block image of a short text: "DLR-2026" with len 16 becomes its 8 characters and 8
// zero bytes. The string comparison includes those zeros, so leftovers of a longer old text in the
// block would fail the test. A text longer than len is cut.
std::string Padded(const std::string& text, std::size_t len) {
    std::string s = text;
    s.resize(len, '\0');
    return s;
}

} // namespace

class TestSetoLink : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<Msg::ScopedScriptedMessages> messages;
    std::unique_ptr<RadioSim::PtyRadio> pty;
    MemoryStore store;

    // Needs a started pty, since the device path is taken from it. The path is copied into the
    // port lister, which therefore does not refer back to pty. The caller owns the window as a
    // local, so it is destroyed before cleanup() stops the radio.
    std::unique_ptr<FrmMain> Open() {
        const std::string device = pty->SlavePath();
        auto frm = std::make_unique<FrmMain>([device] { return Ports::TPortList{device}; });
        frm->show();
        QApplication::setActiveWindow(frm.get());
        return frm;
    }
    // Clicks a command and waits for the message that ends the exchange.
    void RunCommand(FrmMain& frm, QPushButton* command, const std::string& ending) {
        // Counted before the click, so a box left from an earlier exchange with the same text
        // cannot end the wait, as when one test reads twice.
        const std::size_t before = messages->shown.size();
        QTest::mouseClick(command, Qt::LeftButton);
        // The size test comes first and keeps back() off an empty list. Because the last text must
        // equal the ending, a box shown on the way, such as a refused protect answer, does not end
        // the wait. The box alone is not enough either: the link must also be idle before the next
        // command is pressed.
        QTRY_VERIFY_WITH_TIMEOUT(messages->shown.size() > before && messages->shown.back().text == ending &&
                                     !FrmMainForTests::Link(frm).IsBusy(),
                                 10000);
        QVERIFY(frm.Command1->isEnabled());
    }
    // Replaces the content as a user would, by select all, delete and key presses, so the widget's
    // own key handling takes part, which setText would bypass.
    void Type(QWidget* w, const QString& text) {
        w->setFocus();
        QTest::keyClick(w, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(w, Qt::Key_Delete);
        // Goes by code points rather than UTF-16 units, so a character made of a surrogate pair
        // would arrive as one key press. Characters such as 王 have no key code and are sent as the
        // text of an unknown key.
        for (const char32_t c : text.toUcs4()) {
            if (c < 0x80)
                QTest::keyClick(w, static_cast<char>(c));
            else
                QTest::sendKeyEvent(QTest::Click, w, Qt::Key_unknown, QString::fromUcs4(&c, 1),
                                    Qt::NoModifier);
        }
    }
    // The protect dialog, once it is open: types the answer and presses OK (or Cancel).
    void AnswerDialogLater(const QString& answer, bool ok = true) {
        // Must be called before the click that opens the dialog: a modal dialog holds that click
        // until it closes, so the answer has to come from a timer that fires in the dialog's own
        // event loop.
        QTimer::singleShot(0, this, [this, answer, ok] { AnswerDialog(answer, ok); });
    }
    void AnswerDialog(const QString& answer, bool ok) {
        // The cast gives null both when no modal widget is open and when it is another kind of
        // window. In either case the attempt is repeated after 20 ms, which covers a dialog that
        // opens only some time after the command was pressed.
        auto* dialog = qobject_cast<FrmProtectPassWord*>(QApplication::activeModalWidget());
        if (!dialog) {
            QTimer::singleShot(20, this, [this, answer, ok] { AnswerDialog(answer, ok); });
            return;
        }
        QCOMPARE(dialog->Text1[1]->echoMode(), QLineEdit::Password);
        // Taken before the button is pressed, because the tests compare the question after the
        // dialog has closed.
        dialogQuestion = dialog->Text1[0]->text();
        Type(dialog->Text1[1], answer);
        QTest::mouseClick(dialog->Command1[ok ? 0 : 1], Qt::LeftButton);
    }
    QString dialogQuestion;

private slots:
    // Qt Test runs this before each test function, so every test starts with a fresh radio,
    // message list and settings file.
    void init() {
        QVERIFY(dir.isValid());
        gAppPath = dir.path().toStdString();
        // Rewritten each time, so nothing saved by an earlier test carries over. Port 1 is the
        // COM1 that readShowsEveryField expects in the list.
        std::ofstream(dir.filePath("mysetup.ini").toStdString(), std::ios::binary)
            << "[language]\ncomPort=1\n";
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        messages = std::make_unique<Msg::ScopedScriptedMessages>();
        Settings::ResetWriteFailureNotice();
        store.answer.reset();
        ModProtect::SetCredentialStore(&store);
        pty = std::make_unique<RadioSim::PtyRadio>();
        // The radio's memory is filled before Start, so the first exchange already finds it. The
        // 0x04 given here shows up as index 4 of the band list, and the 0x02 at 0x1E is the value
        // the write test later sees become 0x03.
        pty->WithRadio([](RadioSim::SimRadio& r) {
            r.identity.model = "5270ZUD";
            RadioSim::FillInformationArea(r, 0x04);
            RadioSim::PutInformationModel(r);
            r.memory[0x1D] = 0xE0;
            r.memory[0x1E] = 0x02;
            r.SetPassWord("1234");
        });
        std::string error;
        QVERIFY2(pty->Start(&error), error.c_str());
    }
    void cleanup() {
        pty.reset();
        // The module was given the address of a member of this class, so it is withdrawn once the
        // test is over.
        ModProtect::SetCredentialStore(nullptr);
        messages.reset();
        QLocale::setDefault(QLocale::c());
    }

    void readShowsEveryField() {
        auto frm = Open();
        QCOMPARE(frm->Combo2->currentText(), QString("COM1"));
        QTest::mouseClick(frm->Command1, Qt::LeftButton);
        // While the exchange runs, neither command nor the port list is offered.
        QVERIFY(!frm->Command1->isEnabled());
        QVERIFY(!frm->Command2->isEnabled());
        QVERIFY(!frm->Combo2->isEnabled());
        // This wait runs the event loop and lets the replies in. The checks above it come straight
        // after the click, with no wait between, so they see the exchange still running.
        QTRY_VERIFY_WITH_TIMEOUT(!messages->shown.empty(), 10000);
        QCOMPARE(messages->shown.back().text, std::string("Read Complete!"));
        QVERIFY(frm->Command1->isEnabled());
        QVERIFY(frm->Combo2->isEnabled());

        QCOMPARE(frm->Combo1[0]->currentText(), QString("VA761V"));
        QCOMPARE(frm->Combo1[1]->currentIndex(), 4);
        const std::vector<std::pair<int, QString>> texts{
            {0, "0595"},     {1, "5270A2405060017"}, {2, "2024-05-06"},  {3, "2025-01-15"},
            {4, "更换电池"}, {5, "V1.00"},           {6, "05-1-E-1"},    {7, "001A"},
            {8, "DLR-0815"}, {9, "2024-06-01"},      {10, "2024-07-20"}, {11, "张三丰"},
            {12, "1234"}};
        for (const auto& [index, text] : texts)
            QCOMPARE(frm->Text1[static_cast<std::size_t>(index)]->text(), text);
        QVERIFY(!frm->Check4->isChecked());
        QVERIFY(frm->Check6->isChecked());
        QVERIFY(!frm->Check8->isChecked());
        QVERIFY(frm->Check1->isChecked() && frm->Check2->isChecked() && frm->Check3->isChecked());
        // This radio has no protect question set, so the password is shown in clear and the button
        // for answering is hidden.
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Normal);
        QVERIFY(!frm->Command7->isVisible());
    }

    void writeSendsTheEditsAndShowsTheNextSerialNumber() {
        auto frm = Open();
        RunCommand(*frm, frm->Command1, "Read Complete!");
        Type(frm->Text1[8], "DLR-2026");
        Type(frm->Text1[11], "王五");
        QTest::mouseClick(frm->Check4, Qt::LeftButton);
        // Drops the requests of the preceding read, so the list compared below holds the write
        // alone.
        pty->WithRadio([](RadioSim::SimRadio& r) { r.log.clear(); });
        RunCommand(*frm, frm->Command2, "Write Complete!");

        // The numbers are block addresses in decimal: R16 reads 0x10 and W96 writes 0x60. Block
        // 0x10 is written twice, and the order matters as well as the content. W32 is absent,
        // which is why the serial number at 0x20 must be unchanged below.
        const std::vector<std::string> expected{"FACTORY", "R16",  "W16",  "R64",  "R224",
                                                "R240",    "W64",  "W16",  "W96",  "W112",
                                                "W128",    "W144", "W224", "W240", "END"};
        QCOMPARE(pty->WithRadio([](RadioSim::SimRadio& r) { return r.RequestNames(); }), expected);
        QCOMPARE(Area(*pty, 0x60, 16), Padded("DLR-2026", 16));
        QCOMPARE(Area(*pty, 0x90, 16), Padded("\xCD\xF5\xCE\xE5", 16)); // GBK
        // The byte was 0x02 before; ticking Check4 adds the lowest bit and leaves the other one
        // set, giving 0x03.
        QCOMPARE(Area(*pty, 0x1E, 1), std::string("\x03"));
        QCOMPARE(Area(*pty, 0x20, 16), Padded("5270A2405060017", 16));
        QCOMPARE(frm->Text1[1]->text(), QString("5270A24005060018"));
    }

    void theProtectAnswerRevealsThePassword() {
        pty->WithRadio([](RadioSim::SimRadio& r) { RadioSim::SetProtect(r, "my phone", "6688"); });
        auto frm = Open();
        RunCommand(*frm, frm->Command1, "Read Complete!");
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Password);
        // displayText is what the box draws, one mask character for each of the four in "1234";
        // text() would return the password itself.
        QCOMPARE(frm->Text1[12]->displayText(), QString("****"));
        QVERIFY(frm->Command7->isVisible());

        // A wrong answer leaves it masked, without a message.
        AnswerDialogLater("1111");
        // The click returns only after the dialog has closed, so the results can be checked at
        // once, without a wait.
        QTest::mouseClick(frm->Command7, Qt::LeftButton);
        QCOMPARE(dialogQuestion, QString("my phone"));
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Password);
        // The one box is the "Read Complete!" from before, so the wrong answer added none.
        QVERIFY(messages->shown.size() == 1);

        AnswerDialogLater("6688");
        QTest::mouseClick(frm->Command7, Qt::LeftButton);
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Normal);
        QVERIFY(!frm->Command7->isVisible());
        QCOMPARE(store.answer, std::optional<std::string>("6688"));

        // The next read of the same radio shows the password at once.
        RunCommand(*frm, frm->Command1, "Read Complete!");
        QCOMPARE(frm->Text1[12]->echoMode(), QLineEdit::Normal);
    }

    void aChangedPasswordOfAProtectedRadioAsksTheQuestion() {
        pty->WithRadio([](RadioSim::SimRadio& r) { RadioSim::SetProtect(r, "my phone", "6688"); });
        auto frm = Open();
        RunCommand(*frm, frm->Command1, "Read Complete!");
        Type(frm->Text1[12], "9876");
        AnswerDialogLater("6688");
        RunCommand(*frm, frm->Command2, "Write Complete!");
        QCOMPARE(Area(*pty, 0x4C, 4), std::string("9876"));
        QCOMPARE(dialogQuestion, QString("my phone"));

        // Cancel: the radio keeps its password, the rest is written.
        store.answer.reset();
        // An accepted answer is held in the store and in this global. Both are emptied, so that
        // the coming write has to ask again instead of finding "6688".
        StoreText(gProtectAnswer, "");
        RunCommand(*frm, frm->Command1, "Read Complete!");
        Type(frm->Text1[12], "1111");
        Type(frm->Text1[9], "2027-01-01");
        AnswerDialogLater("", false);
        RunCommand(*frm, frm->Command2, "Write Complete!");
        // The refusal comes just before the closing "Write Complete!", hence the last but one. The
        // radio then still holds "9876" from the first write rather than "1111", while the date
        // typed along with it has arrived.
        QCOMPARE(messages->shown[messages->shown.size() - 2].text,
                 std::string("Protect PassWord Answer Error!"));
        QCOMPARE(Area(*pty, 0x4C, 4), std::string("9876"));
        QCOMPARE(Area(*pty, 0x70, 16), Padded("2027-01-01", 16));
    }

    void aSilentRadioEndsWithACommunicationError() {
        pty->WithRadio([](RadioSim::SimRadio& r) { r.faults.silent = true; });
        auto frm = Open();
        RunCommand(*frm, frm->Command1, "Communication Error!");
        QCOMPARE(frm->Text1[8]->text(), QString()); // the window as it was
        // Exactly one box: the failure is reported once, not for each request that got no reply.
        QCOMPARE(messages->shown.size(), std::size_t{1});
    }

    void withoutAPortNothingStarts() {
        // With an empty port list the click is refused on the spot, so the box is checked without
        // waiting.
        auto frm = std::make_unique<FrmMain>([] { return Ports::TPortList{}; });
        frm->show();
        QTest::mouseClick(frm->Command2, Qt::LeftButton);
        QCOMPARE(messages->shown.size(), std::size_t{1});
        QCOMPARE(messages->shown[0].text, std::string("No Com Port!"));
        QVERIFY(!FrmMainForTests::Link(*frm).IsBusy());
    }

    void exitDuringAWriteAsksFirst() {
        // Late replies keep the write under way long enough for both presses of Command3 to fall
        // within it.
        pty->WithRadio([](RadioSim::SimRadio& r) { r.faults.lateMs = 150; });
        auto frm = Open();
        messages->answer(Msg::Answer::No);
        QTest::mouseClick(frm->Command2, Qt::LeftButton);
        QTest::mouseClick(frm->Command3, Qt::LeftButton);
        QVERIFY(frm->isVisible());
        QCOMPARE(messages->shown.size(), std::size_t{1});
        QCOMPARE(messages->shown[0].text, Pick(Texts::kExitDuringWrite));
        // Answering No leaves the exchange running; after Yes the link must be idle at once, with
        // no wait. The window object is still owned here after it closes, so its link can be
        // asked.
        QVERIFY(FrmMainForTests::Link(*frm).IsBusy());
        QTest::mouseClick(frm->Command3, Qt::LeftButton); // the next answer: Yes
        QVERIFY(!frm->isVisible());
        QVERIFY(!FrmMainForTests::Link(*frm).IsBusy());
    }
};

// Supplies main() with a QApplication, which the widgets need. The moc output is included after it
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSetoLink)
#include "tst_setolink.moc"
