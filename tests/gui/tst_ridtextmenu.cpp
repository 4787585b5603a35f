// Hooked text boxes open no edit menu on the right button, and pass the request
// to no parent either; unhooking gives the menu back.
#include "forms/ModRidTextMenu.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTest>
#include <QTimer>

namespace {
// Counts the context-menu requests that reach it.
class Parent : public QWidget {
public:
    int requests = 0;

protected:
    void contextMenuEvent(QContextMenuEvent* e) override {
        ++requests;
        e->accept();
    }
};

// Sends a right-button menu request to the box; true when a menu popped up.
bool MenuOpens(QLineEdit* box) {
    bool opened = false;
    QTimer::singleShot(0, [&opened] {
        if (QWidget* popup = QApplication::activePopupWidget()) {
            opened = true;
            popup->close();
        }
    });
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(5, 5), box->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(box, &e);
    QTest::qWait(20);
    return opened;
}
} // namespace

class TestRidTextMenu : public QObject {
    Q_OBJECT
private slots:
    void hookedBoxOpensNoMenu() {
        Parent parent;
        auto* box = new QLineEdit(&parent);
        parent.show();
        QVERIFY(QTest::qWaitForWindowExposed(&parent));
        QVERIFY(MenuOpens(box)); // an ordinary box has its edit menu

        QCOMPARE(ModRidTextMenu::HookTextMenu(box), 0);
        QCOMPARE(ModRidTextMenu::HookTextMenu(box), 0); // twice is harmless
        QVERIFY(!MenuOpens(box));
        QCOMPARE(parent.requests, 0);

        QCOMPARE(ModRidTextMenu::UnHookTextMenu(box), 0);
        QCOMPARE(box->contextMenuPolicy(), Qt::DefaultContextMenu);
        QVERIFY(MenuOpens(box));
    }

    void unhookingABoxThatWasNeverHookedChangesNothing() {
        QLineEdit box;
        box.setContextMenuPolicy(Qt::CustomContextMenu);
        QCOMPARE(ModRidTextMenu::UnHookTextMenu(&box), 0);
        QCOMPARE(box.contextMenuPolicy(), Qt::CustomContextMenu);
    }
};

QTEST_MAIN(TestRidTextMenu)
#include "tst_ridtextmenu.moc"
