/*
 * Builds, fills and stores the edit dialog for the one channel that gCurChannel names. The
 * constructor creates the controls, hooks the keys and loads: captions and lists first, then a
 * working copy of the record in gCurChannelData, which ShowChannelData spreads over the controls.
 * Handlers keep dependent lists in step while the user edits, and some of them also run during the
 * fill, so the order of the fill matters. OK reads the controls back through ReadControls, has
 * FrmCHEditLogic turn them into a record and writes that to gChannel. Untouched controls give back
 * the stored value, not the one displayed.
 */
#include "channels/FrmCHEdit.h"

#include "channels/logic/ChannelRules.h"
#include "core/ChannelListTexts.h"
#include "core/DataEvents.h"
#include "core/MessageService.h"
#include "core/ModFreDataFun.h"
#include "core/ModFunLang.h"
#include "core/ModGroup.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/Numbers.h"
#include "core/edition/EditionProfile.h"
#include "core/files/ModPreFile.h"
#include "core/records/RadioData.h"
#include "forms/BoxNames.h"
#include "forms/ComboHelpers.h"
#include "forms/FormValues.h"
#include "forms/ModRidTextMenu.h"
#include "forms/Twips.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>

using FormValues::Handler;
using FrmCHEditLogic::Box;

namespace {

QString LangText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

QString FromStd(const std::string& s) {
    return QString::fromStdString(s);
}

// A text box that selects its whole text whenever it gets the focus, by the
// keyboard or by a click.
class ChannelTextBox : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* event) override {
        QLineEdit::focusInEvent(event);
        selectAll();
    }
    // The base class handles a press by placing the caret, which drops the selection made when the
    // focus came in. The first press after a focus change therefore selects all again. Later
    // presses find the property set and place the caret as usual. A property that was never set
    // reads as false, so a new box starts in the right state.
    void mousePressEvent(QMouseEvent* event) override {
        const bool focusedBefore = property(kFocused).toBool();
        QLineEdit::mousePressEvent(event);
        if (!focusedBefore) selectAll();
        setProperty(kFocused, true);
    }
    // Clears the mark before the base class runs, so the next click into the box counts as a first
    // click again and selects the whole text.
    void focusOutEvent(QFocusEvent* event) override {
        setProperty(kFocused, false);
        QLineEdit::focusOutEvent(event);
    }

private:
    static constexpr const char* kFocused = "channelTextBox.focused";
};

// Twips of the layout.
constexpr double kListHeight = 345;
constexpr double kBoxHeight = 270;
constexpr double kLabelGap = 100;

} // namespace

// The capability flags are read first because CreateControls uses them to decide which controls
// exist. AddKeyHandlers searches the finished children, and Form_Load fills them, so neither can
// move ahead of CreateControls. A control left out for want of a capability stays a null pointer,
// and later code has to test the flag or the pointer.
FrmCHEdit::FrmCHEdit(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCHEdit"));
    const TEditionProfile& profile = Edition::CurrentProfile();
    banks_ = profile.HasBanks;
    sqlLevel_ = profile.ChannelSqlLevel;
    decodeEntry_ = profile.ChannelDecodeEntry;
    offsetType_ = profile.ChannelOffsetType;
    locksCustomTone_ = profile.ChannelEditLocksCustomTone;
    setFont(QFont(QStringLiteral("Arial"), 9));
    Platform::SetClientSizeTwips(this, 8835, 6165);
    CreateControls();
    AddKeyHandlers();
    Form_Load();
}

// The child widgets are still alive here, since QWidget deletes them only after this body has run,
// so the text boxes can still be unhooked.
FrmCHEdit::~FrmCHEdit() {
    Form_Unload();
}

// ---------------------------------------------------------------- controls

