#pragma once
// Edition B's two program rows as the image and link tests use them: the values
// of the model-761 and the model-5270 programs that the image, the transfer plan
// and the option bytes depend on (models, call-book size, memory end, PF1 list),
// the rest as edition A's row. WithProfile puts a row in force for a scope.

#include "core/edition/EditionProfile.h"

#include <string_view>

namespace EditionRows {

inline constexpr std::string_view kPf1Five[] = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT"};
inline constexpr std::string_view kPf1Six[] = {"Off", "VOLT", "CALL", "FHSS", "SUB PTT", "ALARM"};
inline constexpr std::string_view kModels761[] = {"ZR761A", "ZR761C", "VA761V"};
inline constexpr std::string_view kModels5270[] = {"5270ZUD"};

inline TEditionProfile EditionBRow(std::string_view program, std::string_view build, std::string_view reduced,
                                   std::string_view subVolume) {
    TEditionProfile p = Edition::EditionA();
    p.ProgramName = program;
    p.Edition = TEdition::B;
    p.BuildModel = build;
    p.VariantReduced = reduced;
    p.VariantSubVolume = subVolume;
    p.ModelAliases = {};
    p.ChannelRecordLength = 109;
    p.CommBookCount = 128;
    p.HasBanks = false;
    p.BatchItemCount = 20;
    p.ImageEnd = 0x3D00;
    p.WriteCommitsOpenEditor = true;
    return p;
}

inline const TEditionProfile& B761() {
    static const TEditionProfile row = [] {
        TEditionProfile p = EditionBRow("VRN761_D", "VA761V", "ZR761A", "ZR761C");
        p.ModelList = kModels761;
        p.FileLayout = TFileLayout::EditionB6;
        p.DataFileLength = 11870;
        p.ModelFieldWidth = 6;
        p.Pf1Items = kPf1Five;
        p.RptMuteCaption = "RPT MUTE";
        return p;
    }();
    return row;
}

inline const TEditionProfile& B5270() {
    static const TEditionProfile row = [] {
        TEditionProfile p = EditionBRow("VRN5270UV_D", "5270ZUD", "5270UVA", "5270UVC");
        p.ModelList = kModels5270;
        p.FileLayout = TFileLayout::EditionB7;
        p.DataFileLength = 11871;
        p.ModelFieldWidth = 7;
        p.Pf1Items = kPf1Six;
        p.RptMuteCaption = "RPT Mute";
        return p;
    }();
    return row;
}

// Puts a row in force; the row in force before comes back at the end of the scope.
class WithProfile {
public:
    explicit WithProfile(const TEditionProfile& p) : before_(Edition::CurrentProfile()) {
        Edition::SetCurrentProfile(p);
    }
    ~WithProfile() { Edition::SetCurrentProfile(before_); }
    WithProfile(const WithProfile&) = delete;
    WithProfile& operator=(const WithProfile&) = delete;

private:
    const TEditionProfile& before_;
};

} // namespace EditionRows
