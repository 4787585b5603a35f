#pragma once
// Helpers of the tests of Qt's own texts (message box buttons, file dialogs,
// text box menus): Qt's Chinese translations read on their own, from the file
// the programs load, give the texts a Chinese run must show; a message box shown
// through the window message service is read and answered by a click; a text
// box's edit menu is opened by the right button and read.

#include "core/MessageService.h"
#include "platform/QtMessageService.h"
#include "platform/testing/QtTranslationsForTests.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMap>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTranslator>

#include <string>

// Qt's texts by language: English is Qt's own source text, Chinese its
// translation in Qt's Chinese (China) catalogue ("" where it has none).
class QtTexts {
public:
    // False when Qt's Chinese translations are not installed.
    bool load() { return chinese_.load(Platform::QtChineseTranslationsFile()); }
    QString text(bool chinese, const char* context, const char* source) const {
        return chinese ? chinese_.translate(context, source) : QString::fromUtf8(source);
    }

    // The items of a text box's edit menu, in menu order, without their keys.
    QStringList editMenu(bool chinese) const {
        QStringList items;
        for (const char* source : {"&Undo", "&Redo", "Cu&t", "&Copy", "&Paste", "Delete", "Select All"})
            items << text(chinese, "QLineEdit", source);
        return items;
    }

private:
    QTranslator chinese_;
};

// The items of the box's edit menu (the right button), without their keys; the
// menu is closed again. Empty when no menu opened.
inline QStringList EditMenuItems(QLineEdit* box) {
    QContextMenuEvent right(QContextMenuEvent::Mouse, QPoint(3, 3), box->mapToGlobal(QPoint(3, 3)));
    QApplication::sendEvent(box, &right);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return {};
    QStringList items;
    for (QAction* a : menu->actions())
        if (!a->isSeparator()) items << a->text().section('\t', 0, 0);
    menu->close();
    return items;
}

// A message box as the user saw it, and what the service answered.
struct ShownBox {
    QString text;
    QMap<QMessageBox::StandardButton, QString> buttons; // button -> its text
    int buttonCount = 0;
    Msg::Answer answer = Msg::Answer::Ok;
};

// Shows a box through the window message service (installed for the call); once
// it is open its texts are read and its button `click` is clicked.
inline ShownBox ShowThroughWindowService(const std::string& text, Msg::Buttons buttons,
                                         QMessageBox::StandardButton click) {
    Platform::QtMessageService service;
    Msg::MessageService* previous = &Msg::Messages();
    Msg::SetMessageService(&service);
    ShownBox shown;
    QTimer::singleShot(0, [&shown, click] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box) return; // the box is not open: the caller's check of its texts fails
        shown.text = box->text();
        shown.buttonCount = static_cast<int>(box->buttons().size());
        for (QAbstractButton* b : box->buttons())
            shown.buttons.insert(box->standardButton(b), b->text());
        if (QAbstractButton* b = box->button(click)) QTest::mouseClick(b, Qt::LeftButton);
    });
    shown.answer = Msg::Show(text, buttons, Msg::Icon::Question);
    Msg::SetMessageService(previous);
    return shown;
}
