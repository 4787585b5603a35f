/*
 * Puts the program's global state into a known condition for a test: one part swaps the program
 * folder for a temporary one, the other sets the model, band and mode globals and then makes new
 * data.
 */
#include "support/GuiTestSupport.h"

#include "common/ProgramWiring.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/edition/EditionProfile.h"
#include "core/program/NewData.h"
#include "core/settings/FileIO.h"
#include "core/settings/MySetup.h"
#include "forms/BoxNames.h"
#include "platform/QtTranslations.h"

#include <QDir>
#include <QFile>

TestProgramFolder::TestProgramFolder() : oldAppPath_(gAppPath) {
    // QFile::copy does not create folders, so this one must exist before the loop.
    QDir(dir_.path()).mkpath("language");
    for (const char* name : {"english.ini", "chinese.ini", "mysetup.ini"})
        QFile::copy(QStringLiteral(RADIO_DATA_DIR "/language/") + name,
                    dir_.filePath(QStringLiteral("language/") + name));
    gAppPath = dir_.path().toStdString();
    ModFunLang::SetLanguage(1);
    Platform::UseQtTranslations(1);
    // The services and the lists' face as the program wires them (the dialogs
    // stay each test's own choice).
    BoxNames::InstallListFace();
    ProgramWiring::WireServices();
}

TestProgramFolder::~TestProgramFolder() {
    // Runs before dir_ is destroyed, so gAppPath no longer names the folder when it is deleted.
    // The language and the wired services stay as they were set.
    gAppPath = oldAppPath_;
}

void ResetProgramData() {
    const TEditionProfile& profile = Edition::CurrentProfile();
    gModel = profile.BuildModel;
    gModelName = ModModel::GetModelShowName(gModel);
    gBandIndex = 0;
    gBandText = profile.BandTexts[0];
    ModMain::SetFreRangeByBandText();
    gNoInitFile = 0;
    gNoClearAsk = 0;
    gFactoryFres = 0;
    gTestDataMode = false;
    gHelpMenuOn = 0;
    gPrintMenuOn = 0;
    ModMain::InitMsgText();
    ModDataDefine::NewData();
}
