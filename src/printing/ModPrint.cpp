/*
 * Runs a print job from the ticked items to the finished document. PrintSelected shows the print
 * dialog, opens the page printer and calls PrintSection for the ticked items in kSectionOrder;
 * PrintSection finds the item's function, which in most cases loads a dialog unseen, has
 * SectionReaders copy its contents and passes them to the section's print function. Failures
 * travel as exceptions up to PrintSelected, which turns them into one message and a false result.
 * Loading a dialog may change the global working copies, so they are saved and put back around
 * each section.
 */
#include "printing/ModPrint.h"
#include "printing/testing/ModPrintForTests.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModPrintEnglish.h"
#include "core/records/RadioData.h"
#include "channels/FrmCHEdit.h"
#include "mainwindow/FrmEMG.h"
#include "options/FrmAlert.h"
#include "options/FrmOption.h"
#include "platform/PrinterDevice.h"
#include "printing/SectionReaders.h"
#include "printing/logic/PrintFrame.h"
#include "signalling/Frm2Tone.h"
#include "signalling/Frm5Tone.h"
#include "signalling/FrmDTMF.h"
#include "signalling/Tone5Grid.h"

#include <QDateTime>
#include <QLocale>
#include <QPrinter>

#include <array>
#include <utility>

namespace ModPrint {

namespace {

// A function-local static is created at first use, so the factory can be set from other static
// initialisers too. While it is empty, PrintSelected prints through QtPagePrinter.
std::function<std::unique_ptr<PagePrinter>(QPrinter&)>& Factory() {
    static std::function<std::unique_ptr<PagePrinter>(QPrinter&)> factory;
    return factory;
}

// A dialog loaded without being shown (it is never shown), released when the
// section returns or fails.
template <class Form> std::unique_ptr<Form> LoadHidden() {
    return std::make_unique<Form>();
}

// The dialogs' working copies as they stood before a section loaded a dialog;
// put back when the section returns or fails, so that a print leaves nothing
// behind but the printed pages.
class KeepWorkingCopies {
public:
    // The copies are whole values, not references, so changes made to the globals in the meantime
    // cannot reach them.
    KeepWorkingCopies()
        : channel_(gCurChannelData), groups_(gGroupTemp), options_(gEditOptionData), signalling_(gEditFunctionData) {}
    ~KeepWorkingCopies() {
        gCurChannelData = channel_;
        gGroupTemp = groups_;
        gEditOptionData = options_;
        gEditFunctionData = signalling_;
    }
    // Copying is barred because a second keeper would put the same globals back a second time, at
    // a moment of its own.
    KeepWorkingCopies(const KeepWorkingCopies&) = delete;
    KeepWorkingCopies& operator=(const KeepWorkingCopies&) = delete;

private:
    TChannel channel_;
    TGroupData groups_;
    TOptionData options_;
    TFunctionData signalling_;
};

void PrintChannelSection(PrintRun& printer) {
    // The channel section gets a reader function instead of finished texts. The form lives just
    // for one call of that function; what comes back no longer depends on it.
    PrintChannels(printer, [] {
        const auto form = LoadHidden<FrmCHEdit>();
        return SectionReaders::ReadChannelEditor(*form);
    });
}

void PrintOptionSection(PrintRun& printer) {
    const auto form = LoadHidden<FrmOption>();
    PrintOption(printer, SectionReaders::ReadOption(*form));
}

void PrintRadioInformation(PrintRun& printer) {
    const auto form = LoadHidden<FrmEMG>();
    PrintEmbeddedMessage(printer, SectionReaders::ReadRadioInfo(*form));
}

void PrintDtmfSection(PrintRun& printer) {
    const auto form = LoadHidden<FrmDTMF>();
    PrintDTMF(printer, SectionReaders::ReadDtmf(*form));
}

void PrintTwoToneSection(PrintRun& printer) {
    const auto form = LoadHidden<Frm2Tone>();
    Print2Tone(printer, SectionReaders::ReadTwoTone(*form));
}

void PrintFiveToneSection(PrintRun& printer) {
    const auto form = LoadHidden<Frm5Tone>();
    // Besides the dialog's contents this section takes the 5-Tone data straight from gRadioData,
    // not from the working copy gEditFunctionData.
    Print5Tone(printer, SectionReaders::ReadFiveTone(*form), gRadioData.FunctionData.FiveToneData);
}

void PrintAlertSection(PrintRun& printer) {
    const auto form = LoadHidden<FrmAlert>();
    PrintAlert(printer, SectionReaders::ReadAlert(*form));
}

using SectionFn = void (*)(PrintRun&);

// The section of each print item (items 1 and 2 have none).
SectionFn SectionOf(int item) {
    switch (item) {
    case 0:
        return PrintChannelSection;
    case 3:
        return PrintOptionSection;
    case 4:
        return PrintDtmfSection;
    case 5:
        return PrintTwoToneSection;
    case 6:
        return PrintFiveToneSection;
    case 7:
        // Needs no wrapper: it takes the run alone, and no dialog is loaded for it here.
        return PrintCommBook;
    case 8:
        return PrintRadioInformation;
    case 9:
        return PrintAlertSection;
    default:
        return nullptr;
    }
}

std::string Bilingual(const char* english, const char* chinese) {
    return gLanguage == 2 ? chinese : english;
}

// Replaces the first occurrence only and returns the text unchanged when the mark is absent.
// Replacing "%1" in 'Printing "%1" failed: ' with "DTMF" gives 'Printing "DTMF" failed: '.
std::string Replace(std::string text, std::string_view mark, std::string_view with) {
    const std::size_t at = text.find(mark);
    if (at != std::string::npos) text.replace(at, mark.size(), with);
    return text;
}

// The message of a failed run: the section that failed (-1: the document as a whole).
void ReportFailure(int section, const std::exception& e) {
    std::string text;
    if (section < 0) {
        text = Bilingual("The document could not be printed: ", "文档无法打印：") + e.what();
    } else {
        text = Replace(Bilingual("Printing \"%1\" failed: ", "打印“%1”时出错："), "%1", SectionName(section));
        text += e.what();
        text += Bilingual("\nNothing was printed.", "\n未打印任何内容。");
    }
    Msg::Show(text, Msg::Buttons::Ok, Msg::Icon::Exclamation);
}

} // namespace

void PrintSection(int item, PrintRun& printer) {
    const SectionFn fn = SectionOf(item);
    // Reached for items 1 and 2 and for numbers outside 0 to 9.
    if (!fn) throw PrintFailure("This part cannot be printed.");
    // Must stand before the call: the section's form is destroyed inside fn, and the globals are
    // put back after that, also when fn throws. Whatever the form still writes while closing is
    // thereby undone.
    const KeepWorkingCopies keep;
    fn(printer);
}

std::string SectionName(int item) {
    // Item 9 has its name in the general language texts; the table gPrnItemText is used for 0 to
    // 8. Numbers outside 0 to 9 give an empty name.
    if (item == 9) return ModFunLang::GetLangText(2600);
    if (item < 0 || item > 8) return {};
    return ModFunLang::ByLanguage(ModPrintEnglish::gPrnItemText[static_cast<std::size_t>(item)]);
}

bool PrintSelected(QWidget* parent, QPrinter& target, bool setupForm,
                   const std::array<int16_t, 10>& selection) {
    const auto form = setupForm ? Platform::PrintDialogForm::Setup : Platform::PrintDialogForm::Print;
    if (!Platform::ShowPrintDialog(parent, target, form)) return false;
    // Set anew for each confirmed run and left in place afterwards. The function reads the clock
    // when it is called, so the texts show the time of printing a header, not the start of the
    // run.
    SetDateTimeSource([] {
        const QDateTime now = QDateTime::currentDateTime();
        const QLocale locale = QLocale::system();
        return DateTimeTexts{locale.toString(now.date(), QLocale::ShortFormat).toStdString(),
                             locale.toString(now.time(), QLocale::ShortFormat).toStdString()};
    });

    std::unique_ptr<PagePrinter> device;
    try {
        // Opening the printer can fail before there is a run; section -1 then gives the message
        // for the whole document.
        device = Factory() ? Factory()(target) : std::make_unique<Platform::QtPagePrinter>(target);
    } catch (const std::exception& e) {
        ReportFailure(-1, e);
        return false;
    }
    // The run keeps a reference to the device, so the device is declared first and destroyed last.
    PrintRun run(*device, selection);
    int current = -1;
    try {
        run.SetFontSize(10);
        for (int item : kSectionOrder) {
            if (run.gPrintSel[static_cast<std::size_t>(item)] == 0) continue;
            // Noted before the section starts, so that the handler below can name it. With items 0
            // and 5 ticked and a failure in the second, current is 5 and EndDoc is not reached.
            current = item;
            PrintSection(item, run);
        }
        // Sections are done; a failure while ending the document must not be blamed on the last
        // one.
        current = -1;
        run.EndDoc();
    } catch (const std::exception& e) {
        run.gPrintOK = false;
        ReportFailure(current, e);
    }
    return run.gPrintOK;
}

void SetPagePrinterFactory(std::function<std::unique_ptr<PagePrinter>(QPrinter&)> factory) {
    Factory() = std::move(factory);
}

} // namespace ModPrint