void FrmCHEdit::CreateControls() {
    // Positions and sizes are in twips. The index becomes both the slot in Text1 and the end of
    // the object name, so Text1[10] is named Text1_10.
    auto text = [this](int index, double left, double top, double width, double height = kBoxHeight) {
        auto* box = new ChannelTextBox(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(index));
        Platform::PlaceAtTwips(box, left, top, width, height);
        Text1[static_cast<std::size_t>(index)] = box;
        return box;
    };
    auto combo = [this](const QString& name, double left, double top, double width) {
        auto* c = new QComboBox(this);
        c->setObjectName(name);
        Platform::PlaceAtTwips(c, left, top, width, kListHeight);
        return c;
    };
    auto combo1 = [&](int index, double top, double width) {
        Combo1[static_cast<std::size_t>(index)] =
            combo(QStringLiteral("Combo1_%1").arg(index), 2160, top, width);
    };
    // Labels get no position here. PlaceLabels sets it once the captions are known, because it
    // depends on the width of the text.
    auto label2 = [this](int index) {
        Label2[static_cast<std::size_t>(index)] = new QLabel(this);
        Label2[static_cast<std::size_t>(index)]->setObjectName(QStringLiteral("Label2_%1").arg(index));
    };
    auto check = [this](QWidget* parent, const QString& name, double left, double top, double width) {
        auto* c = new QCheckBox(parent);
        c->setObjectName(name);
        Platform::PlaceAtTwips(c, left, top, width, 255);
        return c;
    };

    // Created in the order of the tab chain: the left part top to bottom, then the
    // middle part, then the bank list at the right.
    for (int i = 0; i < 4; ++i) {
        Label1[static_cast<std::size_t>(i)] = new QLabel(this);
        Label1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
    }
    for (int i = 0; i < 15; ++i)
        label2(i);
    if (sqlLevel_) label2(15);
    if (decodeEntry_) label2(16);
    if (offsetType_) label2(17);
    text(0, 2160, 240, 1455);
    text(10, 2160, 600, 1455);
    for (int i = 2; i <= 7; ++i)
        text(i, 2160 + 240.0 * (i - 2), 1080, 255);
    combo1(0, 1440, 1455);
    combo1(1, 1800, 1455);
    combo1(2, 2160, 1455);
    combo1(5, 2520, 1455);
    // Combo3 pairs its lists by side: 0 and 1 hold the CTCSS tones, 2 and 3 the DCS codes, with 0
    // and 2 on the upper line and 1 and 3 on the lower. Both lists of a line share one spot, and
    // at most one of them is shown at a time.
    Combo3[0] = combo(QStringLiteral("Combo3_0"), 3600, 2520, 1095);
    Combo3[2] = combo(QStringLiteral("Combo3_2"), 3600, 2520, 1095);
    Check2[0] = check(this, QStringLiteral("Check2_0"), 4800, 2580, 2400);
    combo1(10, 2880, 1455);
    Combo3[1] = combo(QStringLiteral("Combo3_1"), 3600, 2880, 1095);
    Combo3[3] = combo(QStringLiteral("Combo3_3"), 3600, 2880, 1095);
    Check2[1] = check(this, QStringLiteral("Check2_1"), 4800, 2940, 2400);
    combo1(4, 3240, 1455);
    for (int i = 0; i < 4; ++i)
        Combo4[static_cast<std::size_t>(i)] = combo(QStringLiteral("Combo4_%1").arg(i), 3600, 3240, 1095);
    if (decodeEntry_) combo1(16, 3600, 1455);
    combo1(9, 3960, 2895);
    combo1(7, 4320, 1935);
    combo1(8, 4680, 1935);
    combo1(13, 5040, 1935);
    if (sqlLevel_) combo1(15, 5400, 1935);
    Check1 = check(this, QStringLiteral("Check1"), 5040, 240, 2200);
    Check6 = check(this, QStringLiteral("Check6"), 5040, 600, 2200);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Platform::PlaceAtTwips(Frame1, 4920, 840, 2175, 975);
    Check4[0] = check(Frame1, QStringLiteral("Check4_0"), 120, 240, 1935);
    Check4[1] = check(Frame1, QStringLiteral("Check4_1"), 120, 600, 1935);
    Label4 = new QLabel(this);
    Label4->setObjectName(QStringLiteral("Label4"));
    Platform::PlaceAtTwips(Label4, 5760, 3960, 2055, 225);
    Text3 = new ChannelTextBox(this);
    Text3->setObjectName(QStringLiteral("Text3"));
    Platform::PlaceAtTwips(Text3, 5760, 4200, 2055, 285);
    if (banks_) {
        ListBank = new QListWidget(this);
        ListBank->setObjectName(QStringLiteral("ListBank"));
        Platform::PlaceAtTwips(ListBank, 7320, 120, 1335, 2355);
        for (int bank = 1; bank <= kBankCount; ++bank) {
            auto* item = new QListWidgetItem(QStringLiteral("Bank %1").arg(bank), ListBank);
            item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        }
    }
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    Platform::PlaceAtTwips(CommandOK, 4920, 5160, 1095, 375);
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    Platform::PlaceAtTwips(CommandCancel, 6360, 5160, 1095, 375);
    for (QPushButton* b : {CommandOK, CommandCancel})
        b->setAutoDefault(false); // Enter moves on; it never presses a button

    // Controls that carry fields out of sight, and those that carry none.
    Text1[1] = new ChannelTextBox(this);
    Text1[1]->setObjectName(QStringLiteral("Text1_1"));
    // Left 9000 lies beyond the client width of 8835, and these controls are hidden below as well.
    // They still matter: Combo2 and Text1[1] hold the offset direction and offset from which the
    // transmit text is made, and Combo1[11] holds the full list of squelch modes.
    Combo2 = combo(QStringLiteral("Combo2"), 9000, 0, 1455);
    for (int i : {3, 6, 11, 12, 14, 17})
        if (i != 17 || offsetType_)
            Combo1[static_cast<std::size_t>(i)] = combo(QStringLiteral("Combo1_%1").arg(i), 9000, 0, 1455);
    Check3 = check(this, QStringLiteral("Check3"), 9000, 0, 1455);
    Check5 = check(this, QStringLiteral("Check5"), 9000, 0, 1455);
    Check7 = check(this, QStringLiteral("Check7"), 9000, 0, 1455);
    Text2 = new ChannelTextBox(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Label3 = new QLabel(QStringLiteral("PTTID Code"), this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Check3->setText(QStringLiteral("PTT ID"));
    Check7->setText(QStringLiteral("PTTID Decode"));
    Label2[11]->setText(QStringLiteral("Squelch Mode"));
    Label2[14]->setText(QStringLiteral("Option"));
    if (offsetType_) Label2[17]->setText(QStringLiteral("Offset Type"));
    // Combo1[17] and Label2[17] are null when the profile has no offset type, which is why the
    // loop tests each pointer.
    for (QWidget* w : std::initializer_list<QWidget*>{
             Text1[1],   Combo2,    Combo1[3],  Combo1[6],  Combo1[11], Combo1[12], Combo1[14],
             Combo1[17], Check3,    Check5,     Check7,     Text2,      Label3,     Label1[1],
             Label2[3],  Label2[6], Label2[11], Label2[12], Label2[14], Label2[17]})
        if (w) w->hide();

    // The lists as the form holds them before the load: the tone types and the
    // scrambler with their items, the CTCSS lists with the 51 tones; no list
    // has a choice and no box is ticked.
    for (int i : {5, 10})
        Combo1[static_cast<std::size_t>(i)]->addItems(
            {QString(), QStringLiteral("CTCSS"), QStringLiteral("DCS")});
    // Two blank rows are enough for now. ShowCaptions writes their texts with setItemText, which
    // has no effect on a row that does not exist.
    Combo1[6]->addItems({QString(), QString()});
    for (int i : {0, 1})
        for (const std::string& tone : ChannelListTexts::CtcssTexts())
            Combo3[static_cast<std::size_t>(i)]->addItem(FromStd(tone));
    // QComboBox chooses row 0 by itself when items are added to an empty list, so the choice is
    // taken away again. The handlers are connected further down, which keeps this set-up from
    // running Combo1_Click.
    for (QComboBox* c : findChildren<QComboBox*>())
        c->setCurrentIndex(-1);

    // Handlers.
    connect(CommandOK, &QPushButton::clicked, this, &FrmCHEdit::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmCHEdit::CommandCancel_Click);
    // The toggled signal also comes when code changes a box, so Check4_Click runs for the user's
    // clicks and for changes made with Handler::Run alike.
    for (int i = 0; i < 2; ++i)
        connect(Check4[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { Check4_Click(i); });
    // All 18 slots are tried and the null ones skipped. Combo1_Click acts on 4, 5, 7, 8 and 10 and
    // ignores the others.
    for (int i = 0; i < 18; ++i)
        if (QComboBox* list = Combo1[static_cast<std::size_t>(i)])
            connect(list, &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    // The activated signal comes only from the user, and comes even when the row already shown is
    // picked again, which currentIndexChanged would not report. ReadControls needs this to tell a
    // deliberate pick from a mode the program has put there.
    connect(Combo1[9], &QComboBox::activated, this, [this] { SqlModePicked = true; });
    if (ListBank)
        connect(ListBank, &QListWidget::itemChanged, this,
                [this](QListWidgetItem* item) { ListBank_ItemCheck(ListBank->row(item)); });
    // Uses textChanged, so that filling the box from code also locks or unlocks the other inputs.
    connect(Text1[0], &QLineEdit::textChanged, this, [this] { Text1_Change(0); });
    // Uses textEdited, which code does not trigger, so filling the name during a load does not
    // move the focus. Deleting a character leaves the box empty and the focus stays where it is.
    for (int i = 2; i <= 7; ++i) {
        // A name is typed straight through the six boxes.
        connect(Text1[static_cast<std::size_t>(i)], &QLineEdit::textEdited, this, [this](const QString& t) {
            if (!t.isEmpty()) focusNextChild();
        });
    }
}

// Gives each text box the character test and length limit of its kind, then installs this dialog
// as event filter on the controls. Text3_LostFocus hangs on that second part: without the filter,
// leaving Text3 would no longer check the tone.
void FrmCHEdit::AddKeyHandlers() {
    auto filter = [](QLineEdit* box, Box kind) {
        FormValues::InstallFilter(
            box, [kind](char32_t c) { return FrmCHEditLogic::Accepts(kind, c); }, {},
            FrmCHEditLogic::MaxLength(kind));
        // QLineEdit also cuts text set by code at this length, so the limit of a kind has to be
        // wide enough for what ShowChannelData and ShowStored write into the box, not just for
        // what a user types.
        box->setMaxLength(FrmCHEditLogic::MaxLength(kind));
    };
    filter(Text1[0], Box::Rx);
    filter(Text1[1], Box::Offset);
    for (int i = 2; i <= 7; ++i)
        filter(Text1[static_cast<std::size_t>(i)], Box::Name);
    filter(Text1[10], Box::Tx);
    filter(Text2, Box::PttIdCode);
    filter(Text3, Box::CustomCtcss);

    // Every control with a key handler; the PTT-ID decode box and the bank list have none.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (w == Check7 || w == ListBank) continue;
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w) ||
            qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    }
}

// Returning true stops an event before the control sees it. Enter moves the focus on instead of
// reaching the dialog, and copy, cut and paste keys are swallowed in text boxes only. Everything
// else goes on to the control.
bool FrmCHEdit::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
        if (qobject_cast<QLineEdit*>(watched) &&
            (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
             key->matches(QKeySequence::Cut)))
            return true;
    } else if (event->type() == QEvent::ShortcutOverride && qobject_cast<QLineEdit*>(watched)) {
        // Qt sends ShortcutOverride ahead of the key press to ask whether the focused control
        // wants the key. It is held back here too, so that the text box does not claim the
        // clipboard keys.
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            return true;
    } else if (event->type() == QEvent::FocusOut && watched == Text3) {
        // The event is not consumed: the box must still get its focusOutEvent, which resets the
        // mark for the first click.
        Text3_LostFocus();
    }
    return QDialog::eventFilter(watched, event);
}

