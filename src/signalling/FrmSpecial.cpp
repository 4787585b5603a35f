/*
 * Collects a call's kind, callee, message and separator, has FL::BuildSpecialCall turn them into
 * digits, and hands the result to the 5-Tone dialog through FrmSpecialOwner. The constructor
 * builds and connects the controls, then picks kind 0, which brings up the matching frame through
 * Combo1_Click. OK reads the controls, stays open with a message when the builder reports an
 * error, and otherwise writes a code into gEditFunctionData and the grid, or text into a PTT-ID
 * box. The closing paths and the callee boxes' focus handler share closing_: once it is set,
 * leaving a box shows nothing.
 */
#include "signalling/FrmSpecial.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/FormValues.h"
#include "signalling/Tone5Grid.h"
#include "signalling/logic/FiveToneForm.h"
#include "signalling/logic/FiveToneSpecial.h"

#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QVBoxLayout>

#include <algorithm>

using FormValues::Handler;
namespace FL = FiveToneLogic;

namespace {

QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

std::string S(const QString& text) {
    return text.toStdString();
}

// A PTT-ID code has no room for a longer message.
const std::array<std::string, 3> kMessageTooLong = {
    "",
    "A PTT-ID code takes at most 24 digits: the message may hold at most 8 "
    "characters here.",
    "PTT-ID 码最多 24 位：此处信息最多 8 个字符。"};

bool IsCalleeChar(char32_t c) {
    return FormValues::IsDecimalDigit(c) || c == U'A';
}

// Changes only a small a, the one letter a callee may hold; a small b stays as it is and
// IsCalleeChar does not accept it.
char32_t CalleeMap(char32_t c) {
    return c == U'a' ? U'A' : c;
}

// Takes capitals only, so the box's filter pairs it with ToUpperAscii for typed small letters. A
// blank is not accepted.
bool IsMessageChar(char32_t c) {
    return FormValues::IsDecimalDigit(c) || (c >= U'A' && c <= U'Z');
}

QLabel* MakeLabel(QWidget* parent, const QString& name) {
    auto* label = new QLabel(parent);
    label->setObjectName(name);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

} // namespace

// The controls belong to their Qt parents and the members only point at them. The owner is held by
// reference, so it must outlive the dialog.
FrmSpecial::FrmSpecial(FrmSpecialOwner& owner, int16_t target, QWidget* parent)
    : QDialog(parent), owner_(owner), gSpecialCallTarget(target) {
    setObjectName(QStringLiteral("FrmSpecial"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    for (int i = 0; i < 2; ++i) {
        const auto k = static_cast<std::size_t>(i);
        Label1[k] = MakeLabel(Frame1, QStringLiteral("Label1_%1").arg(i));
        Combo1[k] = new QComboBox(Frame1);
        Combo1[k]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Label1[k]->setBuddy(Combo1[k]); // the caption a screen reader says for the list
    }
    CommandOK = new QPushButton(Frame1);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(Frame1);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    // Leaving a callee box for Cancel is no reason for its message.
    CommandCancel->setFocusPolicy(Qt::TabFocus);
    auto* top = new QGridLayout(Frame1);
    top->addWidget(Label1[0], 0, 0);
    top->addWidget(Combo1[0], 0, 1);
    top->addWidget(Label1[1], 1, 0);
    top->addWidget(Combo1[1], 1, 1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    top->addLayout(buttons, 2, 0, 1, 2);

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Label2[0] = MakeLabel(Frame2, QStringLiteral("Label2_0"));
    Text1[0] = new QLineEdit(Frame2);
    Label3 = MakeLabel(Frame2, QStringLiteral("Label3"));
    Text2 = new QLineEdit(Frame2);
    Text2->setObjectName(QStringLiteral("Text2"));
    auto* data = new QGridLayout(Frame2);
    data->addWidget(Label2[0], 0, 0);
    data->addWidget(Text1[0], 0, 1);
    data->addWidget(Label3, 1, 0);
    // A caption is its box's buddy: assistive technology reads it as the box's name.
    Label2[0]->setBuddy(Text1[0]);
    Label3->setBuddy(Text2);
    data->addWidget(Text2, 1, 1);

    Frame4 = new QGroupBox(this);
    Frame4->setObjectName(QStringLiteral("Frame4"));
    Label2[1] = MakeLabel(Frame4, QStringLiteral("Label2_1"));
    Text1[1] = new QLineEdit(Frame4);
    Label5 = MakeLabel(Frame4, QStringLiteral("Label5"));
    Combo3 = new QComboBox(Frame4);
    Combo3->setObjectName(QStringLiteral("Combo3"));
    auto* ani = new QGridLayout(Frame4);
    Label2[1]->setBuddy(Text1[1]);
    Label5->setBuddy(Combo3);
    ani->addWidget(Label2[1], 0, 0);
    ani->addWidget(Text1[1], 0, 1);
    ani->addWidget(Label5, 1, 0);
    ani->addWidget(Combo3, 1, 1);

    auto* main = new QVBoxLayout(this);
    main->addWidget(Frame1);
    main->addWidget(Frame2);
    main->addWidget(Frame4);
    main->addStretch();

    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = Text1[static_cast<std::size_t>(i)];
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(static_cast<int>(FL::kCalleeChars));
        box->setText(QStringLiteral("12345"));
        FormValues::InstallFilter(box, IsCalleeChar, CalleeMap, static_cast<int>(FL::kCalleeChars));
        connect(BoxFocus::Of(box), &BoxFocus::lostFocus, this, [this, i] {
            // Hiding the dialog also takes the focus from a box, so the check runs only while the
            // dialog is on screen and not closing.
            if (!closing_ && isVisible()) Text1_LostFocus(i);
        });
    }
    Text2->setMaxLength(static_cast<int>(FL::kMessageChars));
    FormValues::InstallFilter(Text2, IsMessageChar, FormValues::ToUpperAscii,
                              static_cast<int>(FL::kMessageChars));
    BoxFocus::Of(Text2);

    connect(Combo1[1], &QComboBox::currentIndexChanged, this, [this] { Combo1_Click(1); });
    connect(CommandOK, &QPushButton::clicked, this, &FrmSpecial::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmSpecial::CommandCancel_Click);

    // Loading.
    using ModFunLang::GetOptionText;
    setWindowTitle(Q(GetOptionText(60062)));
    Label1[0]->setText(Q(GetOptionText(60063)));
    Label1[1]->setText(Q(GetOptionText(60064)));
    {
        // The list is already connected, and adding items to an empty combo box makes the first
        // one current. The blocker keeps that from running Combo1_Click too early, and going back
        // to -1 makes the later move to 0 a real change of index.
        const QSignalBlocker block(Combo1[1]);
        Combo1[1]->addItems({Q(GetOptionText(60073)), QStringLiteral("ANI"), QStringLiteral("PTTID")});
        Combo1[1]->setCurrentIndex(-1);
    }
    Frame2->setTitle(Q(GetOptionText(60073)));
    CommandOK->setText(Q(GetOptionText(60024)));
    CommandCancel->setText(Q(GetOptionText(60025)));
    Label2[1]->setText(Q(GetOptionText(60076)));
    Label2[0]->setText(Q(GetOptionText(60076)));
    Label5->setText(Q(GetOptionText(60313)));
    Label3->setText(Q(GetOptionText(60077)));
    if (gSpecialCallTarget == FL::kTargetPttIdBegin) {
        Label1[0]->setText(Q(GetOptionText(60302)));
        // A PTT-ID code has no number, so the caption alone tells which code is built.
        // InitCodeList still fills the hidden list, but OK uses its number for target 0 only.
        Combo1[0]->hide();
    } else if (gSpecialCallTarget == FL::kTargetPttIdEnd) {
        Label1[0]->setText(Q(GetOptionText(60303)));
        Combo1[0]->hide();
    }
    // Must be filled before ResetKindFrames selects an entry. The position in this list is what OK
    // passes as SeparatorIndex: 0 is the first text, 1 to 6 are A to F.
    Combo3->clear();
    Combo3->addItem(Q(GetOptionText(60318)));
    for (const char* sep : {"A", "B", "C", "D", "E", "F"})
        Combo3->addItem(QLatin1String(sep));
    InitCodeList();
    ResetKindFrames();
    FormValues::SetIndex(Combo1[1], 0, Handler::Run);
}

void FrmSpecial::InitCodeList() {
    QComboBox* list = Combo1[0];
    const QSignalBlocker block(list);
    list->clear();
    for (int i = 0; i < FL::kCodeCount; ++i)
        list->addItem(QString::number(i));
    // Grid rows count from 1 and list positions from 0: row 5 selects position 4, and OK adds the
    // 1 back. With no current row (0) the first position is taken.
    const int row = owner_.SpecialCodeRow();
    list->setCurrentIndex(row >= 1 ? row - 1 : 0);
}

// Also puts the separator list back to the stored AniSeparator, so a separator picked but not yet
// confirmed with OK is dropped when the kind changes.
void FrmSpecial::ResetKindFrames() {
    Frame2->hide();
    Frame4->hide();
    FormValues::SetIndex(Combo3, FL::SeparatorIndex(gEditFunctionData.FiveToneData.AniSeparator),
                         Handler::Silent);
}

// The parameter is the number of the combo box, not the chosen entry; only box 1, the kind, has an
// effect. Both frames are hidden first, so at most one shows afterwards.
void FrmSpecial::Combo1_Click(int index) {
    if (index != 1) return;
    ResetKindFrames();
    switch (Combo1[1]->currentIndex()) {
    case 0:
        Frame2->show();
        break;
    case 1:
        Frame4->setTitle(Combo1[1]->currentText());
        Frame4->show();
        break;
    // Kind 2 (PTTID) needs no input of its own, so both frames stay hidden.
    default:
        break;
    }
}

void FrmSpecial::CommandOK_Click() {
    // n is the 1-based code number. The clamp turns a list without a selection (-1) into position
    // 0, so n is then 1.
    const int n = std::clamp(Combo1[0]->currentIndex(), 0, FL::kCodeCount - 1) + 1;
    FL::TSpecialCall call;
    call.Target = gSpecialCallTarget;
    // The list position is cast straight to the enum, so the order in which the constructor adds
    // the kinds must match the values of SpecialKind.
    call.Kind = static_cast<FL::SpecialKind>(std::clamp(Combo1[1]->currentIndex(), 0, 2));
    call.SeparatorIndex = Combo3->currentIndex();
    // Each frame has its own callee box: ANI reads box 1, the other kinds read box 0. For PTTID
    // that box is hidden and its text is passed on as it stands.
    call.Callee = S(Text1[call.Kind == FL::SpecialKind::Ani ? 1 : 0]->text());
    call.Message = S(Text2->text());
    call.OwnId = S(owner_.SpecialOwnId());
    const FL::TSpecialResult r = FL::BuildSpecialCall(call, ModFunLang::GetOptionText(60084));
    TFiveToneData& e = gEditFunctionData.FiveToneData;
    e.AniSeparator = r.AniSeparator; // kept whatever comes next
    // Both error branches return before a code or box is written and before closing_ is set, so
    // the dialog stays open and its boxes go on checking their length.
    if (r.Error == FL::SpecialError::ShortCallee) {
        owner_.ShowSpecialOwnIdMessage();
        return;
    }
    if (r.Error == FL::SpecialError::TooLong) {
        Msg::Show(ModFunLang::ByLanguage(kMessageTooLong));
        return;
    }
    if (call.Target == FL::kTargetCode) {
        // The array counts from 0 and the grid from 1: with n = 5 the code goes into Code[4] and
        // is shown in row 5. Record and grid row are updated together so that they agree.
        TFiveToneCode& code = e.Code[static_cast<std::size_t>(n - 1)];
        code.DigitCount = r.DigitCount;
        code.Digits = r.Digits;
        code.Empty = r.Digits.empty() ? 1 : 0;
        owner_.ShowSpecialCode(n, Combo1[1]->currentText(), Q(r.DigitsCell));
    } else {
        QLineEdit* box = owner_.SpecialPttIdBox(call.Target == FL::kTargetPttIdBegin ? 0 : 1);
        FormValues::SetText(box, Q(r.PttText), Handler::Silent);
    }
    closing_ = true;
    accept();
}

void FrmSpecial::CommandCancel_Click() {
    closing_ = true;
    reject();
}

// QDialog's accept() and reject() both end here, so Escape and the window's close button set the
// flag too. It has to be set before the base call, which hides the dialog and so moves the focus
// out of a callee box.
void FrmSpecial::done(int result) {
    closing_ = true;
    QDialog::done(result);
}

// Checks the length only, as the filter has already limited the characters. An empty box counts as
// too short as well.
void FrmSpecial::Text1_LostFocus(int index) {
    if (index < 0 || index > 1) return;
    if (Text1[static_cast<std::size_t>(index)]->text().size() < static_cast<int>(FL::kCalleeChars))
        owner_.ShowSpecialOwnIdMessage();
}
