// The bank editor: choosing banks, moving channels in and out of several banks
// in one opening, OK and Cancel, and the main window's menu item and tree node.
#include "support/GuiTestSupport.h"
#include "support/MainWindowTestSupport.h"
#include "support/ScriptedMessages.h"

#include "channels/FrmBank.h"
#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModDataDefine.h"
#include "core/ModFreDataFun.h"
#include "core/ModGroup.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "mainwindow/frmMain.h"
#include "mainwindow/logic/GridRules.h"

#include <QApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

namespace {

QStringList Items(const QListWidget* list) {
    QStringList out;
    for (int i = 0; i < list->count(); ++i)
        out << list->item(i)->text();
    return out;
}

// Chooses an item with a real click (nothing when the text is not listed).
void ClickItem(QListWidget* list, const QString& text) {
    const auto found = list->findItems(text, Qt::MatchExactly);
    QVERIFY2(!found.isEmpty(), qPrintable(text));
    list->scrollToItem(found.front());
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(found.front()).center());
}

QTreeWidgetItem* Node(QTreeWidget* tree, const QString& key) {
    for (QTreeWidgetItemIterator it(tree); *it; ++it)
        if ((*it)->data(0, Qt::UserRole).toString() == key) return *it;
    return nullptr;
}

} // namespace

class TestFrmBank : public QObject {
    Q_OBJECT

    TestProgramFolder folder;

private slots:
    void init() {
        ResetProgramData();
        // Memory channels 1 to 10 (1 and 2 are there after new data), in this array order.
        for (int16_t n : {10, 9, 3, 4, 5, 6, 7, 8})
            ModDataDefine::NewChannelData(n, "438.125");
        ModGroup::ClearAllGroup();
        gRadioData.GroupData.at(1, 1) = 3;
        gRadioData.GroupData.at(2, 1) = 7;
        ModPreFile::PrepareSaveData(); // the baseline: nothing changed yet
    }

    void captionsAndStartState() {
        FrmBank f;
        QCOMPARE(f.windowTitle(), QString("Bank Channel"));
        QCOMPARE(f.Label1[0]->text(), QString("BanK:"));
        QCOMPARE(f.Label1[1]->text(), QString("Channel In Bank:"));
        QCOMPARE(f.Label1[2]->text(), QString("Other Channel:"));
        QCOMPARE(f.CommandOK->text(), QString("OK"));
        QCOMPARE(f.CommandCancel->text(), QString("Cancel"));
        QCOMPARE(f.CommandL->text(), QString("<<"));
        QCOMPARE(f.CommandR->text(), QString(">>"));
        QCOMPARE(Items(f.List1), (QStringList{"Bank 1", "Bank 2", "Bank 3", "Bank 4", "Bank 5", "Bank 6",
                                              "Bank 7", "Bank 8", "Bank 9"}));
        QCOMPARE(f.List1->currentRow(), -1);
        QCOMPARE(f.List2->count(), 0);
        QCOMPARE(f.List3->count(), 0);
        // Nothing chosen: the moves do nothing.
        f.CommandL->click();
        f.CommandR->click();
        QVERIFY(gGroupTemp == gRadioData.GroupData);
    }