// ---------------------------------------------------------------- load and unload

void FrmCHEdit::Form_Load() {
    // Form_Unload releases the same three boxes, so both index lists have to be changed together.
    for (int i : {0, 1, 2})
        ModRidTextMenu::HookTextMenu(Text1[static_cast<std::size_t>(i)]);
    // The name boxes are only hidden. They are still filled by ShowChannelData and read by
    // ReadControls, so the name of such a channel takes the same way through a store as a visible
    // one.
    if (!FrmCHEditLogic::NameShown(gCurChannel)) {
        Label1[2]->hide();
        for (int i = 2; i <= 7; ++i)
            Text1[static_cast<std::size_t>(i)]->hide();
    }
    // Hiding the list does not take it out of use: its ticks are still filled on load and handed
    // to ModGroup on OK.
    if (ListBank) ListBank->setHidden(!FrmCHEditLogic::BankListShown(gCurChannel));
    // The order counts. ShowCaptions fills the DCS lists and names the first rows, InitLists fills
    // the rest, and LoadChannelData then looks up rows and texts in them. A value shown before its
    // list is filled would find no row.
    ShowCaptions();
    InitLists();
    LoadChannelData();
}

// The flag makes a second call do nothing, so the destructor can call this even if the dialog has
// been unloaded before.
void FrmCHEdit::Form_Unload() {
    if (Unloaded) return;
    Unloaded = true;
    for (int i : {0, 1, 2})
        ModRidTextMenu::UnHookTextMenu(Text1[static_cast<std::size_t>(i)]);
}

// Sets the texts in the current language, then does what depends on them: placing the labels by
// their width, naming the boxes for assistive technology and filling the DCS lists. Controls that
// the profile may leave out are tested before use.
void FrmCHEdit::ShowCaptions() {
    setWindowTitle(LangText(1300));
    Label1[0]->setText(LangText(1101));
    Label1[1]->setText(LangText(1102));
    Label1[2]->setText(LangText(1103));
    Label1[3]->setText(LangText(1140));
    Label2[0]->setText(LangText(1104));
    Label2[1]->setText(LangText(1106));
    Label2[2]->setText(LangText(1109));
    Label2[3]->setText(LangText(1114));
    Label2[4]->setText(LangText(1110));
    Label2[5]->setText(LangText(1107) + QStringLiteral(" ") + LangText(1112));
    Label2[6]->setText(LangText(1742));
    Label2[7]->setText(LangText(1743));
    Label2[8]->setText(LangText(1744));
    Label2[9]->setText(LangText(1745));
    Label2[10]->setText(LangText(1107) + QStringLiteral(" ") + LangText(1113));
    Label2[12]->setText(LangText(1116));
    Label2[13]->setText(LangText(1720));
    if (sqlLevel_) Label2[15]->setText(LangText(1119));
    if (decodeEntry_) Label2[16]->setText(LangText(1150));
    Label4->setText(LangText(4030));
    Check1->setText(LangText(1105));
    Check2[0]->setText(LangText(1301));
    Check2[1]->setText(LangText(1301));
    Check4[0]->setText(LangText(1207));
    Check4[1]->setText(LangText(1114));
    Check5->setText(LangText(1746));
    Check6->setText(LangText(1111));
    // Has to follow the captions above, because each label is sized to its text before it is
    // moved.
    PlaceLabels();
    // The names assistive technology reads: a caption for its box, the name's
    // six character boxes by their place under one caption.
    Label1[0]->setBuddy(Text1[0]);
    Label1[3]->setBuddy(Text1[10]);
    Label4->setBuddy(Text3);
    for (int i = 2; i <= 7; ++i)
        BoxNames::Name(Text1[static_cast<std::size_t>(i)], {Label1[2]->text(), QString::number(i - 1)});
    // Each list's caption beside it is its buddy; the tone and entry lists that
    // stand second on a captioned line are named after that caption and what
    // they hold, the inverted ticks after it and their own caption; the bank
    // ticks after the banks.
    for (int i = 0; i <= 17; ++i)
        if (i != 11 && Label2[static_cast<std::size_t>(i)] && Combo1[static_cast<std::size_t>(i)])
            Label2[static_cast<std::size_t>(i)]->setBuddy(Combo1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 2; ++i) {
        const QString& caption = Label2[static_cast<std::size_t>(i == 0 ? 5 : 10)]->text();
        BoxNames::Name(Combo3[static_cast<std::size_t>(i)], {caption, QStringLiteral("CTCSS")});
        BoxNames::Name(Combo3[static_cast<std::size_t>(i + 2)], {caption, QStringLiteral("DCS")});
        BoxNames::Name(Check2[static_cast<std::size_t>(i)],
                       {caption, Check2[static_cast<std::size_t>(i)]->text()});
    }
    for (std::size_t k = 0; k < Combo4.size(); ++k)
        BoxNames::Name(Combo4[k], {Label2[4]->text(), QString::fromUtf8(ChannelRules::kOptSigKinds[k])});
    if (ListBank) BoxNames::Name(ListBank, {LangText(3500)});

    {
        // The blockers keep the new row texts from reaching Combo1_Click, which for lists 5 and 10
        // would reset the tones.
        const QSignalBlocker b5(Combo1[5]);
        const QSignalBlocker b10(Combo1[10]);
        const QSignalBlocker b6(Combo1[6]);
        Combo1[5]->setItemText(0, LangText(1206));
        Combo1[10]->setItemText(0, LangText(1206));
        Combo1[6]->setItemText(0, LangText(1755));
        Combo1[6]->setItemText(1, LangText(1756));
    }

    // Row number and code value are the same, so ShowChannelData and ReadControls can use the
    // stored code as the row without a conversion. Code 19, for instance, stands on row 19 and
    // reads 023 in octal, and the last row, 511, reads 777.
    QStringList codes;
    for (int code = 0; code <= 511; ++code)
        codes << FromStd(ModPubFun::ToOctN(static_cast<int16_t>(code), 3));
    for (int i : {2, 3}) {
        const QSignalBlocker block(Combo3[static_cast<std::size_t>(i)]);
        Combo3[static_cast<std::size_t>(i)]->clear();
        Combo3[static_cast<std::size_t>(i)]->addItems(codes);
        Combo3[static_cast<std::size_t>(i)]->setCurrentIndex(-1);
    }
    ModPubFun::ShowOkCancelByLanguage(this);
}

