/*
 * Keeps one secret under a service and key name in the system's credential store, and turns the
 * store's asynchronous jobs into plain blocking calls. Reading and writing each build a job on the
 * stack, switch off the insecure fallback and let RunJob wait in a local event loop for at most
 * waitMs_.
 */
#include "settingstool/KeychainStore.h"

#include <QEventLoop>
#include <QTimer>
#include <qt6keychain/keychain.h>

namespace {

// Runs a job and waits for it (the store answers over D-Bus); false when it
// did not finish in time.
bool RunJob(QKeychain::Job& job, int waitMs) {
    QEventLoop loop;
    bool finished = false;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, [&] {
        finished = true;
        loop.quit();
    });
    // The loop is the timer's context, so a timeout that comes after the return reaches nothing.
    QTimer::singleShot(waitMs, &loop, &QEventLoop::quit);
    job.start();
    // A job that finished inside start() has already called quit(), which a loop not yet running
    // would miss.
    if (!finished) loop.exec(QEventLoop::ExcludeUserInputEvents);
    return finished;
}

} // namespace

KeychainStore::KeychainStore(QString service, QString key, int waitMs)
    : service_(std::move(service)), key_(std::move(key)), waitMs_(waitMs) {}

KeychainStore::Status KeychainStore::ReadAnswer(std::string& answer) {
    QKeychain::ReadPasswordJob job(service_);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key_);
    if (!RunJob(job, waitMs_)) return Status::Unavailable;
    // A missing entry is told apart from a store that gave no result.
    if (job.error() == QKeychain::EntryNotFound) return Status::NotFound;
    if (job.error() != QKeychain::NoError) return Status::Unavailable;
    const QByteArray bytes = job.binaryData();
    answer.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return Status::Found;
}

bool KeychainStore::WriteAnswer(const std::string& answer) {
    QKeychain::WritePasswordJob job(service_);
    job.setAutoDelete(false);
    job.setInsecureFallback(false);
    job.setKey(key_);
    job.setBinaryData(QByteArray(answer.data(), static_cast<qsizetype>(answer.size())));
    return RunJob(job, waitMs_) && job.error() == QKeychain::NoError;
}
