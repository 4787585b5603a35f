// This PC's protect answer in a real credential store: a Secret Service in a
// private D-Bus session (the test runs under with-keyring.sh). The answer is
// kept there, bytes as they are, and an answer left in clear in the settings
// file moves into the store and out of the file.

#include "core/MessageService.h"
#include "settingstool/KeychainStore.h"
#include "settingstool/logic/ModProtect.h"
#include "settingstool/logic/SetoSettings.h"
#include "support/ScriptedMessages.h"

#include <QTemporaryDir>
#include <QTest>

#include <fstream>
#include <sstream>

using namespace SetO;

class TestSetoKeychain : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;

    std::string SettingsText() const {
        std::ifstream in(dir.filePath("mysetup.ini").toStdString(), std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

private slots:
    void initTestCase() {
        QVERIFY(dir.isValid());
        gAppPath = dir.path().toStdString();
    }

    void keepsTheAnswerForTheUser() {
        KeychainStore store(QStringLiteral("VRN761_D_SetO-test"), QStringLiteral("first"));
        std::string answer;
        QCOMPARE(store.ReadAnswer(answer), TCredentialStore::Status::NotFound);
        const std::string gbk = "\xB4\xF0\xB0\xB8"
                                "12"; // two Chinese characters and two digits
        QVERIFY(store.WriteAnswer(gbk));
        QCOMPARE(store.ReadAnswer(answer), TCredentialStore::Status::Found);
        QCOMPARE(answer, gbk);
        // Another program's entry is another entry.
        KeychainStore other(QStringLiteral("another-program"), QStringLiteral("first"));
        QCOMPARE(other.ReadAnswer(answer), TCredentialStore::Status::NotFound);
    }

    void anAnswerInTheSettingsFileMovesIntoTheStore() {
        Msg::ScopedScriptedMessages messages;
        std::ofstream(dir.filePath("mysetup.ini").toStdString(), std::ios::binary)
            << "[language]\r\ncomPort=1\r\nQuestion=my phone\r\nAnswer=6688\r\n";
        KeychainStore store(QStringLiteral("VRN761_D_SetO-test"), QStringLiteral("moved"));
        ModProtect::SetCredentialStore(&store);
        ModProtect::LoadProtectPair();
        QCOMPARE(gProtectAnswer.cut(), std::string("6688"));
        QCOMPARE(gRadioAnswer.cut(), std::string("6688"));
        QCOMPARE(gProtectQuestion.cut(), std::string("my phone"));
        std::string kept;
        QCOMPARE(store.ReadAnswer(kept), TCredentialStore::Status::Found);
        QCOMPARE(kept, std::string("6688"));
        QVERIFY(SettingsText().find("6688") == std::string::npos);
        QVERIFY(SettingsText().find("my phone") != std::string::npos);

        // The next start finds it in the store; saving a new pair writes no answer to the file.
        ModProtect::LoadProtectPair();
        QCOMPARE(gProtectAnswer.cut(), std::string("6688"));
        StoreText(gProtectAnswer, "1357");
        ModProtect::SaveProtectPair();
        QCOMPARE(store.ReadAnswer(kept), TCredentialStore::Status::Found);
        QCOMPARE(kept, std::string("1357"));
        QVERIFY(SettingsText().find("1357") == std::string::npos);
        QVERIFY(messages.shown.empty());
        ModProtect::SetCredentialStore(nullptr);
    }
};

QTEST_GUILESS_MAIN(TestSetoKeychain)
#include "tst_keychain.moc"
