// The form kit's focus and Enter adapter of a box, driven with real key and mouse
// events in a dialog with a default button: a box selects its text when entered
// (also by a click that places the cursor), tells when it was entered and left,
// and Enter moves on (or runs the box's own action) without pressing the dialog's
// default button.
#include "forms/BoxFocus.h"
#include "support/FormDriving.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

namespace {

// A dialog of two boxes and a default OK button; the first box has the adapter.
struct Form {
    QDialog dialog;
    QLineEdit* first = new QLineEdit(QStringLiteral("438.125"), &dialog);
    QLineEdit* second = new QLineEdit(QStringLiteral("CH 12"), &dialog);
    QPushButton* ok = new QPushButton(QStringLiteral("OK"), &dialog);
    BoxFocus* focus = BoxFocus::Of(first);

    Form() {
        auto* layout = new QVBoxLayout(&dialog);
        layout->addWidget(first);
        layout->addWidget(second);
        layout->addWidget(ok);
        ok->setDefault(true);
        QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
    }
};

} // namespace

class TestBoxFocus : public QObject {
    Q_OBJECT
private slots:
    void oneAdapterPerBox() {
        Form f;
        QCOMPARE(BoxFocus::Of(f.first), f.focus);
        QVERIFY(BoxFocus::Of(f.second) != f.focus);
    }

    void enterMovesOnOrRunsTheBoxsAction() {
        struct Case {
            const char* name;
            bool ownAction; // something listens to enterPressed
        };
        const Case cases[] = {
            {"no receiver: the focus moves on", false},
            {"a receiver: its action runs, the focus stays", true},
        };
        for (const Case& c : cases) {
            Form f;
            QVERIFY(FormDriving::Activate(f.dialog));
            int actions = 0;
            if (c.ownAction) QObject::connect(f.focus, &BoxFocus::enterPressed, &f.dialog, [&] { ++actions; });
            for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
                f.first->setFocus();
                QVERIFY2(f.first->hasFocus(), c.name);
                QTest::keyClick(f.first, key);
                QVERIFY2(f.dialog.isVisible(), c.name); // the default button was not pressed
                QCOMPARE(f.dialog.result(), int(QDialog::Rejected));
                QVERIFY2(QApplication::focusWidget() == (c.ownAction ? f.first : f.second), c.name);
            }
            QCOMPARE(actions, c.ownAction ? 2 : 0);
        }
    }

    void enteringSelectsTheTextAndLeavingIsTold() {
        Form f;
        QVERIFY(FormDriving::Activate(f.dialog));
        f.second->setFocus();
        QVERIFY(f.second->hasFocus());
        QSignalSpy got(f.focus, &BoxFocus::gotFocus);
        QSignalSpy lost(f.focus, &BoxFocus::lostFocus);

        // By the keyboard.
        QTest::keyClick(f.second, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(f.first->hasFocus());
        QCOMPARE(f.first->selectedText(), QStringLiteral("438.125"));
        QCOMPARE(got.count(), 1);
        QTest::keyClick(f.first, Qt::Key_Tab);
        QVERIFY(f.second->hasFocus());
        QCOMPARE(lost.count(), 1);

        // By a click in the middle of the text, which places the cursor there: the
        // text is selected once the click is done.
        QTest::mouseClick(f.first, Qt::LeftButton, {}, f.first->rect().center());
        QVERIFY(f.first->hasFocus());
        QCoreApplication::processEvents();
        QCOMPARE(f.first->selectedText(), QStringLiteral("438.125"));
        QCOMPARE(got.count(), 2);
        QCOMPARE(lost.count(), 1);
    }
};

QTEST_MAIN(TestBoxFocus)
#include "tst_boxfocus.moc"
