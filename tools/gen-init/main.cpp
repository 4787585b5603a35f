// Writes the initial data files of a program's "Init" folder from the program's
// own defaults: for each model code and each band 0..7 the data file
// <model>_<band>.dat and its channel list file <model>_<band>.fre, holding new
// data of that model and band (the default channels at the middle of the bands).
// Without models it also writes the batch editor's item choice BatchFun.ini with
// the program's defaults into the program folder (the Init folder's parent).
//
//   gen-init <Init folder> <program> [<model>...]           write the files
//   gen-init --check <Init folder> <program> [<model>...]   check that every pair is there and whole
//
// The program names its row of the edition profile; without models, the files of
// every model of the row (its own model, the variants, the model list) are written.
#include "core/ModBatch.h"
#include "core/ModDataDefine.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/program/NewData.h"
#include "core/records/RadioData.h"
#include "core/settings/FileIO.h"

#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

std::string PairPath(const fs::path& dir, const std::string& model, int band) {
    return (dir / ModDataDefine::InitFileName(model, band)).string();
}

bool SelectModelAndBand(const std::string& model, int band) {
    gModel = model;
    gBandIndex = static_cast<int16_t>(band);
    gBandText = ModPreFile::GetBandText(band);
    return ModMain::SetFreRangeByBandText();
}

bool Write(const fs::path& dir, const std::string& model, int band) {
    if (!SelectModelAndBand(model, band)) return false;
    ModDataDefine::NewData(); // gNoInitFile is set: defaults only
    ModPreFile::PrepareSaveData();
    const std::string dat = PairPath(dir, model, band);
    return FileIO::WriteFilesAtomic({{dat, ModPreFile::PackDataFile(gFileData)},
                                     {ModPreFile::ChannelFilePath(dat),
                                      ModPreFile::PackChannelFile(gFileChannel, gFileData.ChannelCount)}});
}

bool Check(const fs::path& dir, const std::string& model, int band) {
    const std::string dat = PairPath(dir, model, band);
    auto rec = std::make_unique<TRadioData>();
    auto channels = std::make_unique<TChannelArray>();
    std::size_t length = 0;
    using ModPreFile::FileCheck;
    return ModPreFile::ReadDataRecord(dat, *rec, length) == FileCheck::Ok &&
           ModPreFile::CheckDataRecord(*rec, length, true) == FileCheck::Ok &&
           ModPreFile::ReadChannelFile(dat, rec->ChannelCount, *channels) == FileCheck::Ok &&
           rec->BandIndex == band && ModPreFile::FileModelKey(*rec) == model && rec->ChannelCount == 8;
}

} // namespace

int main(int argc, char* argv[]) {
    std::vector<std::string> args(argv + 1, argv + argc);
    const bool check = !args.empty() && args.front() == "--check";
    if (check) args.erase(args.begin());
    const TEditionProfile* profile = args.size() >= 2 ? Edition::ProfileByName(args[1]) : nullptr;
    if (profile == nullptr) {
        std::cerr << "usage: gen-init [--check] <Init folder> <program> [<model>...]\n";
        return 2;
    }
    Edition::SetCurrentProfile(*profile);
    const fs::path dir = args.front();
    std::vector<std::string> models(args.begin() + 2, args.end());
    const bool wholeProgram = models.empty();
    if (wholeProgram) models = Edition::ProfileModels();
    std::error_code ec;
    if (!check) fs::create_directories(dir, ec);

    gNoInitFile = 1;
    int failures = 0;
    for (const std::string& model : models) {
        if (!Edition::IsProfileModel(model) || !ModPreFile::ModelFitsFile(model)) {
            std::cerr << "gen-init: " << model << " is no model of " << profile->ProgramName << "\n";
            ++failures;
            continue;
        }
        for (int band = 0; band < ModPreFile::kBandCount; ++band) {
            const bool ok = check ? Check(dir, model, band) : Write(dir, model, band);
            if (!ok) {
                std::cerr << "gen-init: " << (check ? "bad or missing " : "cannot write ")
                          << PairPath(dir, model, band) << "\n";
                ++failures;
            }
        }
    }
    if (wholeProgram) {
        // The batch item choice beside the program, as the program writes it at its first start.
        gAppPath = fs::absolute(dir).parent_path().string();
        const std::string path = ModBatch::BatchFunPath();
        std::vector<uint8_t> bytes;
        const bool ok = check ? FileIO::ReadFileBytes(path, bytes) && bytes.size() == ModBatch::BatchFunLength()
                              : (ModBatch::DefaultBatchFun(), ModBatch::SaveBatchFun());
        if (!ok) {
            std::cerr << "gen-init: " << (check ? "bad or missing " : "cannot write ") << path << "\n";
            ++failures;
        }
    }
    return failures == 0 ? 0 : 1;
}
