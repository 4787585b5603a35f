// The model and band dialog: a band change asks, then replaces the data; the
// model kept by its code, whatever its display name converts back to.
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "mainwindow/FrmModel.h"
#include "support/DataChangeLog.h"
#include "support/ScriptedMessages.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Presses OK and Cancel in the dialog and checks what reaches the program's global state. init
// builds a known start: a written language file, band item 0, new channel data and a hand-edited
// first channel. A test then alters globals or the language file where it needs to, creates the
// dialog, may pick another band, and clicks. The results are read back from the globals, the
// recorded message boxes and the log of data events. The edited frequency is the tell-tale that
// shows whether the channel data was replaced.
class TestFrmModel : public QObject {
    Q_OBJECT

    QTemporaryDir dir;
    // The changes told during a test, from the end of init.
    std::unique_ptr<DataChangeLog> changes;
    int loadShowByModelCalls() const { return changes->Count(DataEvents::TDataChange::Model); }

    // Truncate makes a second call in the same test replace the text init wrote. The call has to
    // come before the dialog is created, because the captions and the model name it shows come
    // from this file.
    void writeLanguage(const QByteArray& text8901) {
        QDir(dir.path()).mkpath("language");
        QFile f(dir.filePath("language/english.ini"));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write("[OTHER]\r\n101=OK\r\n102=Cancel\r\n2300=Model\r\n2301=Model:\r\n2302=Band:\r\n8901=" +
                text8901 + "\r\n");
    }

    // The first channel's receive frequency as shown.
    static std::string firstChannelFre() { return ModShowFreFun::ShowFreByData(gChannel[0].RxFre.raw()); }

private slots:
    // The order counts: the band text is turned into ranges before NewDataAndShow, as the first
    // new channel takes its frequency from the UHF band. The middle of 400 - 480 is 440, so the
    // 438.125 written afterwards can be told apart from new data.
    void init() {
        QVERIFY(dir.isValid());
        gAppPath = dir.path().toStdString();
        ModFunLang::SetLanguage(1);
        writeLanguage("5270UV-D-USA");
        gNoInitFile = 1; // defaults only: the test folder has no initial data files
        gModel = "5270USD";
        gModelName = "5270UV-D-USA";
        gBandIndex = 0;
        gBandText = "UHF(400 - 480 MHz) VHF(136 - 174 MHz)";
        QVERIFY(ModMain::SetFreRangeByBandText());
        ModPreFile::NewDataAndShow();
        // A user edit that new data would wipe.
        gChannel[0].RxFre = "043812500";
        changes = std::make_unique<DataChangeLog>();
    }
    void cleanup() {
        changes.reset();
        gNoInitFile = 0;
    }

    // Index and text are changed together so that they agree; item 3 differs from init's item 0,
    // so a list left at its first item would fail.
    void showsTheCurrentModelAndBand() {
        gBandIndex = 3;
        gBandText = "UHF(430 - 440 MHz) VHF(144 - 146 MHz)";
        FrmModel f;
        QCOMPARE(f.windowTitle(), QString("Model"));
        QCOMPARE(f.Label1[1]->text(), QString("Band:"));
        QCOMPARE(f.CommandCancel->text(), QString("Cancel"));
        QCOMPARE(f.Combo1[0]->count(), 1);
        QCOMPARE(f.Combo1[0]->currentText(), QString("5270UV-D-USA"));
        QCOMPARE(f.Combo1[1]->count(), 8);
        QCOMPARE(f.Combo1[1]->currentIndex(), 3);
    }

