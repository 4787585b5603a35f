// The face every list shows assistive technology (the form kit's): a list
// labelled by its caption, and a list named after the captions of its frame,
// read as a screen reader reads them. Its value and its text are its chosen
// item; a list without a name of its own is named by that item, a named one by
// its name, and a named one is not labelled by the frame it stands in. Its
// drop-down part is its one child and opens and closes on request; a choice
// made with the arrow keys is told as a change of its text.
#include "forms/BoxNames.h"
#include "support/FormDriving.h"
#include "support/ListTexts.h"

#include <QAbstractItemView>
#include <QAccessible>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTest>
#include <QVBoxLayout>

#include <utility>

class TestListFace : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { BoxNames::InstallListFace(); }

    void listsReadTheirChosenItem_data() {
        QTest::addColumn<bool>("named");
        QTest::newRow("labelled by its caption") << false;
        QTest::newRow("named in a titled frame") << true;
    }
    void listsReadTheirChosenItem() {
        QFETCH(bool, named);
        QWidget window;
        auto* frame = new QGroupBox(QStringLiteral("PTT-ID Code 1"), &window);
        auto* caption = new QLabel(QStringLiteral("&Send Time"), frame);
        auto* list = new QComboBox(frame);
        auto* other = new QComboBox(frame); // the frame holds two fields
        list->addItems({QStringLiteral("100ms"), QStringLiteral("200ms"), QStringLiteral("300ms")});
        other->addItem(QStringLiteral("x"));
        auto* layout = new QVBoxLayout(frame);
        layout->addWidget(caption);
        layout->addWidget(list);
        layout->addWidget(other);
        (new QVBoxLayout(&window))->addWidget(frame);
        if (named)
            BoxNames::Name(list, {frame->title(), QStringLiteral("Standard")});
        else
            caption->setBuddy(list);
        QVERIFY(FormDriving::ShowActive(window));

        QAccessibleInterface* face = QAccessible::queryAccessibleInterface(list);
        QVERIFY(face);
        QCOMPARE(face->role(), QAccessible::ComboBox);
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("100ms"));
        QAccessibleTextInterface* text = face->textInterface();
        QVERIFY(text);
        QCOMPARE(text->characterCount(), 5);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("100ms"));
        QCOMPARE(text->text(1, 3), QStringLiteral("00"));
        // The chosen item is the list's selection: its text is selected whole.
        QCOMPARE(text->selectionCount(), 1);
        int start = -1, end = -1;
        text->selection(0, &start, &end);
        QCOMPARE(std::pair(start, end), std::pair(0, 5));
        QVERIFY(!face->editableTextInterface()); // read-only

        QStringList labels;
        for (const auto& rel : face->relations(QAccessible::Label))
            labels << rel.first->text(QAccessible::Name);
        if (named) {
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("PTT-ID Code 1 Standard"));
            QVERIFY2(labels.isEmpty(), qPrintable(labels.join(", "))); // not by the frame's title
        } else {
            QCOMPARE(face->text(QAccessible::Name), QStringLiteral("100ms"));
            QCOMPARE(labels.value(0), QStringLiteral("Send Time"));
        }

        // Its drop-down part is its child, opened and closed on request.
        QCOMPARE(face->childCount(), 1);
        QCOMPARE(face->child(0)->object(), static_cast<QObject*>(list->view()));
        QCOMPARE(face->indexOfChild(face->child(0)), 0);
        QVERIFY(face->state().collapsed && !face->state().expanded && face->state().expandable);
        QAccessibleActionInterface* actions = face->actionInterface();
        QVERIFY(actions);
        QVERIFY(actions->actionNames().contains(QAccessibleActionInterface::showMenuAction()));
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(list->view()->isVisible());
        QVERIFY(face->state().expanded && !face->state().collapsed);
        actions->doAction(QAccessibleActionInterface::showMenuAction());
        QTRY_VERIFY(!list->view()->isVisible());
        QVERIFY(face->state().collapsed);

        // A choice made with the arrow keys is its new text, told as a change of
        // it; its caption stays.
        AccessibleEvents log;
        const QString fault = ListTexts::Check(list, log);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QTest::keyClick(list, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Down);
        QCOMPARE(text->text(0, text->characterCount()), QStringLiteral("300ms"));
        QCOMPARE(log.TextChanges(list).mid(log.TextChanges(list).size() - 2),
                 (QStringList{" -> 200ms", " -> 300ms"}));
        QCOMPARE(face->text(QAccessible::Value), QStringLiteral("300ms"));
        // A list emptied has no text; its caption stays where it was.
        list->clear();
        QCOMPARE(text->characterCount(), 0);
        QCOMPARE(text->selectionCount(), 0);
        if (named) QCOMPARE(face->text(QAccessible::Name), QStringLiteral("PTT-ID Code 1 Standard"));
    }
};

QTEST_MAIN(TestListFace)
#include "tst_listface.moc"
