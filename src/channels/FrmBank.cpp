/*
 * Moves channels in and out of banks on a working copy, gGroupTemp, which reaches the real groups
 * only through OK. Opening the dialog fills the bank list and takes the copy. Selecting a bank
 * records it in ListedBank and fills the two channel lists from the copy, and the arrow buttons
 * then change the copy first and the lists after it. The item texts are the only link from a row
 * back to its channel number.
 */
#include "channels/FrmBank.h"

#include "channels/logic/FrmBankLogic.h"
#include "core/ModGroup.h"
#include "core/records/RadioData.h"
#include "forms/BoxNames.h"
#include "forms/ComboHelpers.h"
#include "forms/Twips.h"

#include <QFont>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

namespace {

QListWidget* MakeList(QWidget* parent, const char* name) {
    auto* list = new QListWidget(parent);
    list->setObjectName(QString::fromLatin1(name));
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

QPushButton* MakeButton(QWidget* parent, const char* name, const QString& caption) {
    auto* button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    // Without auto-default, Enter pressed elsewhere in the dialog does not trigger one of these
    // buttons.
    button->setAutoDefault(false);
    return button;
}

// The moves turn this text back into a number with GetChannelByText, so an item must show exactly
// what GetChannelText returns.
QString ChannelItemText(int16_t channel) {
    return QString::fromStdString(FrmBankLogic::GetChannelText(channel));
}

} // namespace

FrmBank::FrmBank(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmBank"));
    setWindowTitle(QStringLiteral("Bank Channel"));
    setFont(QFont(QStringLiteral("Arial"), 9));
    Platform::SetClientSizeTwips(this, 9075, 7005);

    const char* captions[] = {"BanK:", "Channel In Bank:", "Other Channel:"};
    const double labelPlace[][4] = {{120, 120, 495, 225}, {2760, 120, 1410, 225}, {6240, 120, 1245, 225}};
    for (std::size_t i = 0; i < Label1.size(); ++i) {
        Label1[i] = new QLabel(QString::fromLatin1(captions[i]), this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Platform::PlaceAtTwips(Label1[i], labelPlace[i][0], labelPlace[i][1], labelPlace[i][2],
                               labelPlace[i][3]);
    }
    // The labels size themselves to their captions.
    for (QLabel* label : Label1)
        label->resize(std::max(label->width(), label->sizeHint().width()), label->height());

    List1 = MakeList(this, "List1");
    Platform::PlaceAtTwips(List1, 120, 360, 2295, 5910);
    List2 = MakeList(this, "List2");
    Platform::PlaceAtTwips(List2, 2760, 360, 2655, 5910);
    CommandL = MakeButton(this, "CommandL", QStringLiteral("<<"));
    Platform::PlaceAtTwips(CommandL, 5520, 1320, 615, 375);
    CommandR = MakeButton(this, "CommandR", QStringLiteral(">>"));
    Platform::PlaceAtTwips(CommandR, 5520, 1920, 615, 375);
    List3 = MakeList(this, "List3");
    Platform::PlaceAtTwips(List3, 6240, 360, 2655, 5910);
    // Each list is named after the caption above it.
    BoxNames::Name(List1, {Label1[0]->text()});
    BoxNames::Name(List2, {Label1[1]->text()});
    BoxNames::Name(List3, {Label1[2]->text()});
    CommandOK = MakeButton(this, "CommandOK", QString());
    Platform::PlaceAtTwips(CommandOK, 2760, 6480, 1335, 375);
    CommandCancel = MakeButton(this, "CommandCancel", QString());
    Platform::PlaceAtTwips(CommandCancel, 4320, 6480, 1335, 375);

    // A bank is chosen by selecting it, with a click or the keys; a click on the
    // bank already chosen lists it again. The list's current row alone chooses
    // nothing: a list without one makes its first row current when it takes the
    // focus, without selecting it, and the dialog must still show no bank then.
    connect(List1, &QListWidget::itemSelectionChanged, this, &FrmBank::List1_SelectionChanged);
    connect(List1, &QListWidget::itemClicked, this, [this] { List1_Click(); });
    connect(CommandL, &QPushButton::clicked, this, &FrmBank::CommandL_Click);
    connect(CommandR, &QPushButton::clicked, this, &FrmBank::CommandR_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmBank::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmBank::CommandCancel_Click);

    // Comes last because it fills List1, which must exist by then.
    Form_Load();
}

void FrmBank::Form_Load() {
    InitBankList();
    ModGroup::CopyGroupToTemp();
}

void FrmBank::InitBankList() {
    // List1 is already connected here, so its signals are held back while it is refilled;
    // otherwise a selection change could reach List1_SelectionChanged.
    const QSignalBlocker block(List1);
    List1->clear();
    for (int bank = 1; bank <= kBankCount; ++bank)
        List1->addItem(QStringLiteral("Bank %1").arg(bank));
    List1->setCurrentRow(-1);
    ModPubFun::ShowOkCancelByLanguage(this);
}

// The moves work on the bank whose channels are on show, which is 0 until a first bank has been
// listed.
int16_t FrmBank::ChosenBank() const {
    return ListedBank;
}

int16_t FrmBank::SelectedBank() const {
    const QList<QListWidgetItem*> selected = List1->selectedItems();
    if (selected.isEmpty()) return 0;
    const int row = List1->row(selected.front());
    // Rows count from 0 and banks from 1: row 0 gives bank 1, and a row outside the banks gives 0,
    // the same as no selection.
    return static_cast<int16_t>(row >= 0 && row < kBankCount ? row + 1 : 0);
}

void FrmBank::List1_SelectionChanged() {
    if (SelectedBank() > 0) {
        List1_Click();
    } else if (ListedBank > 0) {
        // A chosen bank stays chosen until another is (Ctrl+click would
        // otherwise take the selection away while its channels stay listed).
        const QSignalBlocker block(List1);
        List1->setCurrentRow(ListedBank - 1, QItemSelectionModel::ClearAndSelect);
    }
}

void FrmBank::List1_Click() {
    const int16_t bank = SelectedBank();
    if (bank == 0) return; // no bank chosen: the lists stay as they are
    // Set together with the lists, so that a later move changes the bank they show.
    ListedBank = bank;
    List2->clear();
    List3->clear();
    for (int16_t channel : FrmBankLogic::BankMembers(gGroupTemp, bank))
        List2->addItem(ChannelItemText(channel));
    for (int16_t channel : FrmBankLogic::OtherChannels(gChannel, gRadioData.ChannelCount, gGroupTemp, bank))
        List3->addItem(ChannelItemText(channel));
    // No channel starts out current, so an arrow button does nothing until one is picked.
    List2->setCurrentRow(-1);
    List3->setCurrentRow(-1);
}

void FrmBank::CommandL_Click() {
    QListWidgetItem* chosen = List3->currentItem();
    // A row can be current without being selected, for instance after the list merely took the
    // focus; such a row must not be moved. Before a bank is listed the list is empty and this
    // returns too.
    if (!chosen || !chosen->isSelected()) return;
    // A bank holding kBankSlots channels takes no more.
    if (List2->count() >= kBankSlots) return;
    const QString text = chosen->text();
    const int16_t channel = FrmBankLogic::GetChannelByText(text.toStdString());
    // If the copy refuses the move, both lists stay as they are and still match it.
    if (!FrmBankLogic::MoveIntoBank(gGroupTemp, ChosenBank(), channel)) return;
    List2->addItem(text);
    // takeItem hands the item over to the caller, so it is deleted here; its text was copied
    // beforehand. Clearing the current row afterwards keeps a second click from moving a
    // neighbouring channel.
    delete List3->takeItem(List3->row(chosen));
    List3->setCurrentRow(-1);
}

// The reverse of CommandL_Click, without a limit on the receiving list. The channel is appended at
// the end, and listing the bank again rebuilds the order.
void FrmBank::CommandR_Click() {
    QListWidgetItem* chosen = List2->currentItem();
    if (!chosen || !chosen->isSelected()) return;
    const QString text = chosen->text();
    const int16_t channel = FrmBankLogic::GetChannelByText(text.toStdString());
    if (!FrmBankLogic::MoveOutOfBank(gGroupTemp, ChosenBank(), channel)) return;
    List3->addItem(text);
    delete List2->takeItem(List2->row(chosen));
    List2->setCurrentRow(-1);
}

void FrmBank::CommandOK_Click() {
    ModGroup::SaveTempToGroup();
    accept();
}

// Skips SaveTempToGroup, so the moves stay in gGroupTemp, and the next dialog begins by copying
// the groups into it again.
void FrmBank::CommandCancel_Click() {
    reject();
}
