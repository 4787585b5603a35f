#pragma once
// A program folder on a temporary directory with an edition table and an English
// language file, and the program's data reset to new data of band 0 without
// initial data files. Restores what it changed when it goes.

#include "TestDirs.h"
#include "core/ModDataDefine.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModTestData.h"
#include "core/ModVerionMana.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"
#include "core/settings/MySetup.h"
#include "core/settings/testing/FileIOForTests.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace datatest {

namespace fs = std::filesystem;

inline void WriteText(const fs::path& p, const std::string& text) {
    std::ofstream(p, std::ios::binary) << text;
}

inline std::vector<uint8_t> ReadBytes(const fs::path& p) {
    std::vector<uint8_t> out;
    FileIO::ReadFileBytes(p.string(), out);
    return out;
}

inline void WriteBytes(const fs::path& p, const std::vector<uint8_t>& bytes) {
    std::ofstream(p, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Program "VRN5270ZUD_USA" serves 5270USD and 5270USA; "VRN761_D" serves VA761V,
// ZR761A and ZR761C; "VRN5270UV_D" serves 5270ZUD, 5270UVA and 5270UVC.
inline const char* kVersionIni = "[Model]\r\nSoftModelCount=3\r\nFirmModelCount=8\r\n"
                                 "[MSoft]\r\n0SoftModel=VRN5270ZUD_USA\r\n1SoftModel=VRN761_D\r\n"
                                 "2SoftModel=VRN5270UV_D\r\n"
                                 "[MPath]\r\n0SoftPath=VRN5270ZUD_USA\r\n1SoftPath=VRN761_D\r\n"
                                 "2SoftPath=VRN5270UV_D\r\n"
                                 "[MFirm]\r\n0FirmModel=00,5270USD\r\n1FirmModel=00,5270USA\r\n"
                                 "2FirmModel=01,VA761V\r\n3FirmModel=01,ZR761A\r\n"
                                 "4FirmModel=02,5270ZUD\r\n5FirmModel=02,5270UVC\r\n"
                                 "6FirmModel=01,ZR761C\r\n7FirmModel=02,5270UVA\r\n";

inline const char* kEnglishIni = "[OTHER]\r\n8900=TestProgram\r\n9033=Wrong data file length.\r\n"
                                 "9085=Unknown model.\r\n9080=Radio:\r\n9081=Here:\r\n9082=Hand over?\r\n"
                                 "9084=File:\r\n";

// The program of `profile` (edition A unless given) in force, in its own folder
// of the tree, at its own model.
class DataTestEnv {
public:
    explicit DataTestEnv(const std::string& name, const TEditionProfile& profile = Edition::EditionA()) {
        Edition::SetCurrentProfile(profile);
        root = UniqueTestDir("radiodata_" + name);
        fs::remove_all(root);
        app = root / std::string(profile.ProgramName);
        fs::create_directories(app / "language");
        fs::create_directories(app / "Init");
        fs::create_directories(root / "work");
        WriteText(root / "Version.ini", kVersionIni);
        WriteText(app / "language" / "english.ini", kEnglishIni);
        savedApp = gAppPath;
        gAppPath = app.string();
        ModFunLang::SetLanguage(1);
        ModVerionMana::SetHandOverSide(nullptr);
        ModVerionMana::ReadVersionIniFrom((root / "Version.ini").string());
        FileIO::SetWriteFailureHook(nullptr);
        gTestDataMode = false;
        gNoInitFile = 0;
        gFactoryFres = 0;
        gNoClearAsk = 0;
        SelectModelAndBand(std::string(profile.BuildModel), 0);
        ModDataDefine::NewData();
    }
    ~DataTestEnv() {
        FileIO::SetWriteFailureHook(nullptr);
        ModVerionMana::SetHandOverSide(nullptr);
        ModVerionMana::ClearVersionTable();
        gTestDataMode = false;
        gFactoryFres = 0;
        gNoClearAsk = 0;
        gAppPath = savedApp;
        Edition::SetCurrentProfile(Edition::EditionA());
        SelectModelAndBand(std::string(Edition::EditionA().BuildModel), 0);
        fs::remove_all(root);
    }
    DataTestEnv(const DataTestEnv&) = delete;
    DataTestEnv& operator=(const DataTestEnv&) = delete;

    static void SelectModelAndBand(const std::string& model, int16_t band) {
        gModel = model;
        gBandIndex = band;
        gBandText = ModPreFile::GetBandText(band);
        ModMain::SetFreRangeByBandText();
    }

    std::string WorkFile(const std::string& name) const { return (root / "work" / name).string(); }

    fs::path root;
    fs::path app;

private:
    std::string savedApp;
};

// Everything that an open or a save may touch, to show that a refusal changed nothing.
struct ProgramSnapshot {
    TRadioData radio = gRadioData;
    TChannelArray channels = gChannel;
    TRadioData file = gFileData;
    TChannelArray fileChannels = gFileChannel;
    std::string path = gDataFilePath;
    bool isNew = gIsNewFile;
    std::string model = gModel;
    int16_t band = gBandIndex;
    std::string bandText = gBandText;

    bool operator==(const ProgramSnapshot&) const = default;
};

} // namespace datatest