// Puts each label left of its partner, with a fixed gap and centred on the partner's height. With
// a partner at x 144, a label 60 wide and a gap of 7, the label starts at 77 and ends at 137. A
// partner 24 high and a label 14 high put the label 5 lower than the partner's top. Slot 11 is
// left out, and so is any pair with a missing half.
void FrmCHEdit::PlaceLabels() {
    const int gap = Platform::TwipsToPixels(kLabelGap);
    auto place = [gap](QLabel* label, const QWidget* partner) {
        label->adjustSize();
        label->move(partner->x() - label->width() - gap,
                    partner->y() + (partner->height() - label->height()) / 2);
    };
    place(Label1[0], Text1[0]);
    place(Label1[1], Combo2);
    place(Label1[2], Text1[2]);
    place(Label1[3], Text1[10]);
    for (int i = 0; i <= 17; ++i)
        if (i != 11 && Label2[static_cast<std::size_t>(i)] && Combo1[static_cast<std::size_t>(i)])
            place(Label2[static_cast<std::size_t>(i)], Combo1[static_cast<std::size_t>(i)]);
}

// Builds the lists from the language texts, the model and the working data. In some lists the row
// is the stored value; in others rows are left out, so the value has to be found through the row's
// text or a conversion. Changing the items or order of a list of the first kind changes what a
// stored number means.
void FrmCHEdit::InitLists() {
    auto setItems = [](QComboBox* c, const QStringList& items) {
        const QSignalBlocker block(c);
        c->clear();
        c->addItems(items);
        c->setCurrentIndex(-1);
    };
    // Appends without moving the choice, and puts back even the state of no choice (-1). Signals
    // are blocked, so no handler sees the step.
    auto addItems = [](QComboBox* c, const QStringList& items) {
        const QSignalBlocker block(c);
        const int chosen = c->currentIndex();
        c->addItems(items);
        c->setCurrentIndex(chosen);
    };

    // 1. The custom tone after the 51 tones, once however often the lists are built.
    if (Combo3[0]->count() > 0 &&
        Numbers::IsNumeric(Combo3[0]->itemText(Combo3[0]->count() - 1).toStdString())) {
        // The test above looks at the last row of Combo3[0] alone. Once the caption stands there,
        // which is no number, a later call skips the block, so both lists must be extended
        // together. With 51 tones on rows 0 to 50, the custom tone lands on row 51.
        addItems(Combo3[1], {LangText(4031)});
        addItems(Combo3[0], {LangText(4031)});
    }
    // 2. - 4.
    QStringList steps;
    for (const std::string& s : ChannelListTexts::StepTexts())
        steps << FromStd(s);
    setItems(Combo1[0], steps);
    setItems(Combo1[1], {QStringLiteral("25KHz"), QStringLiteral("12.5KHz")});
    setItems(Combo1[3], {LangText(1202), LangText(1203)});
    setItems(Combo1[2], {LangText(1204), LangText(1205)});
    {
        const QSignalBlocker block(Combo1[5]);
        Combo1[5]->setItemText(0, LangText(1206));
    }
    setItems(Combo2, {LangText(1210), QStringLiteral("-"), QStringLiteral("+")});
    // 5. The signalling types (2-Tone and MSK only for the models that have them).
    QStringList sig;
    // Which kinds are offered depends on gModel, so a row number does not identify a kind.
    // ShowChannelData and ReadControls therefore go through the text of the row.
    for (const std::string& kind : ChannelRules::OptSigItems(ModFunLang::GetLangText(1206), gModel))
        sig << FromStd(kind);
    Label2[7]->show();
    Combo1[7]->show();
    Label2[8]->show();
    Combo1[8]->show();
    setItems(Combo1[4], sig);
    // 6. - 8.
    const QStringList pttModes{LangText(1755), LangText(1765), LangText(1766), LangText(1767)};
    setItems(Combo1[7], pttModes);
    setItems(Combo1[8], pttModes);
    const QStringList sqlModes{LangText(1784), LangText(1785), LangText(1786), LangText(1787),
                               LangText(1788)};
    // Both lists start with all five modes. Combo1[11] keeps them, so that its row is the stored
    // mode, while ReShowSqlModeList cuts Combo1[9] down to the modes the channel allows.
    setItems(Combo1[9], sqlModes);
    setItems(Combo1[11], sqlModes);
    // One text is skipped, so rows and offsets part after row 2: row 2 holds text 1212, row 3
    // holds 1214, and the last of the ten rows, row 9, holds 1220. This is why the field goes
    // through ExtraDisplayIndex and ExtraDisplayValue instead of being used as a row.
    QStringList extra;
    for (int i = 0; i <= 10; ++i)
        if (i != 3) extra << LangText(1210 + i);
    setItems(Combo1[12], extra);
    setItems(Combo1[13], {LangText(1755), QStringLiteral("Repeater"), QStringLiteral("Busy")});
    if (sqlLevel_) {
        QStringList levels;
        for (int i = 0; i <= 9; ++i)
            levels << QString::number(i);
        setItems(Combo1[15], levels);
    }
    // 9. - 10. The signalling entries of the working data.
    auto texts = [](const std::vector<std::string>& v) {
        QStringList out;
        for (const std::string& s : v)
            out << FromStd(s);
        return out;
    };
    const TFunctionData& f = gRadioData.FunctionData;
    if (decodeEntry_) setItems(Combo1[16], texts(ChannelRules::TwoToneDecodesInUse(f.TwoToneData)));
    if (offsetType_) setItems(Combo1[17], {QStringLiteral("REP"), QStringLiteral("TX Frequency")});
    // The DTMF list is used with the stored number as its row. The other three hold only entries
    // in use, so their rows have gaps against the stored numbers and are found by text.
    setItems(Combo4[0], texts(ChannelRules::AllDtmfCodes()));
    setItems(Combo4[1], texts(ChannelRules::TwoToneCallsInUse(f.TwoToneData)));
    setItems(Combo4[2], texts(ChannelRules::FiveToneCodesInUse(f.FiveToneData)));
    setItems(Combo4[3], texts(ChannelRules::MskGroupsInUse(gRadioData.MSKData)));
    // 11. The DCS lists stand where the CTCSS lists stand, the entry lists on the DTMF list.
    Combo3[2]->move(Combo3[0]->pos());
    Combo3[3]->move(Combo3[1]->pos());
    for (int i = 1; i <= 3; ++i)
        Combo4[static_cast<std::size_t>(i)]->move(Combo4[0]->pos());
}

// Bank changes work on ModGroup's temporary groups, which are filled here and saved only when OK
// stores or deletes. A channel without a record within ChannelCount gets an empty one, so new and
// existing channels share the same display code. gCurChannelData is a copy: changes to it do not
// reach gChannel.
void FrmCHEdit::LoadChannelData() {
    if (banks_) ModGroup::CopyGroupToTemp();
    const int16_t index = ModPreFile::FindChannelIndex(gCurChannel);
    if (index >= 0 && index < gRadioData.ChannelCount && index < kMaxChannels)
        gCurChannelData = gChannel[static_cast<std::size_t>(index)];
    else
        gCurChannelData = ModFreDataFun::GetEmptyChannel(gCurChannel);
    ShowChannelData();
}

// ---------------------------------------------------------------- show

std::vector<std::string> FrmCHEdit::Items(const QComboBox* combo) {
    return ModPubFun::ComboItems(combo);
}

