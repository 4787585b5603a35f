// The Qt process starter: starts a program detached, without a shell or arguments.
#include "platform/QtProcessStarter.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

class TestProcessStarter : public QObject {
    Q_OBJECT
private slots:
    void startsAProgramWithoutArguments() {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString script = dir.filePath("prog");
        {
            QFile f(script);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Writes its argument count and working folder, so both can be checked.
            f.write("#!/bin/sh\necho \"$# $(pwd)\" > out.tmp && mv out.tmp out.txt\n");
        }
        QFile::setPermissions(script, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        Platform::QtProcessStarter starter;
        QVERIFY(starter.StartDetached(script.toStdString(), dir.path().toStdString()));
        const QString out = dir.filePath("out.txt");
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(out), 10000);
        QFile f(out);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), "0 " + QDir(dir.path()).canonicalPath());
    }

    void reportsAProgramThatCannotStart() {
        QTemporaryDir dir;
        Platform::QtProcessStarter starter;
        QVERIFY(!starter.StartDetached(dir.filePath("missing").toStdString(), dir.path().toStdString()));
        // A file that is not executable does not start either.
        QFile f(dir.filePath("plain"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QVERIFY(!starter.StartDetached(dir.filePath("plain").toStdString(), dir.path().toStdString()));
    }
};

QTEST_MAIN(TestProcessStarter)
#include "tst_processstarter.moc"