    // No answer is scripted, since an unchanged choice must close the dialog without a question.
    void okWithoutChangeKeepsEverything() {
        Msg::ScopedScriptedMessages msgs;
        FrmModel f;
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gModel, std::string("5270USD"));
        QCOMPARE(gBandIndex, int16_t(0));
        QCOMPARE(firstChannelFre(), std::string("438.12500"));
        QCOMPARE(loadShowByModelCalls(), 0);
    }

    void displayNameOfAnotherCodeDoesNotWipeTheData() {
        // Text 8901 such that the display name of "5270USD" converts back to
        // "5270ZUD": OK must still see no model change.
        writeLanguage("5270UV-D-NEW");
        FrmModel f;
        QCOMPARE(f.Combo1[0]->currentText(), QString("5270UV-D-NEW"));
        Msg::ScopedScriptedMessages msgs;
        f.CommandOK->click();
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gModel, std::string("5270USD"));
        QCOMPARE(firstChannelFre(), std::string("438.12500"));
        QCOMPARE(loadShowByModelCalls(), 0);
    }

    void bandChangeCancelledKeepsBandAndData() {
        FrmModel f;
        f.Combo1[1]->setCurrentIndex(6);
        Msg::ScopedScriptedMessages msgs;
        // Queued before the click, because the question comes up while click() is still running
        // and needs its answer there.
        msgs.answer(Msg::Answer::Cancel);
        f.CommandOK->click();
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(msgs.shown[0].text, std::string("Frequency data will be cleared."));
        QCOMPARE(msgs.shown[0].title, std::string("Warning"));
        QCOMPARE(msgs.shown[0].icon, Msg::Icon::Exclamation);
        QCOMPARE(msgs.shown[0].buttons, Msg::Buttons::OkCancel);
        QCOMPARE(gBandIndex, int16_t(0));
        QCOMPARE(gBandText, std::string("UHF(400 - 480 MHz) VHF(136 - 174 MHz)"));
        // The parsed limit is a global of its own beside the index and the text; it would read 446
        // had item 6 been applied.
        QCOMPARE(gBandLow[0], 400.0);
        QCOMPARE(firstChannelFre(), std::string("438.12500"));
    }

    void bandChangeConfirmedMakesNewData() {
        changes->events.clear();
        FrmModel f;
        f.Combo1[1]->setCurrentIndex(6);
        Msg::ScopedScriptedMessages msgs;
        msgs.answer(Msg::Answer::Ok);
        f.CommandOK->click();
        // The log was emptied at the top of the test, so this counts what the dialog caused: the
        // whole replacement must be told as one Channels event.
        const int redraws = changes->Count(DataEvents::TDataChange::Channels);
        QCOMPARE(msgs.shown.size(), std::size_t(1));
        QCOMPARE(gBandIndex, int16_t(6));
        QCOMPARE(gBandText, std::string("UHF(446 - 447 MHz) VHF(136 - 174 MHz)"));
        // Slot 0 holds the first range of the band text and slot 1 the second, so 446 and 447 go
        // to slot 0, 136 and 174 to slot 1. The transmit limits must equal them.
        QCOMPARE(gBandLow[0], 446.0);
        QCOMPARE(gBandHigh[0], 447.0);
        QCOMPARE(gBandLow[1], 136.0);
        QCOMPARE(gBandHigh[1], 174.0);
        QCOMPARE(gTxBandLow, gBandLow);
        QCOMPARE(gTxBandHigh, gBandHigh);
        // The channel list is the new data's: channel 1 in the middle of the new UHF band.
        QCOMPARE(gChannel[0].No, int16_t(1));
        // (446 + 447) / 2 = 446.5, shown with five decimals.
        QCOMPARE(firstChannelFre(), std::string("446.50000"));
        QCOMPARE(redraws, 1);
        QCOMPARE(gModel, std::string("5270USD"));
        QCOMPARE(loadShowByModelCalls(), 0);
    }

    // Item 6 is picked first, so a dialog that stored the band on selection rather than on OK
    // would fail here.
    void cancelChangesNothing() {
        FrmModel f;
        f.Combo1[1]->setCurrentIndex(6);
        Msg::ScopedScriptedMessages msgs;
        QTest::mouseClick(f.CommandCancel, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Rejected));
        QVERIFY(msgs.shown.empty());
        QCOMPARE(gBandIndex, int16_t(0));
        QCOMPARE(firstChannelFre(), std::string("438.12500"));
    }
};

QTEST_MAIN(TestFrmModel)
#include "tst_frmmodel.moc"
