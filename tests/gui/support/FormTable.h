#pragma once
// Form tests that open a dialog the way the main window does: through its entry
// of the main window's dialog table, and cancelled or closed with the close box.

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "core/testing/ScriptedMessages.h"
#include "mainwindow/EditDialogs.h"
#include "mainwindow/frmMain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>

#include <functional>

namespace FormTable {

// Fills the table with `registerDialogs`, opens the dialog of type D through
// `entry` and cancels it once it is open; the table is put back.
template <class D>
void OpensFromTheTableAndCancels(void (*registerDialogs)(EditDialogs&), std::function<void()> EditDialogs::*entry) {
    EditDialogs saved = frmMainDialogs();
    registerDialogs(frmMainDialogs());
    QVERIFY(frmMainDialogs().*entry);
    QTimer::singleShot(0, [] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        d->CommandCancel->click();
    });
    (frmMainDialogs().*entry)();
    frmMainDialogs() = saved;
}

// Leaves the dialog with Cancel, or with the close box.
inline void CancelOrClose(QDialog& dialog, QAbstractButton* cancel, bool closeBox) {
    if (closeBox)
        dialog.close();
    else
        QTest::mouseClick(cancel, Qt::LeftButton);
}

// New data from the main window asks first to save the changed data (answered
// Cancel here), and only that.
inline void ExpectNewDataAsksToSave(frmMain& w, Msg::ScriptedMessages& msgs) {
    msgs.answer(Msg::Answer::Cancel);
    w.mnuFileNew_Click();
    QCOMPARE(msgs.shown.size(), std::size_t(1));
    QCOMPARE(msgs.shown[0].text, ModFunLang::GetMsgText(9001, 512));
}

} // namespace FormTable
