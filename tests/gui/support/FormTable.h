#pragma once
// Form tests that open a dialog the way the main window does: through its entry
// of the program's dialog table, and cancelled or closed with the close box.

#include "common/ProgramDialogs.h"
#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/files/ModPreFile.h"
#include "mainwindow/frmMain.h"
#include "support/ScriptedMessages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QTest>
#include <QTimer>
#include <QWidget>

namespace FormTable {

// The program has the dialog D and offers it; its row opens a D over the parent
// it is given, which is cancelled once it is open.
template <class D> void OpensFromTheTableAndCancels() {
    ProgramDialogs dialogs;
    const TEditDialog* dialog = dialogs.Find(D::staticMetaObject.className());
    QVERIFY(dialog && dialog->Offered());
    QWidget owner;
    bool overOwner = false;
    QTimer::singleShot(0, [&overOwner, &owner] {
        auto* d = qobject_cast<D*>(QApplication::activeModalWidget());
        QVERIFY(d);
        overOwner = d->parentWidget() == &owner;
        d->CommandCancel->click();
    });
    dialog->Open(&owner);
    QVERIFY(overOwner);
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