    // A list without a current row makes its first row current when it takes the
    // focus: that must not choose "Bank 1" and fill the channel lists.
    void takingTheFocusChoosesNoBank() {
        FrmBank f;
        f.show();
        QApplication::setActiveWindow(&f);
        QVERIFY(QTest::qWaitForWindowActive(&f));
        auto nothingChosen = [&f](const char* when) {
            QVERIFY2(f.List1->selectedItems().isEmpty(), when);
            QVERIFY2(f.List2->count() == 0, when);
            QVERIFY2(f.List3->count() == 0, when);
        };
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.List1)); // the first control
        nothingChosen("shown");
        f.List2->setFocus(Qt::TabFocusReason);
        QTest::keyClick(f.List2, Qt::Key_Backtab);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(f.List1));
        nothingChosen("tabbed back");
        f.CommandL->click();
        f.CommandR->click();
        QVERIFY(gGroupTemp == gRadioData.GroupData);

        ClickItem(f.List1, "Bank 1");
        QCOMPARE(Items(f.List2), (QStringList{"Channel 2", "Channel 6"}));
        QCOMPARE(f.List3->count(), 8);
        // Ctrl+click on the chosen bank keeps it chosen, with its lists.
        const QListWidgetItem* bank1 = f.List1->item(0);
        QTest::mouseClick(f.List1->viewport(), Qt::LeftButton, Qt::ControlModifier,
                          f.List1->visualItemRect(bank1).center());
        QVERIFY(bank1->isSelected());
        QCOMPARE(Items(f.List2), (QStringList{"Channel 2", "Channel 6"}));
        ClickItem(f.List3, "Channel 0");
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        QCOMPARE(gGroupTemp.at(3, 1), int16_t(1));
    }

    void choosingABankListsItsMembersAndTheOtherChannels() {
        gRadioData.GroupData.at(5, 1) = 205; // damaged data: never listed
        FrmBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ClickItem(f.List1, "Bank 1");
        QCOMPARE(Items(f.List2), (QStringList{"Channel 2", "Channel 6"}));
        QCOMPARE(Items(f.List3), (QStringList{"Channel 0", "Channel 1", "Channel 9", "Channel 8", "Channel 3",
                                              "Channel 4", "Channel 5", "Channel 7"}));
        // The arrow key chooses the next bank.
        QTest::keyClick(f.List1, Qt::Key_Down);
        QCOMPARE(f.List1->currentRow(), 1);
        QCOMPARE(f.List2->count(), 0);
        QCOMPARE(f.List3->count(), 10);
    }

    void movesInSeveralBanksAreCommittedByOk() {
        FrmBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ClickItem(f.List1, "Bank 1");
        ClickItem(f.List2, "Channel 2"); // channel 3, slot 1
        QTest::mouseClick(f.CommandR, Qt::LeftButton);
        QCOMPARE(Items(f.List2), (QStringList{"Channel 6"}));
        QCOMPARE(Items(f.List3).last(), QString("Channel 2"));
        // Nothing is chosen after a move: a second click moves nothing.
        QTest::mouseClick(f.CommandR, Qt::LeftButton);
        QCOMPARE(f.List2->count(), 1);
        ClickItem(f.List3, "Channel 9"); // channel 10 takes the freed slot 1 but is listed last
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        QCOMPARE(Items(f.List2), (QStringList{"Channel 6", "Channel 9"}));
        QCOMPARE(gGroupTemp.at(1, 1), int16_t(10));

        ClickItem(f.List1, "Bank 4");
        ClickItem(f.List3, "Channel 0");
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        ClickItem(f.List3, "Channel 2");
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        QCOMPARE(Items(f.List2), (QStringList{"Channel 0", "Channel 2"}));

        // Back to bank 1: the moves made there are still shown, in slot order.
        ClickItem(f.List1, "Bank 1");
        QCOMPARE(Items(f.List2), (QStringList{"Channel 9", "Channel 6"}));
        QVERIFY(Items(f.List3).contains("Channel 2"));
        QCOMPARE(ModGroup::GetGroupText(10), std::string()); // not committed yet

        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(f.result(), int(QDialog::Accepted));
        QCOMPARE(ModGroup::GetGroupText(10), std::string("1"));
        QCOMPARE(ModGroup::GetGroupText(7), std::string("1"));
        QCOMPARE(ModGroup::GetGroupText(3), std::string("4"));
        QCOMPARE(ModGroup::GetGroupText(1), std::string("4"));
        QCOMPARE(gRadioData.GroupData.at(1, 4), int16_t(1));
        QCOMPARE(gRadioData.GroupData.at(2, 4), int16_t(3));
        // Data that differs only in its banks counts as changed.
        QVERIFY(ModPreFile::IsDataChanged());
    }

    void cancelAndTheCloseBoxDropEveryMove() {
        const TGroupData before = gRadioData.GroupData;
        for (bool closeBox : {false, true}) {
            FrmBank f;
            f.show();
            QVERIFY(QTest::qWaitForWindowExposed(&f));
            ClickItem(f.List1, "Bank 1");
            ClickItem(f.List2, "Channel 6");
            QTest::mouseClick(f.CommandR, Qt::LeftButton);
            ClickItem(f.List1, "Bank 9");
            ClickItem(f.List3, "Channel 4");
            QTest::mouseClick(f.CommandL, Qt::LeftButton);
            if (closeBox)
                f.close();
            else
                QTest::mouseClick(f.CommandCancel, Qt::LeftButton);
            QCOMPARE(f.result(), int(QDialog::Rejected));
            QVERIFY(gRadioData.GroupData == before);
        }
        QVERIFY(!ModPreFile::IsDataChanged());
    }

    void aFullBankTakesNoMoreUntilOneLeaves() {
        for (int16_t n = 11; n <= 42; ++n)
            ModDataDefine::NewChannelData(n, "438.125");
        ModGroup::ClearAllGroup();
        for (int slot = 1; slot <= kBankSlots; ++slot)
            gRadioData.GroupData.at(slot, 3) = static_cast<int16_t>(10 + slot);
        FrmBank f;
        f.show();
        QVERIFY(QTest::qWaitForWindowExposed(&f));
        ClickItem(f.List1, "Bank 3");
        QCOMPARE(f.List2->count(), 32);
        ClickItem(f.List3, "Channel 0");
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        QCOMPARE(f.List2->count(), 32);
        QVERIFY(Items(f.List3).contains("Channel 0"));
        ClickItem(f.List2, "Channel 20");
        QTest::mouseClick(f.CommandR, Qt::LeftButton);
        ClickItem(f.List3, "Channel 0");
        QTest::mouseClick(f.CommandL, Qt::LeftButton);
        QCOMPARE(f.List2->count(), 32);
        QCOMPARE(Items(f.List2).last(), QString("Channel 0"));
        QTest::mouseClick(f.CommandOK, Qt::LeftButton);
        QCOMPARE(ModGroup::FindInGroup(1, 3), int16_t(11)); // the slot channel 21 left
        QCOMPARE(ModGroup::FindInGroup(21, 3), int16_t(0));
    }

    void mainWindowRedrawsTheGridAfterOkAndAfterCancel() {
        Msg::ScopedScriptedMessages msgs;
        ProgramDialogs dialogs;
        {
            frmMain w(&dialogs);
            QVERIFY(MenuItem(w, "MnuViewBankChannel")->isEnabled());
            const int bankCol = ModFreDataFun::kColBank;
            QCOMPARE(GridsOf(w).TextMatrix(0, 4, bankCol), QString()); // channel 4 is in no bank

            // OK from the menu item: channel 4 moved into bank 2.
            QTimer::singleShot(0, [] {
                auto* dlg = qobject_cast<FrmBank*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                ClickItem(dlg->List1, "Bank 2");
                ClickItem(dlg->List3, "Channel 3");
                QTest::mouseClick(dlg->CommandL, Qt::LeftButton);
                QTest::mouseClick(dlg->CommandOK, Qt::LeftButton);
            });
            MenuItem(w, "MnuViewBankChannel")->trigger();
            QCOMPARE(GridsOf(w).TextMatrix(0, 4, bankCol), QString("2"));

            // Cancel from the tree node: the grid is redrawn all the same.
            gRadioData.GroupData.at(3, 9) = 4; // a change the grid does not show yet
            QTimer::singleShot(0, [] {
                auto* dlg = qobject_cast<FrmBank*>(QApplication::activeModalWidget());
                QVERIFY(dlg);
                QTest::mouseClick(dlg->CommandCancel, Qt::LeftButton);
            });
            emit w.tvTreeView->itemClicked(Node(w.tvTreeView, "N15"), 0);
            QCOMPARE(GridsOf(w).TextMatrix(0, 4, bankCol), QString("29"));

            // The bank edit is a change: a new file asks to save it first.
            msgs.answer(Msg::Answer::Cancel);
            w.mnuFileNew_Click();
            QVERIFY(!msgs.shown.empty());
            QCOMPARE(msgs.shown.back().buttons, Msg::Buttons::YesNoCancel);
        }
    }
};

QTEST_MAIN(TestFrmBank)
#include "tst_frmbank.moc"