// Fills the controls in an order that the handlers dictate. Handler::Run lets them react, and
// choosing a signalling or tone type sets the dependent list to its first row. Steps 9 and 10
// therefore show the entries and tones again after the types are set. Moving them ahead would
// leave row 0 in place of the stored value.
void FrmCHEdit::ShowChannelData() {
    TChannel& c = gCurChannelData;
    using FormValues::ShowStoredCheck;
    using FormValues::ShowStoredValue;
    // 1.
    for (QWidget* w : std::initializer_list<QWidget*>{Combo3[0], Combo3[1], Combo3[2], Combo3[3], Combo4[0],
                                                      Combo4[1], Combo4[2], Combo4[3], Check2[0], Check2[1],
                                                      Check3, Label2[3], Combo1[3], Combo1[11], Label2[11]})
        w->hide();
    // The tones and entries of the kinds the channel does not use are kept too:
    // out of sight, they go back as stored unless a change of kind resets them.
    ShowStoredValue(Combo3[0], c.De_CTCSS);
    ShowStoredValue(Combo3[1], c.En_CTCSS);
    ShowStoredValue(Combo3[2], c.De_CDCSS);
    ShowStoredValue(Combo3[3], c.En_CDCSS);
    ShowStoredCheck(Check2[0], c.De_DCS_Invert > 0, c.De_DCS_Invert);
    ShowStoredCheck(Check2[1], c.En_DCS_Invert > 0, c.En_DCS_Invert);
    ShowStoredValue(Combo4[0], c.DtmfID);
    // The list has only entries in use, so the stored number is looked up as text. With rows
    // reading 1, 4 and 7, the number 4 is on row 1.
    ShowStoredValue(Combo4[1], ModPubFun::SetComboTextIndex(Items(Combo4[1]), std::to_string(c.TwoToneID)));
    ShowStoredValue(Combo4[2], ModPubFun::SetComboTextIndex(Items(Combo4[2]), std::to_string(c.FiveToneID)));
    ShowStoredValue(Combo4[3], ModPubFun::SetComboTextIndex(Items(Combo4[3]), std::to_string(c.MskID)));
    // 2. - 3.
    FormValues::SetText(Text1[0], FromStd(ModShowFreFun::ShowFreByData(c.RxFre.raw())), Handler::Run);
    ShowStoredValue(Combo2, c.OffsetDir, 0, 0, Handler::Run);
    FormValues::SetText(Text1[1], FromStd(ModShowFreFun::ShowFreShort(c.OffsetFre.raw())), Handler::Run);
    // The transmit text is worked out from the receive text, the direction and the offset as they
    // stand in the controls, so all three must be set before this call.
    FormValues::SetText(
        Text1[10],
        FromStd(FrmCHEditLogic::TxTextOf(Text1[0]->text().toStdString(), Combo2->currentIndex(),
                                         Text1[1]->text().toStdString())),
        Handler::Run);
    // 4.
    if (ListBank) {
        // While the flag is up, ListBank_ItemCheck ignores the ticks. Without it, each tick set
        // here would be tested against a full bank and might be taken back.
        BankFillBusy = true;
        std::vector<bool> ticks = BankTicks();
        ModGroup::ShowTempGroupList(gCurChannel, ticks);
        for (int i = 0; i < ListBank->count() && i < static_cast<int>(ticks.size()); ++i)
            ListBank->item(i)->setCheckState(ticks[static_cast<std::size_t>(i)] ? Qt::Checked
                                                                                 : Qt::Unchecked);
        BankFillBusy = false;
    }
    // 5.
    const auto name = FrmCHEditLogic::NameBoxes(c.Name);
    for (int i = 0; i < 6; ++i)
        FormValues::SetText(Text1[static_cast<std::size_t>(i + 2)],
                            FromStd(name[static_cast<std::size_t>(i)]), Handler::Run);
    // A bandwidth, power, scrambler, busy lock, squelch level or offset type that
    // its list has no item for is shown as the first item and stored as it (0).
    auto shownAsFirst = [](const QComboBox* combo, int16_t& value) {
        // Changes the working copy itself, not just the display, so the corrected value is what a
        // later store starts from. With the two rows of Combo1[1], a stored WN of 2 becomes 0. The
        // list must already be filled: with an empty one, every value would become 0.
        if (value < 0 || value >= combo->count()) value = 0;
    };
    ShowStoredValue(Combo1[0], c.Step, 0, 0, Handler::Run);
    shownAsFirst(Combo1[1], c.WN);
    ShowStoredValue(Combo1[1], c.WN, 0, 0, Handler::Run);
    if (c.Power > 1) c.Power = 0;
    ShowStoredValue(Combo1[2], c.Power, 0, 0, Handler::Run);
    if (decodeEntry_) Combo1[16]->setEnabled(false);
    // 6.
    ShowStoredValue(Combo1[4],
                    ModPubFun::SetComboTextIndex(Items(Combo1[4]), FrmCHEditLogic::OptSigText(c.OptSig)), 0,
                    0, Handler::Run);
    if (decodeEntry_ && c.OptSig == 2) Combo1[16]->setEnabled(true);
    // 7.
    ShowStoredValue(Combo1[5], c.De_CTC_Type, 0, 0, Handler::Run);
    ShowStoredValue(Combo1[10], c.En_CTC_Type, 0, 0, Handler::Run);
    shownAsFirst(Combo1[6], c.Scramble);
    ShowStoredValue(Combo1[6], c.Scramble, 0, 0, Handler::Run);
    ShowStoredValue(Combo1[7], c.DtmfPttId, 0, 0, Handler::Run);
    ShowStoredValue(Combo1[8], c.FiveTonePttId, 0, 0, Handler::Run);
    ShowSqlMode(c.SqlMode);
    ShowStoredValue(Combo1[12], FrmCHEditLogic::ExtraDisplayIndex(c.ExtraDisplay), 0, 0, Handler::Run);
    shownAsFirst(Combo1[13], c.BusyLock);
    ShowStoredValue(Combo1[13], c.BusyLock, 0, 0, Handler::Run);
    if (sqlLevel_) {
        shownAsFirst(Combo1[15], c.SqlLevel);
        ShowStoredValue(Combo1[15], c.SqlLevel, 0, 0, Handler::Run);
    }
    if (decodeEntry_)
        ShowStoredValue(
            Combo1[16],
            ModPubFun::SetComboTextIndex(Items(Combo1[16]), FrmCHEditLogic::OptSigDecodeText(c.OptSigDecode)),
            0, 0, Handler::Run);
    if (offsetType_) {
        shownAsFirst(Combo1[17], c.OffsetType);
        ShowStoredValue(Combo1[17], c.OffsetType, 0, 0, Handler::Run);
    }
    // 8.
    ShowStoredCheck(Check1, c.TxInhibit > 0, c.TxInhibit, Handler::Run);
    ShowStoredCheck(Check4[0], c.Reverse > 0, c.Reverse, Handler::Run);
    ShowStoredCheck(Check4[1], c.Talkaround > 0, c.Talkaround, Handler::Run);
    // Which modes are offered depends on reverse, both tone types and the signalling type, so the
    // list is rebuilt only after all of them are set.
    ReShowSqlModeList();
    // The mode is chosen again once reverse and talkaround have their final
    // state, so that a mode the channel allows is never lost to the order of
    // the steps above.
    ShowSqlMode(c.SqlMode);
    ShowStoredCheck(Check5, c.Compander > 0, c.Compander, Handler::Run);
    ShowStoredCheck(Check6, c.ScanFlag > 0, c.ScanFlag, Handler::Run);
    ShowStoredCheck(Check7, c.PttIdDecode > 0, c.PttIdDecode, Handler::Run);
    FormValues::SetText(Text2, FromStd(c.PttIdCode.cut()), Handler::Run);
    // 9.
    auto showEntry = [this](int list, int16_t value) {
        QComboBox* entry = Combo4[static_cast<std::size_t>(list)];
        entry->show();
        if (list == 0)
            FormValues::ShowStoredValue(entry, value, 0, 0, Handler::Run);
        else
            FormValues::ShowStoredValue(
                entry, ModPubFun::SetComboTextIndex(Items(entry), std::to_string(value)), 0, 0, Handler::Run);
    };
    switch (c.OptSig) {
    case 1:
        showEntry(0, c.DtmfID);
        ShowStoredCheck(Check3, c.PttId > 0, c.PttId, Handler::Run);
        break;
    case 2:
        showEntry(1, c.TwoToneID);
        break;
    case 3:
        showEntry(2, c.FiveToneID);
        ShowStoredCheck(Check3, c.PttId > 0, c.PttId, Handler::Run);
        break;
    case 4:
        showEntry(3, c.MskID);
        break;
    default:
        break;
    }
    // 10.
    auto showTone = [](int16_t type, QComboBox* ctcss, QComboBox* dcs, QCheckBox* invert, int16_t tone,
                       int16_t code, int16_t inverted) {
        if (type == 1) {
            ctcss->show();
            FormValues::ShowStoredValue(ctcss, tone, 0, 0, Handler::Run);
        } else if (type == 2) {
            dcs->show();
            FormValues::ShowStoredValue(dcs, code, 0, 0, Handler::Run);
            invert->show();
            FormValues::ShowStoredCheck(invert, inverted > 0, inverted, Handler::Run);
        }
    };
    showTone(c.De_CTC_Type, Combo3[0], Combo3[2], Check2[0], c.De_CTCSS, c.De_CDCSS, c.De_DCS_Invert);
    showTone(c.En_CTC_Type, Combo3[1], Combo3[3], Check2[1], c.En_CTCSS, c.En_CDCSS, c.En_DCS_Invert);
    // 11.
    FormValues::SetText(Text3, FromStd(FrmCHEditLogic::CustomCtcssText(c.CustomCtcss)), Handler::Run);
    // 12.
    const std::string rx = ModShowFreFun::CutNullStr(c.RxFre.raw());
    std::string trimmed = rx;
    trimmed.erase(0, trimmed.find_first_not_of(' '));
    if (!trimmed.empty() && trimmed != "FFFFFFFFF")
        EnableAllInput();
    else
        DisableAllInput();
}

