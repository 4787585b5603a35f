#include "common/ProgramDialogs.h"

#include "channels/ChannelDialogs.h"
#include "core/DataEvents.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "mainwindow/logic/GridRules.h"
#include "options/OptionDialogs.h"
#include "printing/PrintDialogs.h"
#include "signalling/SignallingDialogs.h"

namespace {

bool Always() {
    return true;
}

bool Never() {
    return false;
}

bool HasBanks() {
    return Edition::CurrentProfile().HasBanks;
}

// The air band and MSK belong to the build's own model.
bool IsAmModel() {
    return Edition::IsBuildModel(gModel);
}

bool HasTwoTone() {
    return GridRules::HasTwoTone(gModel);
}

// The start-up switch of the print item.
bool PrintMenuOn() {
    return gPrintMenuOn != 0;
}

// MnuViewBankChannel_Click: after the bank editor has closed, by OK or Cancel,
// the channel grid is redrawn.
void OpenBank(QWidget* parent) {
    ChannelDialogs::OpenBank(parent);
    DataEvents::Notify(DataEvents::TDataChange::Channels);
}

std::vector<TEditDialog> DialogRows() {
    // In the order of their tree nodes (see mainwindow/EditDialogs.h).
    return {
        {.Form = "FrmMSK",
         .Item = {"MnuViewMSK", 7501, "mnuEdit", "MnuEMg"},
         .Node = {"N17", 7500},
         .Offered = Always,
         .Shown = IsAmModel,
         .Open = SignallingDialogs::OpenMSK},
        {.Form = "FrmOption",
         .Item = {"MnuViewSetMode", 1021, "mnuEdit", "MnuViewRadio"},
         .Node = {"N4", 5021},
         .Offered = Always,
         .Shown = Always,
         .Open = OptionDialogs::OpenOption},
        {.Form = "FrmBank",
         .Item = {"MnuViewBankChannel", 3501, "mnuEdit", "MnuViewRadio"},
         .Node = {"N15", 3500},
         .Offered = HasBanks,
         .Shown = HasBanks,
         .Open = OpenBank},
        {.Form = "FrmDTMF",
         .Item = {"MnuViewDTMF", 1023, "mnuEdit", "MnuEMg"},
         .Node = {"N5", 5023},
         .Offered = Always,
         .Shown = Always,
         .Open = SignallingDialogs::OpenDTMF},
        {.Form = "Frm2Tone",
         .Item = {"MnuView2Tone", 1024, "mnuEdit", "MnuEMg"},
         .Node = {"N6", 5024},
         .Offered = Always,
         .Shown = HasTwoTone,
         .Open = SignallingDialogs::OpenTwoTone},
        {.Form = "Frm5Tone",
         .Item = {"MnuView5Tone", 1025, "mnuEdit", "MnuEMg"},
         .Node = {"N7", 5025},
         .Offered = Always,
         .Shown = Always,
         .Open = SignallingDialogs::OpenFiveTone},
        // Switched off in the window's design and never switched on; no node carries its key.
        {.Form = "FrmScan",
         .Item = {"MnuViewScan", 2401, "mnuEdit", "MnuEMg"},
         .Node = {"N10", 0},
         .Offered = Never,
         .Shown = Always,
         .Open = OptionDialogs::OpenScan},
        {.Form = "FrmAlert",
         .Item = {"MnuViewAlert", 2601, "mnuEdit", "MnuEMg"},
         .Node = {"N11", 2600},
         .Offered = Always,
         .Shown = Always,
         .Open = OptionDialogs::OpenAlert},
        {.Form = "FrmCommuBook",
         .Item = {"MnuCommBook", 1804, "mnuEdit", "MnuEMg"},
         .Node = {"N8", 5804},
         .Offered = Always,
         .Shown = Always,
         .Open = SignallingDialogs::OpenCommBook},
        // At the end of the edit menu, after its bar; no node.
        {.Form = "FrmCHBatch",
         .Item = {"MnuCHBatch", 1029, "mnuEdit", ""},
         .Offered = Always,
         .Shown = Always,
         .Open = ChannelDialogs::OpenBatch},
        // In the file menu; no node.
        {.Form = "FrmPrintList",
         .Item = {"mnuFilePrint", 1005, "mnuFile", "mnuFileBar1"},
         .Offered = Always,
         .Shown = PrintMenuOn,
         .Open = PrintDialogs::OpenPrint},
        // From the ">>" column of the channel grid only.
        {.Form = "FrmCHEdit", .Offered = Always, .Shown = Always, .OpenChannel = ChannelDialogs::OpenChannel},
    };
}

} // namespace

ProgramDialogs::ProgramDialogs() : EditDialogs(DialogRows()) {}
