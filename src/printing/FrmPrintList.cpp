/*
 * Lets the user tick print items and starts print runs from the ticks. The constructor builds the
 * controls, ties the button clicks to their handlers and fills in the texts through ShowCaptions.
 * A box's index is its print item number, so the OK handler can pass the ticks on as a plain array
 * of 0 and 1, together with the printer the dialog owns. The set-up handler changes that same
 * printer, so its settings reach the runs started later.
 */
#include "printing/FrmPrintList.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModPrintEnglish.h"
#include "platform/PrinterDevice.h"
#include "forms/Twips.h"
#include "printing/ModPrint.h"
#include "printing/logic/PrintFrame.h"

#include <QCheckBox>
#include <QPrinter>
#include <QPushButton>

namespace {

using Platform::PlaceAtTwips;

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

const std::string& Lang(const ModPrintEnglish::PrnTable& table) {
    return ModFunLang::ByLanguage(table);
}

} // namespace

// The dialog is the Qt parent of its controls and deletes them; the printer has no parent and is
// held by the unique_ptr.
FrmPrintList::FrmPrintList(QWidget* parent)
    : QDialog(parent), printer_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
    setObjectName(QStringLiteral("FrmPrintList"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);
    setWindowTitle(QStringLiteral("打印列表"));
    Platform::SetClientSizeTwips(this, 6795, 3705);

    // The visible boxes in one column; boxes 1 and 2 lie below the client area, hidden.
    constexpr int kTop[10] = {480, 3720, 4080, 840, 1200, 1560, 1920, 2280, 2640, 3000};
    for (int i = 0; i < 10; ++i) {
        Check1[i] = new QCheckBox(this);
        Check1[i]->setObjectName(QStringLiteral("Check1_%1").arg(i));
        PlaceAtTwips(Check1[i], 480, kTop[i], 3900, 225);
    }
    // Hidden outright: their tops at 3720 and 4080 lie below the client height of 3705, but a
    // taller window would uncover them.
    Check1[1]->setVisible(false);
    Check1[2]->setVisible(false);

    auto button = [this](QPushButton*& b, const char* name, int left, int top, int width) {
        b = new QPushButton(this);
        b->setObjectName(QString::fromLatin1(name));
        PlaceAtTwips(b, left, top, width, 375);
    };
    button(CommandSelAll, "CommandSelAll", 4800, 960, 1575);
    button(CommandClrAll, "CommandClrAll", 4800, 1320, 1575);
    button(CommandSet, "CommandSet", 4800, 1680, 1575);
    button(Command1, "Command1", 4080, 2640, 1215);
    button(Command2, "Command2", 5400, 2640, 1215);
    Command1->setDefault(true);

    connect(CommandSelAll, &QPushButton::clicked, this, [this] { CommandSelAll_Click(); });
    connect(CommandClrAll, &QPushButton::clicked, this, [this] { CommandClrAll_Click(); });
    connect(CommandSet, &QPushButton::clicked, this, [this] { CommandSet_Click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { Command1_Click(); });
    connect(Command2, &QPushButton::clicked, this, [this] { Command2_Click(); });

    // Comes last because it writes to the boxes and buttons created above.
    ShowCaptions();
}

// Defined here, where QPrinter is a complete type; the header merely declares it, and unique_ptr
// needs the full type to delete it.
FrmPrintList::~FrmPrintList() = default;

void FrmPrintList::ShowCaptions() {
    using namespace ModPrintEnglish;
    CommandSelAll->setText(Q(Lang(gPrnSelectAll)));
    CommandClrAll->setText(Q(Lang(gPrnClearAll)));
    CommandSet->setText(Q(Lang(gPrnSetCaption)));
    for (int i = 0; i <= 8; ++i)
        Check1[i]->setText(Q(Lang(gPrnItemText[static_cast<std::size_t>(i)])));
    Check1[9]->setText(Q(ModFunLang::GetLangText(2600)));
    // OK and Cancel.
    Command1->setText(Q(Lang(gPrnOkCaption)));
    Command2->setText(Q(Lang(gPrnCancelCaption)));
}

bool FrmPrintList::Offered(int index) const {
    return index != 1 && index != 2;
}

std::array<int16_t, 10> FrmPrintList::Selection() const {
    std::array<int16_t, 10> selection{};
    for (std::size_t i = 0; i < selection.size(); ++i)
        selection[i] = Check1[i]->isChecked() ? 1 : 0;
    return selection;
}

void FrmPrintList::CommandSelAll_Click() {
    // The hidden boxes are left alone, so that they do not enter the selection unseen.
    for (int i = 0; i < 10; ++i)
        if (Offered(i)) Check1[static_cast<std::size_t>(i)]->setChecked(true);
}

void FrmPrintList::CommandClrAll_Click() {
    for (QCheckBox* box : Check1)
        box->setChecked(false);
}

void FrmPrintList::CommandSet_Click() {
    // From now on the runs of this opening show the set-up form too.
    setupForm_ = true;
    // The answer is ignored: later runs show the set-up form even when the user cancels here.
    Platform::ShowPrintDialog(this, *printer_, Platform::PrintDialogForm::Setup);
}

void FrmPrintList::Command1_Click() {
    // Hidden boxes do not count: items 1 and 2 are not in kSectionOrder, so a run with those alone
    // would print no section.
    bool any = false;
    for (int i = 0; i < 10; ++i)
        any = any || (Offered(i) && Check1[static_cast<std::size_t>(i)]->isChecked());
    if (!any) {
        Msg::Show(Lang(ModPrintEnglish::gPrnSelectMsg), Msg::Buttons::Ok, Msg::Icon::Exclamation);
        return;
    }
    // False means a cancelled print dialog or a failed run; the selection then stays open with its
    // ticks for another try.
    if (ModPrint::PrintSelected(this, Printer(), SetupForm(), Selection())) accept();
}

void FrmPrintList::Command2_Click() {
    reject();
}
