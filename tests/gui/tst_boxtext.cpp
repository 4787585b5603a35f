// The radio's text bytes (GBK) as the boxes show them and back, through the one
// conversion of the form kit: Chinese text both ways, bytes that are no GBK shown
// as a replacement character, and a text the code page cannot hold refused.
#include "forms/BoxText.h"

#include <QTest>

#include <optional>
#include <string>

class TestBoxText : public QObject {
    Q_OBJECT
private slots:
    void bytesAsABoxShowsThem() {
        struct Case {
            std::string bytes;
            QString shown;
        };
        const Case cases[] = {
            {"", QString()},
            {"CH 12", QStringLiteral("CH 12")},
            {"\xd6\xd0\xce\xc4", QString::fromUtf8("中文")},
            {"A\xd6\xd0", QString::fromUtf8("A中")},
            {"\xff", QString(QChar(0xFFFD))},              // no GBK byte
            {"A\x81", QStringLiteral("A") + QChar(0xFFFD)}, // half a character at the end
        };
        for (const Case& c : cases)
            QCOMPARE(BoxText::FromBytes(c.bytes), c.shown);
    }

    void boxTextAsBytes() {
        struct Case {
            QString text;
            std::optional<std::string> bytes;
        };
        const Case cases[] = {
            {QString(), std::string()},
            {QStringLiteral("CH 12"), std::string("CH 12")},
            {QString::fromUtf8("中文"), std::string("\xd6\xd0\xce\xc4")},
            {QString::fromUtf8("A\U0001F600"), std::nullopt}, // no GBK code
        };
        for (const Case& c : cases) {
            QCOMPARE(BoxText::ToBytes(c.text), c.bytes);
            QCOMPARE(BoxText::ToBytesOrEmpty(c.text), c.bytes.value_or(std::string()));
        }
    }
};

QTEST_MAIN(TestBoxText)
#include "tst_boxtext.moc"
