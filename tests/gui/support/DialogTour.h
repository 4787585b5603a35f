#pragma once
// A tour of every window a programming program shows a person: each dialog of
// its dialog table that it offers or shows, opened as the main window opens it
// (the single-channel editor on the first channel); the main window and the
// dialogs of its own menus; then the windows of the radio link and the
// settings, which the program builds itself. Each window is handed over while
// it is open, with the name of its form.

#include "common/ProgramDialogs.h"
#include "core/ModBatch.h"
#include "core/ModPrintEnglish.h"
#include "core/records/RadioData.h"
#include "forms/FrmProgress.h"
#include "mainwindow/FrmEMG.h"
#include "mainwindow/FrmInit.h"
#include "mainwindow/FrmPassWord.h"
#include "mainwindow/FrmTestData.h"
#include "mainwindow/LoadFrmLink.h"
#include "mainwindow/frmMain.h"
#include "support/FormDriving.h"

#include <QAction>
#include <QDialog>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <functional>
#include <string>

namespace DialogTour {

// Every part of the dialogs shown: each signalling kind and tone type on the
// first channel, every batch item.
inline void ShowEveryPart() {
    TChannel& c = gChannel[0];
    c.De_CTC_Type = 1;
    c.En_CTC_Type = 2;
    c.OptSig = 1;
    for (auto& flag : gBatchFun.Flag)
        flag = 1;
    ModPrintEnglish::InitPrintText();
}

// Hands over the modal dialog of type D that a click on the button opens, while
// it is open; false when none opens.
template <class D> bool OpenedBy(QPushButton* button, const std::function<void(D*)>& visit) {
    bool opened = false;
    FormDriving::WhenOpen<D>([&](D* d) {
        opened = true;
        visit(d);
    });
    button->click();
    return opened;
}

// A window while it is open, and its form's name.
using Visit = std::function<void(QWidget* window, const std::string& form)>;

namespace Detail {

// Hands over the modal dialog that `open` opens; false when none opens.
inline bool WhileOpen(const std::function<void()>& open, const Visit& visit) {
    bool opened = false;
    FormDriving::WhenOpen<QDialog>([&](QDialog* d) {
        opened = true;
        visit(d, d->metaObject()->className());
    });
    open();
    return opened;
}

template <class W, class... Args> void Own(const Visit& visit, Args&&... args) {
    W window(std::forward<Args>(args)...);
    window.show();
    if (QTest::qWaitForWindowExposed(&window)) visit(&window, W::staticMetaObject.className());
}

} // namespace Detail

// Takes the tour; a line for each dialog that did not open.
inline QStringList Tour(const Visit& visit) {
    QStringList missing;
    ProgramDialogs dialogs;
    for (const TEditDialog& row : dialogs.Rows()) {
        // A dialog this program neither offers nor shows is not one of its dialogs.
        if (!row.Offered() && !row.Shown()) continue;
        const std::string form(row.Form);
        const bool opened = Detail::WhileOpen(
            [&row] {
                if (row.OpenChannel)
                    row.OpenChannel(nullptr, gChannel[0].No);
                else
                    row.Open(nullptr);
            },
            [&](QWidget* d, const std::string&) { visit(d, form); });
        if (!opened) missing << QString::fromStdString(form) + QStringLiteral(" does not open");
    }
    {
        frmMain main(&dialogs);
        main.show();
        if (QTest::qWaitForWindowExposed(&main)) visit(&main, "frmMain");
        for (QAction* item : {main.MnuSetCom, main.MnuSetLanguage, main.MnuModelInfo, main.MnuHelpAbout})
            if (!Detail::WhileOpen([item] { item->trigger(); }, visit))
                missing << item->objectName() + QStringLiteral(" opens no dialog");
    }
    Detail::Own<FrmEMG>(visit, nullptr);
    Detail::Own<FrmPassWord>(visit, nullptr);
    Detail::Own<FrmTestData>(visit, nullptr);
    Detail::Own<LoadFrmLink>(visit, nullptr);
    Detail::Own<FrmInit>(visit, nullptr);
    Detail::Own<FrmProgress>(
        visit, 0, [] {}, nullptr);
    return missing;
}

} // namespace DialogTour