// The stored mode is a row of the full list. The visible list may be shorter, so the row is found
// there by its text. The flag is cleared at the end because a mode set by the program does not
// count as the user's pick.
void FrmCHEdit::ShowSqlMode(int16_t mode) {
    FormValues::ShowStoredValue(Combo1[11], mode, 0, 0, Handler::Silent);
    const QSignalBlocker block(Combo1[9]);
    ModPubFun::SetComboText(Combo1[9], Combo1[11]->currentText());
    SqlModePicked = false;
}

// Rebuilds the visible list for the present reverse, tone and signalling choices while keeping the
// chosen mode. The choice is parked in the full list first, since clearing the visible one loses
// it. Rows do not carry over: if modes 0, 1 and 4 are offered, row 2 of the visible list is mode
// 4, hence the matching by text.
void FrmCHEdit::ReShowSqlModeList() {
    QComboBox* shown = Combo1[9];
    QComboBox* all = Combo1[11];
    {
        const QSignalBlocker block(all);
        // With nothing chosen in the visible list, the full list falls back to its first mode, or
        // to no choice if it is empty.
        if (shown->currentIndex() >= 0)
            ModPubFun::SetComboText(all, shown->currentText());
        else
            all->setCurrentIndex(all->count() > 0 ? 0 : -1);
    }
    const int reverse = Check4[0]->isChecked() ? 1 : 0;
    const std::vector<int> modes = FrmCHEditLogic::SqlModeItems(
        reverse, Combo1[10]->currentIndex(), Combo1[5]->currentIndex(), Combo1[4]->currentIndex());
    const QSignalBlocker block(shown);
    shown->clear();
    for (int m : modes)
        if (m < all->count()) shown->addItem(all->itemText(m));
    ModPubFun::SetComboText(shown, all->currentText());
}

// ---------------------------------------------------------------- enabling

void FrmCHEdit::DisableAllInput() {
    for (int i : {1, 2, 3, 4, 5, 6, 7, 10})
        Text1[static_cast<std::size_t>(i)]->setEnabled(false);
    Text2->setEnabled(false);
    Check7->setEnabled(false);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 17, 16})
        if (QComboBox* list = Combo1[static_cast<std::size_t>(i)]) list->setEnabled(false);
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Check4[0], Check4[1], Check5, Check6, Combo2})
        w->setEnabled(false);
    // Without ChannelEditLocksCustomTone (edition B) the custom tone stays open
    // while the receive box is empty.
    if (locksCustomTone_) Text3->setEnabled(false);
    if (ListBank) ListBank->setEnabled(false);
    // Hidden lists are left as they are. ReShowToneLists shows a tone list without enabling it, so
    // it relies on hidden ones not having been disabled here.
    for (QWidget* w :
         std::initializer_list<QWidget*>{Combo3[0], Combo3[1], Combo3[2], Combo3[3], Combo4[0], Combo4[1],
                                         Combo4[2], Combo4[3], Check2[0], Check2[1], Check3})
        if (!w->isHidden()) w->setEnabled(false);
}

// Undoes DisableAllInput, but not field by field: the PTT-ID code and its decode box open only for
// channels that PttCodeEnabled accepts, and the decode list only with 2Tone chosen. It runs at
// each change of a receive text that is not empty, so it has to be harmless when repeated.
void FrmCHEdit::EnableAllInput() {
    Text1[0]->setEnabled(true);
    for (int i : {1, 2, 3, 4, 5, 6, 7, 10})
        Text1[static_cast<std::size_t>(i)]->setEnabled(true);
    const bool ptt = FrmCHEditLogic::PttCodeEnabled(gCurChannel);
    Text2->setEnabled(ptt);
    Check7->setEnabled(ptt);
    for (int i : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 12, 13, 15, 17})
        if (QComboBox* list = Combo1[static_cast<std::size_t>(i)]) list->setEnabled(true);
    // Compares the text because the row of a signalling kind can differ between models. Without
    // this line, any edit of the receive text would open the list for other kinds too.
    if (decodeEntry_) Combo1[16]->setEnabled(Combo1[4]->currentText() == QStringLiteral("2Tone"));
    for (QWidget* w : std::initializer_list<QWidget*>{Check1, Check4[0], Check4[1], Check5, Check6, Combo2})
        w->setEnabled(true);
    if (locksCustomTone_) Text3->setEnabled(true);
    if (ListBank) ListBank->setEnabled(true);
    for (QWidget* w :
         std::initializer_list<QWidget*>{Combo3[0], Combo3[1], Combo3[2], Combo3[3], Combo4[0], Combo4[1],
                                         Combo4[2], Combo4[3], Check2[0], Check2[1], Check3})
        if (!w->isHidden()) w->setEnabled(true);
}

// ---------------------------------------------------------------- handlers

void FrmCHEdit::Check4_Click(int index) {
    QCheckBox* clicked = Check4[static_cast<std::size_t>(index)];
    QCheckBox* other = Check4[static_cast<std::size_t>(1 - index)];
    const int16_t otherValue =
        FrmCHEditLogic::OtherAfterChoice(clicked->isChecked() ? 1 : 0, other->isChecked() ? 1 : 0);
    if ((otherValue != 0) != other->isChecked()) FormValues::SetChecked(other, otherValue != 0, Handler::Run);
    ReShowSqlModeList();
}

