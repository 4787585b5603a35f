#pragma once
// This PC's protect answer in the system's credential store (the Secret Service
// on this platform) through QtKeychain, for the current user. Nothing falls back
// to a plain file: where no store answers, the answer is not remembered.

#include "settingstool/logic/ModProtect.h"

#include <QString>

class KeychainStore : public SetO::TCredentialStore {
public:
    // The entry is named by the service (the program) and the key.
    explicit KeychainStore(QString service, QString key = QStringLiteral("ProtectAnswer"),
                           int waitMs = 10000);

    Status ReadAnswer(std::string& answer) override;
    bool WriteAnswer(const std::string& answer) override;

private:
    QString service_;
    QString key_;
    int waitMs_;
};
