// Stored values shown in lists and check boxes come back unchanged unless the
// selection changed; character filters hold for typed and pasted text alike.
#include "forms/FormValues.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace FormValues;

namespace {
// The text of each item is its own index, and parent owns the box. Qt makes the first item added
// current, so a fresh list stands at index 0 before a test shows anything in it.
QComboBox* MakeList(QWidget* parent, int items) {
    auto* combo = new QComboBox(parent);
    for (int i = 0; i < items; ++i)
        combo->addItem(QString::number(i));
    return combo;
}
} // namespace

class TestFormValues : public QObject {
    Q_OBJECT
private slots:
    void storedValueWithoutItemComesBackUntilTheSelectionChanges() {
        struct Case {
            long long value;
            int fallback, base;
            int shownIndex;
            bool hasItem;
        };
        // A value has an item when value - base is an index of the list: 5 - 1 = 4 is the last of
        // five, 0 - 1 = -1 is none. The fallback is an index already, and base is not taken off
        // it: fallback 1 with base 1 shows item 1.
        const Case cases[] = {
            {2, 0, 0, 2, true}, {7, 0, 0, 0, false}, {-1, 3, 0, 3, false},
            {5, 1, 1, 4, true}, {0, 1, 1, 1, false}, {99, 9, 0, 0, false}, // fallback no item: item 0
        };
        for (const Case& c : cases) {
            QWidget form;
            QComboBox* combo = MakeList(&form, 5);
            QCOMPARE(ShowStoredValue(combo, c.value, c.fallback, c.base), c.hasItem);
            QCOMPARE(combo->currentIndex(), c.shownIndex);
            // Showing may move the index, for instance from 0 to 3 for the value -1, and still
            // must not count as a change; otherwise the next check would get the index instead of
            // -1.
            QVERIFY(!Changed(combo));
            QCOMPARE(ValueToStore(combo, c.base), c.value);
        }
    }

    void userOrRuleChangeStoresTheSelection() {
        QWidget form;
        QComboBox* combo = MakeList(&form, 5);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));

        ShowStoredValue(combo, 40, 0); // no item: shows item 0
        combo->setFocus();
        QTest::keyClick(combo, Qt::Key_Down);
        QCOMPARE(combo->currentIndex(), 1);
        QCOMPARE(ValueToStore(combo), 1);

        ShowStoredValue(combo, 40, 0);
        // Silent runs no handler, but the index change must still be noticed: 3 is stored, not the
        // 40 shown just before.
        SetIndex(combo, 3, Handler::Silent); // a rule of the dialog
        QCOMPARE(ValueToStore(combo), 3);

        // The user choosing the very item shown counts as a choice.
        ShowStoredValue(combo, -4, 2);
        // The index is 2 already, the fallback for -4, so currentIndexChanged would not fire;
        // activated alone tells of the choice and makes 2 replace -4.
        emit combo->activated(2);
        QCOMPARE(ValueToStore(combo), 2);
    }

    void silentShowRunsNoHandlerAndRunShowDoes() {
        QWidget form;
        QComboBox* combo = MakeList(&form, 5);
        QSignalSpy spy(combo, &QComboBox::currentIndexChanged);
        ShowStoredValue(combo, 3, 0, 0, Handler::Silent);
        QCOMPARE(spy.count(), 0);
        ShowStoredValue(combo, 1, 0, 0, Handler::Run);
        QCOMPARE(spy.count(), 1);
        ShowStoredValue(combo, 1, 0, 0, Handler::Run); // same value: no change
        QCOMPARE(spy.count(), 1);
        // Without items neither the value nor the fallback index 0 can be shown: the index stays
        // -1 and the result is false.
        QComboBox empty(&form);
        QCOMPARE(ShowStoredValue(&empty, 0), false);
        QCOMPARE(empty.currentIndex(), -1);
    }

    void checkBoxKeepsItsStoredValue() {
        QWidget form;
        auto* check = new QCheckBox(&form);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        ShowStoredCheck(check, true, 7); // a value above 1 from a file shows checked
        QVERIFY(check->isChecked());
        QCOMPARE(CheckToStore(check), 7);
        // Two clicks end in the state shown at first, so comparing states would give 7 again; the
        // clicks themselves make the stored 7 give way to 1.
        QTest::mouseClick(check, Qt::LeftButton);
        QTest::mouseClick(check, Qt::LeftButton); // back to checked, by the user
        QCOMPARE(CheckToStore(check), 1);
        ShowStoredCheck(check, false, 0);
        QTest::mouseClick(check, Qt::LeftButton);
        // The two numbers are what is stored for checked and unchecked.
        QCOMPARE(CheckToStore(check, 1, 0), 1);
        SetChecked(check, false, Handler::Silent);
        QCOMPARE(CheckToStore(check, 1, 0), 0);
    }

    void filterHoldsForTypedAndPastedText() {
        QWidget form;
        auto* edit = new QLineEdit(&form);
        InstallFilter(edit, IsHexDigit, ToUpperAscii, 6);
        form.show();
        QVERIFY(QTest::qWaitForWindowExposed(&form));
        edit->setFocus();
        // Each key is judged alone: - and g are dropped, a becomes A. The 4 characters left plus
        // the pasted bc make exactly the 6 allowed.
        QTest::keyClicks(edit, "1a-g2F");
        QCOMPARE(edit->text(), QString("1A2F"));

        QApplication::clipboard()->setText("bc");
        edit->paste();
        QCOMPARE(edit->text(), QString("1A2FBC"));
        edit->clear();
        QApplication::clipboard()->setText("12x4");
        edit->paste();
        QCOMPARE(edit->text(), QString()); // refused as a whole
        QApplication::clipboard()->setText("1234567");
        edit->paste();
        QCOMPARE(edit->text(), QString()); // too long

        QInputMethodEvent refused; // text from an input method
        refused.setCommitString("9z");
        QApplication::sendEvent(edit, &refused);
        QCOMPARE(edit->text(), QString());
        QInputMethodEvent mapped;
        mapped.setCommitString("9e");
        QApplication::sendEvent(edit, &mapped);
        QCOMPARE(edit->text(), QString("9E"));
    }

    void byteBoundCountsAChineseCharacterTwice() {
        QWidget form;
        auto* edit = new QLineEdit(&form);
        InstallFilter(edit, IsGbkChar, {}, 6);
        edit->insert(QString::fromUtf8("中文A"));
        QCOMPARE(edit->text(), QString::fromUtf8("中文A"));
        edit->insert(QString::fromUtf8("字")); // would make 7 bytes
        QCOMPARE(edit->text(), QString::fromUtf8("中文A"));
        edit->insert("B");
        QCOMPARE(edit->text(), QString::fromUtf8("中文AB"));
        // Emptied first: the box holds 2 + 2 + 1 + 1 = 6 bytes, so anything more would be refused
        // for its length and say nothing about the character.
        edit->clear();
        edit->insert(QString::fromUtf8("😀")); // no code in GBK
        QCOMPARE(edit->text(), QString());
        QVERIFY(IsNameChar(U'a') && !IsNameChar(U'~') && !IsNameChar(U'\\') && !IsNameChar(U'\t'));
    }
};

QTEST_MAIN(TestFormValues)
#include "tst_formvalues.moc"
