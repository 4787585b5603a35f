#include "platform/QtTranslations.h"
#include "platform/testing/QtTranslationsForTests.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QTranslator>

namespace Platform {

namespace {
// Qt's base module holds every text of the widgets the programs show.
constexpr char kChineseCatalogue[] = "qtbase_zh_CN";

QString folderOverride; // empty: Qt's own translations folder

// The translator in force, a child of the application object (so it never
// outlives it); null while Qt speaks English.
QTranslator* translatorInForce = nullptr;

QString Folder() {
    return folderOverride.isEmpty() ? QLibraryInfo::path(QLibraryInfo::TranslationsPath) : folderOverride;
}

void TakeBack() {
    if (!translatorInForce) return;
    QCoreApplication::removeTranslator(translatorInForce);
    delete translatorInForce;
    translatorInForce = nullptr;
}
} // namespace

bool UseQtTranslations(int16_t language) {
    auto* app = QCoreApplication::instance();
    if (!app) return false;
    const bool chinese = language == 2;
    // Already so: no language change runs through every window again.
    if (chinese == (translatorInForce != nullptr)) return chinese;
    TakeBack();
    if (!chinese) return false;
    auto* translator = new QTranslator(app);
    if (!translator->load(QLatin1String(kChineseCatalogue), Folder()) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    translatorInForce = translator;
    return true;
}

void SetQtTranslationsFolder(const QString& folder) {
    TakeBack();
    folderOverride = folder;
}

QString QtChineseTranslationsFile() {
    return QDir(QLibraryInfo::path(QLibraryInfo::TranslationsPath))
        .filePath(QLatin1String(kChineseCatalogue) + ".qm");
}

} // namespace Platform
