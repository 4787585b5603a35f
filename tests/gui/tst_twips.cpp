// Controls placed at twips: every measure is rounded to pixels on its own (halves
// away from zero), a list may keep the height its font gives it, and a dialog's
// client area cannot be resized.
#include "forms/Twips.h"

#include <QComboBox>
#include <QPushButton>
#include <QTest>

class TestTwips : public QObject {
    Q_OBJECT
private slots:
    void eachMeasureIsRoundedOnItsOwn() {
        struct Case {
            double left, top, width, height;
            QRect expected;
        };
        const Case cases[] = {
            {1335, 375, 1095, 375, {89, 25, 73, 25}},
            // 8 + 8 twips: one pixel each, although the right edge (16 twips) rounds to 1.
            {8, 8, 8, 8, {1, 1, 1, 1}},
            // Just under half a pixel is dropped; a half goes up (2.5 pixels give 3).
            {7, 7, 37.5, 22.5, {0, 0, 3, 2}},
        };
        for (const Case& c : cases) {
            QWidget form;
            auto* button = new QPushButton(&form);
            Platform::PlaceAtTwips(button, c.left, c.top, c.width, c.height);
            QCOMPARE(button->geometry(), c.expected);
        }
    }

    void aListWithoutHeightKeepsItsOwn() {
        QWidget form;
        auto* combo = new QComboBox(&form);
        combo->addItem(QStringLiteral("CTCSS"));
        Platform::PlaceAtTwips(combo, 3000, 720, 1335);
        QCOMPARE(combo->geometry(), QRect(200, 48, 89, combo->sizeHint().height()));
    }

    void clientAreaIsFixed() {
        QWidget form;
        Platform::SetClientSizeTwips(&form, 6795, 3705);
        QCOMPARE(form.size(), QSize(453, 247));
        QCOMPARE(form.minimumSize(), form.maximumSize());
    }
};

QTEST_MAIN(TestTwips)
#include "tst_twips.moc"