// Reacts to a new row in one of the Combo1 lists, whether the user or the program chose it. A new
// kind of signalling or tone starts from the first row of its list. Values stored for the earlier
// kind stay in their hidden lists, unless the kind is chosen anew.
void FrmCHEdit::Combo1_Click(int index) {
    auto pick = [](QComboBox* list) {
        list->show();
        list->setEnabled(true);
        FormValues::SetIndex(list, 0, Handler::Run);
    };
    switch (index) {
    case 4: {
        for (QComboBox* entry : Combo4)
            entry->hide();
        Check3->hide();
        if (decodeEntry_) Combo1[16]->setEnabled(false);
        const int16_t type = FrmCHEditLogic::OptSigValue(Combo1[4]->currentText().toStdString());
        // Types 1 to 4 use Combo4[0] to Combo4[3], so type 3 opens Combo4[2]. Any other type
        // leaves all four hidden.
        if (type >= 1 && type <= 4) pick(Combo4[static_cast<std::size_t>(type - 1)]);
        if (decodeEntry_ && type == 2) Combo1[16]->setEnabled(true);
        ReShowSqlModeList();
        break;
    }
    case 5:
        ReShowToneLists(0);
        break;
    case 10:
        ReShowSqlModeList();
        // Combo2 is out of sight, but its enabled state still tells whether the inputs are
        // unlocked, as EnableAllInput and DisableAllInput switch it with the rest. While they are
        // locked, the lower tone line stays as it is.
        if (Combo2->isEnabled()) ReShowToneLists(1);
        break;
    case 7:
    case 8: {
        // Lists 7 and 8 influence each other through OtherAfterChoice. The other list is set only
        // if its row has to change, which keeps the two from calling each other without need.
        QComboBox* other = Combo1[index == 7 ? 8 : 7];
        const int16_t reset =
            FrmCHEditLogic::OtherAfterChoice(Combo1[static_cast<std::size_t>(index)]->currentIndex(),
                                             static_cast<int16_t>(other->currentIndex()));
        if (reset != other->currentIndex()) FormValues::SetIndex(other, reset, Handler::Run);
        break;
    }
    default:
        break;
    }
}

// Side 0 uses Combo1[5], Combo3[0], Combo3[2] and Check2[0]; side 1 uses Combo1[10], Combo3[1],
// Combo3[3] and Check2[1]. The line is cleared first, then the list of the chosen type appears at
// its first row, with the inverted tick off for DCS. During a load this overwrites the stored
// tone, and ShowChannelData restores it afterwards.
void FrmCHEdit::ReShowToneLists(int side) {
    QComboBox* type = Combo1[side == 0 ? 5 : 10];
    QComboBox* ctcss = Combo3[static_cast<std::size_t>(side)];
    QComboBox* dcs = Combo3[static_cast<std::size_t>(side + 2)];
    QCheckBox* invert = Check2[static_cast<std::size_t>(side)];
    ctcss->hide();
    dcs->hide();
    invert->hide();
    // Only side 0 refreshes the squelch modes here. For side 1, Combo1_Click has done so before
    // the call.
    if (side == 0) ReShowSqlModeList();
    if (type->currentIndex() == 1) {
        ctcss->show();
        FormValues::SetIndex(ctcss, 0, Handler::Run);
    } else if (type->currentIndex() == 2) {
        dcs->show();
        FormValues::SetIndex(dcs, 0, Handler::Run);
        invert->show();
        invert->setEnabled(true);
        FormValues::SetChecked(invert, false, Handler::Run);
    }
}

// Rows count from 0 and banks from 1, so row 0 asks about bank 1. Only a new tick needs room in
// the bank; removing one is accepted without a question. Ticks set by the program pass unchecked
// while BankFillBusy is up.
void FrmCHEdit::ListBank_ItemCheck(int item) {
    if (BankFillBusy || !ListBank) return;
    if (item < 0 || item >= ListBank->count() || item >= kBankCount) return;
    QListWidgetItem* bank = ListBank->item(item);
    if (bank->checkState() != Qt::Checked) return;
    if (ModGroup::CanCheckTempGroup(gCurChannel, static_cast<int16_t>(item + 1))) return;
    // The bank is full without this channel: the tick is taken back.
    const QSignalBlocker block(ListBank);
    bank->setCheckState(Qt::Unchecked);
}

void FrmCHEdit::Text1_Change(int index) {
    if (index != 0) return;
    if (Text1[0]->text().isEmpty())
        DisableAllInput();
    else
        EnableAllInput();
}

// Called through eventFilter when the box loses the focus. CheckCtcss gives the text the box
// should hold, and the box is written only if that differs from what is there.
void FrmCHEdit::Text3_LostFocus() {
    FormValues::SetTextIfChanged(Text3, FromStd(ModShowFreFun::CheckCtcss(Text3->text().toStdString())),
                                 Handler::Run);
}

// ---------------------------------------------------------------- store

std::vector<bool> FrmCHEdit::BankTicks() const {
    std::vector<bool> ticks;
    for (int i = 0; ListBank && i < ListBank->count(); ++i)
        ticks.push_back(ListBank->item(i)->checkState() == Qt::Checked);
    return ticks;
}

// Gathers the controls into one value for StoreChannel. Choices become numbers here, while
// frequencies, name, PTT-ID code and custom tone stay text. The offset and its direction are not
// read: StoreChannel returns them and ShowStored displays them. Fields whose control the profile
// leaves out keep the record's value, so a store does not lose them.
FrmCHEditLogic::ChannelControls FrmCHEdit::ReadControls() const {
    using FormValues::Changed;
    using FormValues::CheckToStore;
    const TChannel& r = gCurChannelData;
    // A list stores its record's value while untouched, else its choice (0 when none).
    auto list = [](const QComboBox* c) {
        // An untouched list hands back the value it was loaded with, even if it has no such row. A
        // changed one gives its row, with -1 for no choice raised to 0.
        return Numbers::ClampToInt16(Changed(c) ? std::max(c->currentIndex(), 0)
                                                : FormValues::ValueToStore(c));
    };
    auto check = [](const QCheckBox* c) { return Numbers::ClampToInt16(CheckToStore(c)); };
    auto text = [](const QComboBox* c) { return c->currentText().toStdString(); };

    FrmCHEditLogic::ChannelControls v;
    TChannel& f = v.fields;
    f.Step = list(Combo1[0]);
    f.WN = list(Combo1[1]);
    f.Power = list(Combo1[2]);
    // The row depends on the model, so a changed choice is translated by its text. An untouched
    // one keeps the stored number.
    f.OptSig = Changed(Combo1[4]) ? FrmCHEditLogic::OptSigValue(text(Combo1[4])) : r.OptSig;
    f.De_CTC_Type = list(Combo1[5]);
    f.En_CTC_Type = list(Combo1[10]);
    f.De_CTCSS = list(Combo3[0]);
    f.En_CTCSS = list(Combo3[1]);
    f.De_CDCSS = list(Combo3[2]);
    f.En_CDCSS = list(Combo3[3]);
    f.De_DCS_Invert = check(Check2[0]);
    f.En_DCS_Invert = check(Check2[1]);
    f.Scramble = list(Combo1[6]);
    f.DtmfPttId = list(Combo1[7]);
    f.FiveTonePttId = list(Combo1[8]);
    f.ExtraDisplay = Changed(Combo1[12]) ? FrmCHEditLogic::ExtraDisplayValue(Combo1[12]->currentIndex())
                                         : FrmCHEditLogic::ExtraDisplayKept(r.ExtraDisplay);
    f.BusyLock = list(Combo1[13]);
    f.SqlLevel = sqlLevel_ ? list(Combo1[15]) : r.SqlLevel;
    // The flag is tested first, so Changed is not called on the null list of a profile without the
    // decode entry.
    f.OptSigDecode = decodeEntry_ && Changed(Combo1[16]) ? FrmCHEditLogic::OptSigDecodeValue(text(Combo1[16]))
                                                         : r.OptSigDecode;
    f.OffsetType = offsetType_ ? list(Combo1[17]) : r.OffsetType;
    f.DtmfID = list(Combo4[0]);
    f.TwoToneID = Changed(Combo4[1]) ? FrmCHEditLogic::EntryValue(text(Combo4[1])) : r.TwoToneID;
    f.FiveToneID = Changed(Combo4[2]) ? FrmCHEditLogic::EntryValue(text(Combo4[2])) : r.FiveToneID;
    f.MskID = Changed(Combo4[3]) ? FrmCHEditLogic::EntryValue(text(Combo4[3])) : r.MskID;
    f.TxInhibit = check(Check1);
    f.PttId = check(Check3);
    f.Reverse = check(Check4[0]);
    f.Talkaround = check(Check4[1]);
    f.Compander = check(Check5);
    f.ScanFlag = check(Check6);
    f.PttIdDecode = check(Check7);

    // The squelch mode is the place of the visible list's text in the full list.
    {
        // Brings the full list to the mode shown in the visible one, since only the full list's
        // row is the number to store. This must come before the Changed test below.
        const QSignalBlocker block(Combo1[11]);
        ModPubFun::SetComboText(Combo1[11], Combo1[9]->currentText());
    }
    // The stored mode is kept unless the user picked one or the full list has moved, for example
    // because a new tone type removed the old mode. SqlModePicked covers a pick of the row already
    // shown, which moves nothing.
    f.SqlMode = (SqlModePicked || Changed(Combo1[11]))
                    ? static_cast<int16_t>(std::max(Combo1[11]->currentIndex(), 0))
                    : r.SqlMode;

    v.rx = Text1[0]->text().toStdString();
    v.tx = Text1[10]->text().toStdString();
    for (int i = 0; i < 6; ++i)
        v.name[static_cast<std::size_t>(i)] = Text1[static_cast<std::size_t>(i + 2)]->text().toStdString();
    v.pttIdCode = Text2->text().toStdString();
    v.customCtcss = Text3->text().toStdString();
    return v;
}

// Shows the values as StoreChannel settled them, which may differ from what was typed.
// Handler::Run lets the receive box lock or unlock the other inputs as it does after typing.
void FrmCHEdit::ShowStored(const FrmCHEditLogic::StoredChannel& stored) {
    FormValues::SetText(Text1[0], FromStd(stored.rxText), Handler::Run);
    FormValues::SetText(Text1[1], FromStd(stored.offsetText), Handler::Run);
    FormValues::SetIndex(Combo2, stored.offsetDir, Handler::Run);
    FormValues::SetText(Text3, FromStd(stored.customCtcssText), Handler::Run);
}

// Overwrites the existing record of the channel. StoreChannel gets the old record along with the
// controls, and the new one is assigned as a whole only after it is complete. If no record is
// found, a message appears and gChannel stays unchanged.
void FrmCHEdit::ModifyUFreData(int16_t& channel) {
    const int16_t index = ModPreFile::FindChannelIndex(channel);
    if (index < 0 || index >= kMaxChannels) {
        Msg::Show("No Find Data!", Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::GetLangText(8900));
        return;
    }
    TChannel& record = gChannel[static_cast<std::size_t>(index)];
    const FrmCHEditLogic::StoredChannel stored =
        FrmCHEditLogic::StoreChannel(ReadControls(), record, false, channel);
    ShowStored(stored);
    record = stored.record;
}

// Builds the record from an empty one and appends it behind the last: with 5 channels it goes to
// slot 5 and the count becomes 6. The count is raised after the slot is written, so it does not
// cover an unfilled record. If the list is full, nothing is appended.
void FrmCHEdit::AddNewUFreData(int16_t& channel) {
    const FrmCHEditLogic::StoredChannel stored =
        FrmCHEditLogic::StoreChannel(ReadControls(), TChannel{}, true, channel);
    ShowStored(stored);
    const int16_t count = gRadioData.ChannelCount;
    if (count < 0 || count >= kMaxChannels) return; // the list is full
    gChannel[static_cast<std::size_t>(count)] = stored.record;
    gRadioData.ChannelCount = static_cast<int16_t>(count + 1);
}

// ---------------------------------------------------------------- OK and Cancel

void FrmCHEdit::CommandOK_Click() {
    // The code is put into its final form in the box first, because ReadControls takes it from
    // there when the channel is stored.
    FormValues::SetText(Text2, FromStd(FrmCHEditLogic::PttIdCodeOnOk(Text2->text().toStdString())),
                        Handler::Run);
    const std::string rx = Text1[0]->text().toStdString();
    // Looked up once, before anything is written. DecideOk and the choice between changing and
    // adding must rest on the same answer, and a store or delete would alter it.
    const bool exists = ModShowFreFun::ChannelExists(gCurChannel);
    switch (FrmCHEditLogic::DecideOk(rx, gCurChannel, exists)) {
    case FrmCHEditLogic::OkStep::VfoCantBeNull:
        Msg::Show("VFO can't be null!", Msg::Buttons::Ok, Msg::Icon::None, ModFunLang::GetLangText(8900));
        Text1[0]->setFocus();
        return;
    case FrmCHEditLogic::OkStep::RxNotANumber:
        // Refused: a text that is no number has no nearest band edge. The box
        // keeps what the user typed, to be corrected; nothing is stored.
        ModShowFreFun::WarnNotFrequency();
        Text1[0]->setFocus();
        Text1[0]->selectAll();
        return;
    case FrmCHEditLogic::OkStep::Delete:
        // The temporary groups are saved before the channel goes, so DeleteChannel runs with the
        // bank data already written back.
        if (banks_) ModGroup::SaveTempToGroup();
        ModFreDataFun::DeleteChannel(gCurChannel);
        break;
    // Leaves record and banks as they are: the temporary groups are not saved on this way.
    case FrmCHEditLogic::OkStep::KeepRecord:
        break;
    case FrmCHEditLogic::OkStep::Store:
        if (banks_) ModGroup::SaveTempToGroup();
        if (exists)
            ModifyUFreData(gCurChannel);
        else
            AddNewUFreData(gCurChannel);
        // Comes last, when the record has been stored and the temporary groups are saved, so that
        // the ticks in the list have the final word on this channel's banks.
        if (banks_) ModGroup::SetGroupByList(gCurChannel, BankTicks());
        break;
    }
    // Sent after the data is in its final state, because listeners that redraw the row would
    // otherwise show the old channel.
    DataEvents::Notify(DataEvents::TDataChange::ChannelRow, gCurChannel);
    ModShowFreFun::ReCheckChannelRef();
    accept();
}

// Nothing needs undoing. Until OK, edits live in the controls, in gCurChannelData and in the
// temporary groups, and LoadChannelData fills the latter two anew for the next dialog.
void FrmCHEdit::CommandCancel_Click() {
    reject();
}
