/*
 * Drives a modal dialog that writes a set of chosen settings into many memory channels at once.
 * One page picks the items to write and the other holds an editor for each item; gBatchFun.Flag is
 * the state they share, as a tick on the first page sets a flag and the flag shows or hides that
 * item's editors. The constructor builds the controls, connects their handlers and then loads
 * start values, so that loading already runs the rules that enable and disable boxes. On Apply the
 * widgets are read into a plain structure, FrmCHBatchApply::Apply works from it and the flags, and
 * the values it used go back into the boxes. Listeners are then told that the channels changed.
 */
#include "channels/FrmCHBatch.h"

#include "channels/logic/ChannelRules.h"
#include "channels/logic/FrmCHBatchLogic.h"
#include "core/ChannelListTexts.h"
#include "core/DataEvents.h"
#include "core/ModBatch.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModModel.h"
#include "core/edition/EditionProfile.h"
#include "core/records/RadioData.h"
#include "forms/BoxFocus.h"
#include "forms/BoxNames.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "forms/Module1.h"
#include "forms/Twips.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QFont>
#include <QFrame>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>

#include <algorithm>
#include <chrono>
#include <utility>
#include <vector>

using Module1::Lang;

namespace {

namespace L = FrmCHBatchLogic;
using FormValues::Handler;

constexpr double kLabelGap = 100; // twips between a label and its editor
constexpr double kLabelHeight = 225;

// The rule functions in FrmCHBatchLogic work on std::string, so box text passes through here on
// its way in and through QString::fromStdString on its way back; both sides are UTF-8.
std::string Utf8(const QString& s) {
    return s.toStdString();
}

// The new widget belongs to its Qt parent, which deletes it; the pointers kept in the form's
// members own nothing.
template <class W> W* Make(QWidget* parent, const QString& name) {
    auto* w = new W(parent);
    w->setObjectName(name);
    return w;
}

// Builds the object name of one element of a control array: "Option1" with 0 gives "Option1_0".
QString Indexed(const char* name, int i) {
    return QStringLiteral("%1_%2").arg(QString::fromLatin1(name)).arg(i);
}

// A control placed in twips (Platform::PlaceAtTwips); a caption that needs more
// height than the layout gives keeps its own height (the option buttons of the
// transmit group are drawn 165 twips high).
void Place(QWidget* w, double left, double top, double width, double height) {
    Platform::PlaceAtTwips(w, left, top, width, height);
    // Line edits and combo boxes keep the height of the layout even when their size hint is
    // larger. For the rest the hint depends on the font, which is why the constructor sets the
    // font before it creates any control.
    if (w->height() < w->sizeHint().height() && !qobject_cast<QLineEdit*>(w) && !qobject_cast<QComboBox*>(w))
        w->resize(w->width(), w->sizeHint().height());
}

// Signals are blocked while the list is rebuilt, because clearing and adding entries moves the
// current index and would run Combo1_Click on a half-filled list.
void FillCombo(QComboBox* combo, const std::vector<std::string>& items) {
    const QSignalBlocker block(combo);
    combo->clear();
    for (const auto& s : items)
        combo->addItem(QString::fromStdString(s));
    // Qt selects the first entry by itself when an empty combo box gets one, so the index has to
    // be put back to -1 after the loop.
    combo->setCurrentIndex(-1); // a freshly filled list has no choice yet
}

bool Ticked(const QCheckBox* box) {
    return box->isChecked();
}

} // namespace

// The order matters: the item count and the two edition switches decide which controls
// CreateControls makes, ConnectHandlers needs those controls, and Form_Load relies on the
// connected handlers to bring the enabled and visible states in line with the start values.
FrmCHBatch::FrmCHBatch(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmCHBatch"));
    setModal(true);
    setWindowFlags(windowFlags() & ~(Qt::WindowContextHelpButtonHint | Qt::WindowMinMaxButtonsHint));
    setFont(QFont(QStringLiteral("Arial"), 9));
    // Bounds every loop over the item boxes and their flags. The position table in CreateControls
    // has 21 rows and ChangShowByLanguage writes captions up to Check2[19] without a test, so the
    // count must be 20 or 21.
    itemCount_ = static_cast<int>(ModBatch::BatchFunLength());
    // When this is false, Label3[15] and Combo1[15] are not created and stay null.
    sqlLevel_ = Edition::CurrentProfile().ChannelSqlLevel;
    // When this is false, Label3[16] and Combo1[16] are not created and stay null.
    decodeEntry_ = Edition::CurrentProfile().ChannelDecodeEntry;
    Platform::SetClientSizeTwips(this, 9585, 9795);
    CreateControls();
    ConnectHandlers();
    Form_Load();
}

// Creates the controls at fixed positions in twips, measured from each control's parent, and
// installs the input filters. No captions are set here; ChangShowByLanguage does that and also
// gives the labels their final widths.
void FrmCHBatch::CreateControls() {
    // On the form.
    Label1 = Make<QLabel>(this, QStringLiteral("Label1"));
    Place(Label1, 1080, 120, 540, kLabelHeight);
    for (int i = 0; i < 2; ++i)
        Option1[static_cast<std::size_t>(i)] = Make<QRadioButton>(this, Indexed("Option1", i));
    Place(Option1[0], 1920, 120, 2415, 225);
    Place(Option1[1], 1920, 480, 1695, 225);
    Text1[0] = Make<QLineEdit>(this, Indexed("Text1", 0));
    Place(Text1[0], 3840, 480, 615, 285);
    Label2 = Make<QLabel>(this, QStringLiteral("Label2"));
    Place(Label2, 4800, 480, 540, kLabelHeight);
    Text1[1] = Make<QLineEdit>(this, Indexed("Text1", 1));
    Place(Text1[1], 6000, 480, 615, 285);
    Check4 = Make<QCheckBox>(this, QStringLiteral("Check4"));
    Place(Check4, 4560, 120, 4695, 225);
    CommandFun = Make<QPushButton>(this, QStringLiteral("CommandFun"));
    Place(CommandFun, 7080, 480, 2415, 375);

    Frame1 = Make<QGroupBox>(this, QStringLiteral("Frame1"));
    Platform::PlaceAtTwips(Frame1, 120, 840, 9375, 8295);
    Frame2 = Make<QGroupBox>(this, QStringLiteral("Frame2"));
    Platform::PlaceAtTwips(Frame2, 120, 840, 9375, 7335);
    // Both pages cover the same area of the form, so one of them has to be hidden at any time; the
    // editor page comes first.
    Frame2->hide();

    // The editor page, item by item.
    auto frame3 = [this](int i, double l, double t, double w, double h) {
        // The array index names the frame, not its place on the page: 0 to 5 hold the two-button
        // pairs, 7 and 8 hold the transmit and name options.
        Frame3[static_cast<std::size_t>(i)] = Make<QGroupBox>(Frame1, Indexed("Frame3", i));
        Platform::PlaceAtTwips(Frame3[static_cast<std::size_t>(i)], l, t, w, h);
        return Frame3[static_cast<std::size_t>(i)];
    };
    // The parent is a parameter because some captions stand inside a group frame or the hidden
    // holder, where positions count from that parent's corner.
    auto label3 = [this](int i, QWidget* parent, double l, double t, double w) {
        Label3[static_cast<std::size_t>(i)] = Make<QLabel>(parent, Indexed("Label3", i));
        Place(Label3[static_cast<std::size_t>(i)], l, t, w, kLabelHeight);
    };
    auto label4 = [this](int i, double top) {
        Label4[static_cast<std::size_t>(i)] = Make<QLabel>(Frame1, Indexed("Label4", i));
        // Left 0 and width 900 are provisional. ChangShowByLanguage sizes the label to its caption
        // and moves it next to its editor.
        Place(Label4[static_cast<std::size_t>(i)], 0, top, 900, kLabelHeight);
    };
    auto text2 = [this](int i, double top) {
        Text2[static_cast<std::size_t>(i)] = Make<QLineEdit>(Frame1, Indexed("Text2", i));
        Place(Text2[static_cast<std::size_t>(i)], 2040, top, 1575, 285);
    };
    auto combo1 = [this](int i, QWidget* parent, double l, double t, double w) {
        Combo1[static_cast<std::size_t>(i)] = Make<QComboBox>(parent, Indexed("Combo1", i));
        Place(Combo1[static_cast<std::size_t>(i)], l, t, w, 345);
    };
    // An increase/decrease (or plus/minus) pair in its frame.
    auto pair = [](std::array<QRadioButton*, 2>& buttons, const char* name, QGroupBox* frame) {
        for (int i = 0; i < 2; ++i) {
            buttons[static_cast<std::size_t>(i)] = Make<QRadioButton>(frame, Indexed(name, i));
            Place(buttons[static_cast<std::size_t>(i)], i == 0 ? 120 : 1560, 120, 1215, 255);
        }
    };

    // 0 receive frequency
    label3(0, Frame1, 120, 240, 900);
    label4(0, 480);
    text2(0, 480);
    label4(1, 840);
    text2(1, 840);
    pair(Option2, "Option2", frame3(0, 3840, 720, 2895, 495));
    // 1 transmit frequency
    QGroupBox* tx = frame3(7, 120, 1200, 1815, 1215);
    label3(1, tx, 0, 0, 900);
    for (int i = 0; i < 3; ++i) {
        Option3[static_cast<std::size_t>(i)] = Make<QRadioButton>(tx, Indexed("Option3", i));
        // The buttons stand at 240, 600 and 960 inside a frame whose top is 1200, so the second is
        // at 1800 and the third at 2160 on the page. These are the tops of Text2[2] and Text2[3],
        // the boxes they belong to; a change to one side has to be made on the other.
        Place(Option3[static_cast<std::size_t>(i)], 240, 240 + 360 * i, 1575, 165);
    }
    text2(2, 1800);
    text2(3, 2160);
    label4(2, 2520);
    text2(4, 2520);
    pair(Option4, "Option4", frame3(1, 3840, 1680, 2895, 495));
    pair(Option5, "Option5", frame3(2, 3840, 2400, 2895, 495));
    // 2 decode tone
    label3(2, Frame1, 120, 2880, 1590);
    label4(3, 3120);
    combo1(0, Frame1, 2040, 3120, 1575);
    Check3[0] = Make<QCheckBox>(Frame1, Indexed("Check3", 0));
    Place(Check3[0], 3960, 3120, 2055, 255);
    label4(4, 3480);
    text2(5, 3480);
    pair(Option9, "Option9", frame3(3, 3840, 3360, 2895, 495));
    // 3 encode tone
    label3(3, Frame1, 120, 3720, 1590);
    label4(5, 3960);
    combo1(1, Frame1, 2040, 3960, 1575);
    Check3[2] = Make<QCheckBox>(Frame1, Indexed("Check3", 2));
    Place(Check3[2], 3960, 3960, 1215, 255);
    Check3[1] = Make<QCheckBox>(Frame1, Indexed("Check3", 1));
    Place(Check3[1], 5400, 3960, 1215, 255);
    label4(6, 4320);
    text2(6, 4320);
    pair(Option10, "Option10", frame3(4, 3840, 4200, 2895, 495));
    // 4 channel name
    QGroupBox* name = frame3(8, 120, 4700, 1815, 855);
    label3(4, name, 0, 0, 900);
    for (int i = 0; i < 2; ++i) {
        Option6[static_cast<std::size_t>(i)] = Make<QRadioButton>(name, Indexed("Option6", i));
        Place(Option6[static_cast<std::size_t>(i)], 240, 240 + 360 * i, 1575, 225);
    }
    text2(7, 4920);
    text2(8, 5280);
    label4(7, 5640);
    text2(9, 5640);
    pair(Option7, "Option7", frame3(5, 3840, 5520, 2895, 495));
    // 14 to 18: the flag boxes
    const double checkPlace[5][2] = {{120, 6240}, {1800, 6240}, {120, 6480}, {3840, 6240}, {3840, 6480}};
    for (int i = 0; i < 5; ++i) {
        Check1[static_cast<std::size_t>(i)] = Make<QCheckBox>(Frame1, Indexed("Check1", i));
        Place(Check1[static_cast<std::size_t>(i)], checkPlace[i][0], checkPlace[i][1], 2055, 255);
    }
    // The right column of lists.
    Line1 = Make<QFrame>(Frame1, QStringLiteral("Line1"));
    Line1->setFrameShape(QFrame::VLine);
    Line1->setFrameShadow(QFrame::Sunken);
    Platform::PlaceAtTwips(Line1, 6825, 120, 30, 8280);
    label3(6, Frame1, 7080, 240, 540);
    combo1(2, Frame1, 7080, 480, 2175);
    label3(7, Frame1, 7080, 840, 900);
    combo1(3, Frame1, 7080, 1080, 2175);
    label3(8, Frame1, 7080, 1440, 900);
    combo1(4, Frame1, 7080, 1680, 2175);
    label3(9, Frame1, 7080, 2040, 900);
    combo1(5, Frame1, 7080, 2280, 2175);
    // The four signalling entry lists follow the type list at 2640, 3000, 3360 and 3720. Their
    // order 11 to 14 is also the order in which ChangShowByLanguage names them and Combo1_Click
    // enables them.
    for (int i = 11; i <= 14; ++i)
        combo1(i, Frame1, 7080, 2640 + 360 * (i - 11), 2175);
    // Code that walks Label3 or Combo1 has to allow for null entries, since these two exist only
    // with this edition switch.
    if (decodeEntry_) {
        label3(16, Frame1, 7080, 4080, 1260);
        combo1(16, Frame1, 7080, 4320, 2175);
    }
    label3(10, Frame1, 7080, 4680, 900);
    combo1(6, Frame1, 7080, 4920, 2175);
    label3(11, Frame1, 7080, 5280, 1260);
    combo1(7, Frame1, 7080, 5520, 2175);
    label3(12, Frame1, 7080, 5880, 1305);
    combo1(8, Frame1, 7080, 6120, 2175);
    label3(14, Frame1, 7080, 6480, 900);
    combo1(10, Frame1, 7080, 6720, 2175);
    if (sqlLevel_) {
        label3(15, Frame1, 7080, 7080, 405);
        combo1(15, Frame1, 7080, 7320, 2175);
    }
    Label5 = Make<QLabel>(Frame1, QStringLiteral("Label5"));
    Place(Label5, 7080, 7680, 1155, kLabelHeight);
    Text3 = Make<QLineEdit>(Frame1, QStringLiteral("Text3"));
    Place(Text3, 7080, 7920, 2175, 285);
    // The scrambler row stands outside the client area, out of sight: right of
    // it (edition A), or below it (edition B), and the window cannot be enlarged.
    // Its holder, which covers the form, is never shown: the row is shown and
    // hidden with its item like the others, but neither Tab nor a screen reader
    // reaches a list that nobody can see (it keeps its first entry).
    auto* outOfSight = Make<QWidget>(this, QStringLiteral("OutOfSight"));
    // With the holder laid over the whole client area from its corner, positions inside it equal
    // positions on the form.
    outOfSight->setGeometry(rect());
    outOfSight->hide();
    if (Edition::CurrentProfile().BatchScramblerRowBelow) {
        label3(13, outOfSight, 120, 10200, 900);
        combo1(9, outOfSight, 1080, 10200, 2175);
    } else {
        label3(13, outOfSight, 10200, 5520, 900);
        combo1(9, outOfSight, 10200, 5760, 2175);
    }
    Combo1[9]->setFocusPolicy(Qt::NoFocus);

    // The item-choice page.
    const double itemPlace[21][2] = {
        {120, 240},  {120, 600},   {120, 960},   {120, 1320},  {120, 1680},  {4920, 240},  {4920, 600},
        {4920, 960}, {4920, 1320}, {4920, 1680}, {4920, 2040}, {4920, 3480}, {4920, 2760}, {4920, 2400},
        {120, 2040}, {840, 6360},  {120, 2400},  {120, 2760},  {120, 3120},  {4920, 3120}, {4920, 3840},
    };
    // Item numbers index Check2, itemPlace and gBatchFun.Flag alike, so a new item needs a row in
    // the table as well as a case in ItemControls.
    for (int i = 0; i < itemCount_; ++i) {
        Check2[static_cast<std::size_t>(i)] = Make<QCheckBox>(Frame2, Indexed("Check2", i));
        Place(Check2[static_cast<std::size_t>(i)], itemPlace[i][0], itemPlace[i][1], 4095, 255);
    }
    // Hiding it explicitly also keeps it out of SetAllItems, which passes over hidden boxes. The
    // box still exists, so loops over the item numbers need no exception for it.
    Check2[BatchItem::Compander]->hide(); // the compander item is never offered
    CommandSelAll = Make<QPushButton>(Frame2, QStringLiteral("CommandSelAll"));
    Place(CommandSelAll, 2640, 5640, 1455, 375);
    CommandSelNone = Make<QPushButton>(Frame2, QStringLiteral("CommandSelNone"));
    Place(CommandSelNone, 4200, 5640, 1455, 375);

    CommandApply = Make<QPushButton>(this, QStringLiteral("CommandApply"));
    Place(CommandApply, 2640, 9240, 1095, 375);
    CommandClose = Make<QPushButton>(this, QStringLiteral("CommandClose"));
    Place(CommandClose, 5520, 9240, 1095, 375);
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter in a text box
    // would then click one of them. Here Enter is meant to move to the next field.
    for (QPushButton* b : findChildren<QPushButton*>())
        b->setAutoDefault(false);

    // Tab follows the eye: the range row by row (the clearing tick stands above
    // the last channel's box), and the item boxes down each column, the left
    // one first.
    ChainTabOrder({Option1[0], Option1[1], Check4, Text1[0], Text1[1], CommandFun});
    std::vector<QWidget*> items;
    // Boxes beyond itemCount_ were never created, so null entries are left out before the sort
    // reads positions.
    for (QCheckBox* box : Check2)
        if (box) items.push_back(box);
    // Sorting by x first and y second yields whole columns. Item 18 at (120, 3120) therefore comes
    // before item 5 at (4920, 240), although item 5 stands higher.
    std::stable_sort(items.begin(), items.end(), [](const QWidget* a, const QWidget* b) {
        return std::pair(a->x(), a->y()) < std::pair(b->x(), b->y());
    });
    items.insert(items.end(), {CommandSelAll, CommandSelNone, CommandApply, CommandClose});
    ChainTabOrder(items);

    // Hidden until their group is shown.
    for (QWidget* w : {static_cast<QWidget*>(Combo1[10]), static_cast<QWidget*>(Combo1[11]),
                       static_cast<QWidget*>(Combo1[12]), static_cast<QWidget*>(Combo1[13]),
                       static_cast<QWidget*>(Combo1[15]), static_cast<QWidget*>(Label3[14]),
                       static_cast<QWidget*>(Label3[15]), static_cast<QWidget*>(Check1[1]),
                       static_cast<QWidget*>(Label3[13]), static_cast<QWidget*>(Combo1[9])})
        if (w) w->hide();

    // What each box accepts, whatever way the text comes in.
    for (int i = 0; i < 2; ++i) {
        FormValues::InstallFilter(Text1[static_cast<std::size_t>(i)], L::Text1Accepts, {},
                                  L::kRangeMaxLength);
        // The dialog's own eventFilter adds the key rules and the handling of Enter for these two
        // boxes.
        Text1[static_cast<std::size_t>(i)]->installEventFilter(this);
    }
    for (int i = 0; i < L::kValueBoxCount; ++i) {
        QLineEdit* box = Text2[static_cast<std::size_t>(i)];
        // The box number is captured because both the accepted characters and the maximum length
        // differ from box to box.
        FormValues::InstallFilter(
            box, [i](char32_t c) { return L::Text2Accepts(i, c); }, {}, L::Text2MaxLength(i));
        box->installEventFilter(this);
        // Entering a value box selects its text; Enter stores it and moves on.
        connect(BoxFocus::Of(box), &BoxFocus::enterPressed, this, [this, i] {
            // The text is normalised here before the focus moves, so the result does not depend on
            // there being another field to move to.
            Text2_LostFocus(static_cast<int16_t>(i));
            focusNextChild();
        });
    }
    FormValues::InstallFilter(Text3, L::Text3Accepts, {}, L::kCustomMaxLength);
    Text3->installEventFilter(this);
    // Nothing is stored explicitly here: when the focus leaves the box, eventFilter calls
    // Text3_LostFocus.
    connect(BoxFocus::Of(Text3), &BoxFocus::enterPressed, this, [this] { focusNextChild(); });
}

// The ticks and option buttons are connected through toggled, not clicked, so changes made by
// code, such as the start values or a tick that another tick removes, run the same rules as the
// user's own.
void FrmCHBatch::ConnectHandlers() {
    for (int i = 0; i < itemCount_; ++i)
        connect(Check2[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { Check2_Click(i); });
    for (int i = 0; i < 5; ++i)
        connect(Check1[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { Check1_Click(i); });
    for (int i = 0; i < 3; ++i)
        connect(Check3[static_cast<std::size_t>(i)], &QCheckBox::toggled, this,
                [this, i] { Check3_Click(i); });
    // Lists that this edition does not have are null and are skipped; the captured index keeps the
    // array's numbering either way.
    for (int i = 0; i < 17; ++i)
        if (QComboBox* list = Combo1[static_cast<std::size_t>(i)])
            connect(list, &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });

    // Each group of option buttons is exclusive within itself; a change runs the
    // group's rule.
    auto group = [this](std::initializer_list<QRadioButton*> buttons, void (FrmCHBatch::*rule)()) {
        // The button group is exclusive by default and is owned by the dialog, so it lives as long
        // as its buttons.
        auto* g = new QButtonGroup(this);
        for (QRadioButton* b : buttons) {
            g->addButton(b);
            if (rule)
                connect(b, &QRadioButton::toggled, this, [this, rule, b](bool on) {
                    // A new choice toggles two buttons, one off and one on. Acting only on the one
                    // that goes on runs the rule once for each change.
                    if (on) (this->*rule)();
                });
        }
    };
    group({Option1[0], Option1[1]}, &FrmCHBatch::Option1_Click);
    // A pair without a rule affects no other control; its state is simply read by ReadControls on
    // Apply.
    group({Option2[0], Option2[1]}, nullptr);
    group({Option3[0], Option3[1], Option3[2]}, &FrmCHBatch::Option3_Click);
    group({Option4[0], Option4[1]}, nullptr);
    group({Option5[0], Option5[1]}, nullptr);
    group({Option6[0], Option6[1]}, &FrmCHBatch::Option6_Click);
    group({Option7[0], Option7[1]}, nullptr);
    group({Option9[0], Option9[1]}, nullptr);
    group({Option10[0], Option10[1]}, nullptr);

    for (int i = 0; i < 2; ++i) {
        QLineEdit* box = Text1[static_cast<std::size_t>(i)];
        // Writing the corrected text emits textChanged again and re-enters this handler. The
        // comparison ends that, provided RangeText returns its own results unchanged; a rule that
        // kept altering its output would recurse without end.
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            const QString fixed = QString::fromStdString(L::RangeText(Utf8(text)));
            if (fixed != text) box->setText(fixed);
        });
    }
    // Boxes 1 and 4 are limited while the user types, not just on leaving the box. As with the
    // range boxes, StepLimitText must leave its own result unchanged for the nested call to stop.
    for (int i : {1, 4}) {
        QLineEdit* box = Text2[static_cast<std::size_t>(i)];
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            const QString limited = QString::fromStdString(L::StepLimitText(Utf8(text)));
            if (limited != text) box->setText(limited);
        });
    }

    connect(CommandFun, &QPushButton::clicked, this, &FrmCHBatch::CommandFun_Click);
    connect(CommandSelAll, &QPushButton::clicked, this, &FrmCHBatch::CommandSelAll_Click);
    connect(CommandSelNone, &QPushButton::clicked, this, &FrmCHBatch::CommandSelNone_Click);
    connect(CommandApply, &QPushButton::clicked, this, &FrmCHBatch::CommandApply_Click);
    connect(CommandClose, &QPushButton::clicked, this, &FrmCHBatch::CommandClose_Click);
}

// The lists must be filled before SetShowData, which selects their first entries.
void FrmCHBatch::Form_Load() {
    IsShowBatchFun = false;
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
}

// Fills the lists without choosing anything. The position of an entry matters as much as its text,
// because ReadControls hands both to the run; entries must not be reordered for looks alone.
void FrmCHBatch::InitShowList() {
    const std::string none = ModFunLang::GetLangText(4070);
    const std::string custom = ModFunLang::GetLangText(4030);
    const auto tones = L::ToneList(none, custom);
    // Decode and encode get the same list. ReadControls takes the wording of the "none" and
    // "custom" entries from the decode list for both.
    FillCombo(Combo1[0], tones);
    FillCombo(Combo1[1], tones);
    FillCombo(Combo1[2], ChannelListTexts::StepTexts());
    FillCombo(Combo1[3], L::WNItems());
    FillCombo(Combo1[4], {ModFunLang::GetLangText(4072), ModFunLang::GetLangText(4074)});
    FillCombo(Combo1[5], L::OptSigItems(none, gModel));
    FillCombo(Combo1[6],
              {ModFunLang::GetLangText(4075), ModFunLang::GetLangText(4076), ModFunLang::GetLangText(4077),
               ModFunLang::GetLangText(4078), ModFunLang::GetLangText(4079)});
    const std::vector<std::string> pttId = {ModFunLang::GetLangText(4071), ModFunLang::GetLangText(4080),
                                            ModFunLang::GetLangText(4081), ModFunLang::GetLangText(4082)};
    // Both lists have the same entries. Entry 0 is the one Combo1_Click falls back to when the two
    // lists would otherwise both hold a choice.
    FillCombo(Combo1[7], pttId);
    FillCombo(Combo1[8], pttId);
    FillCombo(Combo1[9], {ModFunLang::GetLangText(4071), ModFunLang::GetLangText(4083)});
    FillCombo(Combo1[10],
              {ModFunLang::GetLangText(4071), ModFunLang::GetLangText(4084), ModFunLang::GetLangText(4085)});
    // The signalling lists are read from the radio data once, as the dialog opens. If one comes
    // out empty, SetShowData leaves its index at -1 and ReadControls passes -1 with an empty text.
    const TFunctionData& f = gRadioData.FunctionData;
    FillCombo(Combo1[11], ChannelRules::DtmfCodesInUse(f.DTMFData));
    FillCombo(Combo1[12], ChannelRules::TwoToneCallsInUse(f.TwoToneData));
    FillCombo(Combo1[13], ChannelRules::FiveToneCodesInUse(f.FiveToneData));
    FillCombo(Combo1[14], ChannelRules::MskGroupsInUse(gRadioData.MSKData));
    if (sqlLevel_) FillCombo(Combo1[15], L::SqlLevelItems());
    if (decodeEntry_) FillCombo(Combo1[16], ChannelRules::TwoToneDecodesInUse(f.TwoToneData));
}

// Sets the captions first and then does what depends on them: label widths, label positions and
// the names for assistive technology, which are composed from the caption texts just set. Moving a
// caption below those steps would leave them working with the old text.
void FrmCHBatch::ChangShowByLanguage() {
    setWindowTitle(Lang(4000));
    Label1->setText(Lang(4001));
    Option1[0]->setText(Lang(4002));
    Option1[1]->setText(Lang(4003));
    Label2->setText(Lang(4004));
    CommandFun->setText(IsShowBatchFun ? Lang(4006) : Lang(4005));
    Frame1->setVisible(!IsShowBatchFun);
    Frame2->setVisible(IsShowBatchFun);
    CommandApply->setText(Lang(4007));
    CommandClose->setText(Lang(4008));
    CommandSelAll->setText(Lang(4045));
    CommandSelNone->setText(Lang(4046));
    Check4->setText(Lang(4099));
    // There is no Label3[5], so text 4015 is not used for a label and the numbering goes on with
    // Label3[6] and text 4016.
    for (int i = 0; i <= 14; ++i)
        if (i != 5) Label3[static_cast<std::size_t>(i)]->setText(Lang(4010 + i));
    if (sqlLevel_) Label3[15]->setText(Lang(1119));
    if (decodeEntry_) Label3[16]->setText(Lang(4039));
    for (int j = 0; j < 5; ++j)
        Check1[static_cast<std::size_t>(j)]->setText(Lang(4025 + j));
    // The item boxes have no such gap, so their text number shifts by one after item 4: Check2[4]
    // takes 4014 and Check2[5] takes 4016, the caption of Label3[6]. Check2[18] ends at 4029, the
    // caption of Check1[4].
    for (int k = 0; k <= 18; ++k)
        Check2[static_cast<std::size_t>(k)]->setText(Lang(k <= 4 ? 4010 + k : 4011 + k));
    // This item exists only when the count reaches beyond its number; it shares its text with
    // Label3[15].
    if (itemCount_ > BatchItem::SqlLevel) Check2[BatchItem::SqlLevel]->setText(Lang(1119));
    for (auto* pairOf : {&Option2, &Option5, &Option7, &Option9, &Option10}) {
        (*pairOf)[0]->setText(Lang(4040));
        (*pairOf)[1]->setText(Lang(4041));
    }
    Option4[0]->setText(Lang(4042));
    Option4[1]->setText(Lang(4043));
    Check3[0]->setText(Lang(4044));
    Check3[1]->setText(Lang(4044));
    Check3[2]->setText(Lang(4052));
    Label4[0]->setText(Lang(4050));
    Label4[1]->setText(Lang(4051));
    Option3[0]->setText(Lang(4052));
    Option3[1]->setText(Lang(4053));
    Option3[2]->setText(Lang(4050));
    Label4[2]->setText(Lang(4054));
    Label4[3]->setText(Lang(4055));
    Label4[4]->setText(Lang(4056));
    Label4[5]->setText(Lang(4055));
    Label4[6]->setText(Lang(4056));
    Option6[0]->setText(Lang(4057));
    Option6[1]->setText(Lang(4058));
    Label4[7]->setText(Lang(4059));
    Label5->setText(Lang(4030));
    Check2[19]->setText(Lang(4030));

    // Labels size themselves to their captions; each Label4 then stands right-
    // aligned a fixed gap left of its editor, whatever the language.
    for (QLabel* label : findChildren<QLabel*>())
        label->resize(label->sizeHint().width(), label->height());
    // Each label must have the same parent as its editor, because the editor's x and y are used
    // unchanged to place the label. All of these stand directly in Frame1.
    const std::pair<int, QWidget*> partners[] = {{0, Text2[0]}, {1, Text2[1]},  {2, Text2[4]}, {3, Combo1[0]},
                                                 {4, Text2[5]}, {5, Combo1[1]}, {6, Text2[6]}, {7, Text2[9]}};
    for (const auto& [i, editor] : partners) {
        QLabel* label = Label4[static_cast<std::size_t>(i)];
        // Uses the width set in the loop above, so it must come after it. For Text2[0], whose left
        // edge is at 2040 twips, the label ends at about 1940 whatever its length.
        label->move(editor->x() - label->width() - Platform::TwipsToPixels(kLabelGap), editor->y());
        label->setBuddy(editor);
    }

    // What assistive technology reads for each field: its caption label, or the
    // option button that stands beside it; the signalling entry lists, which
    // stand under the signalling type's list, after that caption and their kind.
    const std::pair<int, int> listCaptions[] = {{6, 2},  {7, 3},  {8, 4},   {9, 5},   {10, 6}, {11, 7},
                                                {12, 8}, {13, 9}, {14, 10}, {15, 15}, {16, 16}};
    for (const auto& [label, list] : listCaptions)
        if (Label3[static_cast<std::size_t>(label)] && Combo1[static_cast<std::size_t>(list)])
            Label3[static_cast<std::size_t>(label)]->setBuddy(Combo1[static_cast<std::size_t>(list)]);
    // The k-th kind names list 11 + k, so kOptSigKinds must keep the order of lists 11 to 14 and
    // may not have more entries than there are such lists.
    for (std::size_t k = 0; k < ChannelRules::kOptSigKinds.size(); ++k)
        BoxNames::Name(Combo1[11 + k], {Label3[9]->text(), QString::fromUtf8(ChannelRules::kOptSigKinds[k])});
    Label2->setBuddy(Text1[1]);
    Label5->setBuddy(Text3);
    // This box has no label of its own; the option button beside it serves as its name. The same
    // holds for the four value boxes that follow.
    BoxNames::Name(Text1[0], {Option1[1]->text()});
    BoxNames::Name(Text2[2], {Option3[1]->text()});
    BoxNames::Name(Text2[3], {Option3[2]->text()});
    BoxNames::Name(Text2[7], {Option6[0]->text()});
    BoxNames::Name(Text2[8], {Option6[1]->text()});
    // An option button is read after the caption of its group: the pairs of
    // increase and decrease would otherwise all sound alike.
    const std::pair<QLabel*, std::vector<QRadioButton*>> groups[] = {
        {Label1, {Option1[0], Option1[1]}},
        {Label3[0], {Option2[0], Option2[1]}},
        {Label3[1], {Option3[0], Option3[1], Option3[2], Option5[0], Option5[1]}},
        {Label3[2], {Option9[0], Option9[1]}},
        {Label3[3], {Option10[0], Option10[1]}},
        {Label3[4], {Option6[0], Option6[1], Option7[0], Option7[1]}}};
    for (const auto& [caption, buttons] : groups)
        for (QRadioButton* b : buttons)
            BoxNames::Name(b, {caption->text(), b->text()});
    // These two belong to the offset choice, so they are read after the caption of that option
    // button and not after the group's label.
    for (QRadioButton* b : Option4)
        BoxNames::Name(b, {Option3[1]->text(), b->text()});
    // So are the ticks of the tone groups (random decode and encode tones alike).
    BoxNames::Name(Check3[0], {Label3[2]->text(), Check3[0]->text()});
    for (QCheckBox* tick : {Check3[1], Check3[2]})
        BoxNames::Name(tick, {Label3[3]->text(), tick->text()});
}

void FrmCHBatch::SetShowData() {
    // 1. The item boxes; each change runs its handler. The choice is written once.
    gatherWrites_ = true;
    // Each box that changes runs Check2_Click, which writes the flag back as 0 or 1 and asks for a
    // save. With gatherWrites_ set, those requests are only noted.
    for (int i = 0; i < itemCount_; ++i)
        FormValues::SetChecked(Check2[static_cast<std::size_t>(i)],
                               ModBatch::IsBatchFunOn(gBatchFun.Flag[static_cast<std::size_t>(i)]) != 0,
                               Handler::Run);
    gatherWrites_ = false;
    // If no box changed, no handler ran, nothing is pending and nothing is stored.
    if (writePending_) SaveItemChoice();
    // 2.
    ShowBatchFun();
    // 3. Start values.
    const auto start = L::StartText2();
    // Goes through the text handlers, so boxes 1 and 4 have their start values checked by the step
    // limit like typed input.
    for (int i = 0; i < L::kValueBoxCount; ++i)
        FormValues::SetText(Text2[static_cast<std::size_t>(i)],
                            QString::fromStdString(start[static_cast<std::size_t>(i)]), Handler::Run);
    // The custom tone starts empty, written like the others: a box never
    // written tells assistive technology of its caret only as it is first
    // entered, before its focus, and a screen reader takes that for the focus
    // change and leaves the box's caption unsaid.
    FormValues::SetText(Text3, QString(), Handler::Run);
    Text1[0]->setText(QStringLiteral("0"));
    Text1[1]->setText(QStringLiteral("199"));
    // 4.
    FormValues::SetChecked(Check3[2], true, Handler::Run);
    // 5. The first button of every group.
    for (QRadioButton* b : {Option1[0], Option2[0], Option3[0], Option4[0], Option5[0], Option6[0],
                            Option7[0], Option9[0], Option10[0]})
        b->setChecked(true);
    // 6. The first entry of every list that has one, then squelch level 3.
    for (int i = 0; i < 17; ++i)
        if (Combo1[static_cast<std::size_t>(i)] && Combo1[static_cast<std::size_t>(i)]->count() > 0)
            SetCombo(i, 0);
    // Must follow the loop, which has just set this list to its first entry.
    if (sqlLevel_) SetCombo(15, L::kStartSqlLevel);
}

// Selects an entry with the handler running, so that the rules in Combo1_Click also follow a
// choice made by code.
void FrmCHBatch::SetCombo(int index, int entry) {
    FormValues::SetIndex(Combo1[static_cast<std::size_t>(index)], entry, Handler::Run);
}

// Maps an item number to the widgets that edit it. Entries can be null where the edition lacks a
// control, so callers must test each one. The surrounding Frame3 boxes are not in the lists.
std::vector<QWidget*> FrmCHBatch::ItemControls(int item) const {
    switch (item) {
    case BatchItem::RxFre:
        return {Label3[0], Label4[0], Text2[0], Label4[1], Text2[1], Option2[0], Option2[1]};
    case BatchItem::TxFre:
        return {Label3[1], Option3[0], Option3[1], Option3[2], Label4[2],  Text2[2],
                Text2[3],  Text2[4],   Option4[0], Option4[1], Option5[0], Option5[1]};
    case BatchItem::Decode:
        return {Label3[2], Label4[3], Label4[4], Combo1[0], Text2[5], Check3[0], Option9[0], Option9[1]};
    case BatchItem::Encode:
        return {Label3[3], Label4[5], Label4[6],   Combo1[1],  Text2[6],
                Check3[1], Check3[2], Option10[0], Option10[1]};
    case BatchItem::Name:
        return {Label3[4], Option6[0], Option6[1], Label4[7], Text2[7],
                Text2[8],  Text2[9],   Option7[0], Option7[1]};
    case BatchItem::Step:
        return {Label3[6], Combo1[2]};
    case BatchItem::WN:
        return {Label3[7], Combo1[3]};
    case BatchItem::Power:
        return {Label3[8], Combo1[4]};
    case BatchItem::OptSig:
        // Names every entry list that can belong to signalling; ShowItem then narrows them down by
        // model.
        return {Label3[9], Combo1[5], Combo1[11], Combo1[12], Combo1[13], Combo1[14], Label3[16], Combo1[16]};
    case BatchItem::SqlMode:
        return {Label3[10], Combo1[6]};
    case BatchItem::DtmfPttId:
        return {Label3[11], Combo1[7]};
    case BatchItem::FiveTonePttId:
        return {Label3[12], Combo1[8]};
    case BatchItem::Scramble:
        return {Label3[13], Combo1[9]};
    case BatchItem::BusyLock:
        return {Label3[14], Combo1[10]};
    case BatchItem::TxInhibit:
        return {Check1[0]};
    case BatchItem::Compander:
        return {Check1[1]};
    case BatchItem::ScanSkip:
        return {Check1[2]};
    case BatchItem::Reverse:
        return {Check1[3]};
    case BatchItem::Talkaround:
        return {Check1[4]};
    case BatchItem::CustomCtcss:
        return {Label5, Text3};
    case BatchItem::SqlLevel:
        return {Label3[15], Combo1[15]};
    // An unknown number gives an empty list, so showing such an item changes nothing.
    default:
        return {};
    }
}

void FrmCHBatch::ShowItem(int item) {
    // The visible state comes from the flag, not from the tick box, so the flag must be up to date
    // before this is called.
    const bool on = ModBatch::IsBatchFunOn(gBatchFun.Flag[static_cast<std::size_t>(item)]) != 0;
    for (QWidget* w : ItemControls(item))
        if (w) w->setVisible(on);
    // The 2-Tone and MSK entry lists belong to the group only for the models that have them.
    if (item == BatchItem::OptSig) {
        // Overrides what the loop above just set, so it has to come second. For a model without
        // 2-Tone the list stays hidden even while the signalling item is on.
        Combo1[12]->setVisible(on && ChannelRules::OffersTwoTone(gModel));
        Combo1[14]->setVisible(on && ChannelRules::OffersMsk(gModel));
    }
}

// Needed at load in addition to Check2_Click: a box whose flag is off is already unticked, so no
// change is signalled and its editors would otherwise stay visible.
void FrmCHBatch::ShowBatchFun() {
    for (int i = 0; i < itemCount_; ++i)
        ShowItem(i);
}

void FrmCHBatch::Check2_Click(int index) {
    // The flag is written first because ShowItem reads it and the save stores it.
    gBatchFun.Flag[static_cast<std::size_t>(index)] = Ticked(Check2[static_cast<std::size_t>(index)]) ? 1 : 0;
    ShowItem(index);
    SaveItemChoice();
}

// Stores the choice at once, or only notes the wish while gatherWrites_ is set. Whoever sets
// gatherWrites_ must clear it and then call this again if a write is pending, as SetAllItems does;
// otherwise the change is not stored.
void FrmCHBatch::SaveItemChoice() {
    if (gatherWrites_) {
        writePending_ = true;
        return;
    }
    writePending_ = false;
    ModBatch::StoreBatchFun();
}

// Ticking twenty boxes would store the choice twenty times; gathering the requests makes it one
// write at the end, and none if no box changed.
void FrmCHBatch::SetAllItems(bool ticked) {
    gatherWrites_ = true;
    for (QCheckBox* box : Check2)
        if (box && !box->isHidden()) FormValues::SetChecked(box, ticked, Handler::Run);
    gatherWrites_ = false;
    if (writePending_) SaveItemChoice();
}

void FrmCHBatch::CommandSelAll_Click() {
    SetAllItems(true);
}

void FrmCHBatch::CommandSelNone_Click() {
    SetAllItems(false);
}

// Only swaps the pages. The item choice needs no confirmation here, since each tick has already
// set its flag and updated the editors on the hidden page.
void FrmCHBatch::CommandFun_Click() {
    IsShowBatchFun = !IsShowBatchFun;
    CommandFun->setText(IsShowBatchFun ? Lang(4006) : Lang(4005));
    Frame1->setVisible(!IsShowBatchFun);
    Frame2->setVisible(IsShowBatchFun);
}

void FrmCHBatch::Check1_Click(int index) {
    // Clearing a tick needs no action, and this return also ends the nested call that comes from
    // clearing the other box below. With 3 ticked, ticking 4 clears 3, whose handler arrives here
    // and stops.
    if (!Ticked(Check1[static_cast<std::size_t>(index)])) return;
    // Reverse and talkaround exclude each other: the last one ticked wins.
    if (index == 3 && Ticked(Check1[4])) FormValues::SetChecked(Check1[4], false, Handler::Run);
    if (index == 4 && Ticked(Check1[3])) FormValues::SetChecked(Check1[3], false, Handler::Run);
}

// Enables or disables the tone editors according to the three ticks. Disabled boxes keep their
// contents, so they come back unchanged when the tick is cleared.
void FrmCHBatch::Check3_Click(int index) {
    auto enable = [](std::initializer_list<QWidget*> ws, bool on) {
        for (QWidget* w : ws)
            w->setEnabled(on);
    };
    // These lists hold only pointers, and the arrays behind them last until the end of this
    // function; they must not be kept for later.
    const std::initializer_list<QWidget*> decode = {Combo1[0], Text2[5], Option9[0], Option9[1]};
    const std::initializer_list<QWidget*> encode = {Combo1[1], Text2[6], Option10[0], Option10[1]};
    switch (index) {
    case 0:
        enable(decode, !Ticked(Check3[0]));
        break;
    case 1:
        enable(encode, !Ticked(Check3[1]));
        break;
    case 2:
        // Check3[2] outranks Check3[1]: while it is ticked, the other tick and all the encode
        // editors are disabled.
        if (Ticked(Check3[2])) {
            Check3[1]->setEnabled(false);
            enable(encode, false);
        } else {
            Check3[1]->setEnabled(true);
            // Check3[1] keeps its tick while disabled, so it is consulted again here. If it was
            // ticked before, the encode editors stay disabled after Check3[2] is cleared.
            enable(encode, !Ticked(Check3[1]));
        }
        break;
    default:
        break;
    }
}

// Keeps lists that depend on each other consistent. Apart from the signalling type (5) and the two
// lists 7 and 8, a change of list has no side effect.
void FrmCHBatch::Combo1_Click(int index) {
    switch (index) {
    case 5: {
        // All four are disabled first, so any type other than the four named below, or no choice
        // at all, leaves none of them enabled.
        for (int i = 11; i <= 14; ++i)
            Combo1[static_cast<std::size_t>(i)]->setEnabled(false);
        const QString type = Combo1[5]->currentText();
        // The type is matched by its displayed text, so these four entries must appear in
        // OptSigItems with exactly this spelling in every language.
        const std::pair<const char*, int> lists[] = {{"DTMF", 11}, {"2Tone", 12}, {"5Tone", 13}, {"MSK", 14}};
        for (const auto& [name, list] : lists)
            if (Combo1[5]->currentIndex() >= 0 && type == QLatin1String(name))
                Combo1[static_cast<std::size_t>(list)]->setEnabled(true);
        break;
    }
    case 7:
    case 8: {
        QComboBox* other = Combo1[index == 7 ? 8 : 7];
        // At most one of the two lists may stand above entry 0, and the latest choice wins. With
        // list 7 at 2, choosing 1 in list 8 sets list 7 to 0; the nested call for list 7 finds
        // index 0 and stops.
        if (Combo1[static_cast<std::size_t>(index)]->currentIndex() > 0 && other->currentIndex() > 0)
            SetCombo(index == 7 ? 8 : 7, 0);
        break;
    }
    default:
        break;
    }
}

// The range boxes can be edited only while the range option is chosen; for all channels they keep
// their text but are disabled.
void FrmCHBatch::Option1_Click() {
    const bool range = Option1[1]->isChecked();
    Text1[0]->setEnabled(range);
    Text1[1]->setEnabled(range);
}

// Each of the two later options has its own editors, and the first option needs none, so both sets
// are then disabled. The three cases match TxMode 0, 1 and 2 in ReadControls.
void FrmCHBatch::Option3_Click() {
    const bool offset = Option3[1]->isChecked();
    const bool own = Option3[2]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Text2[2]), static_cast<QWidget*>(Option4[0]),
                       static_cast<QWidget*>(Option4[1])})
        w->setEnabled(offset);
    for (QWidget* w : {static_cast<QWidget*>(Text2[3]), static_cast<QWidget*>(Text2[4]),
                       static_cast<QWidget*>(Option5[0]), static_cast<QWidget*>(Option5[1])})
        w->setEnabled(own);
}

// The numbering boxes and the direction pair follow the second option. Text2[7], the box of the
// first option, is not touched and stays usable.
void FrmCHBatch::Option6_Click() {
    const bool numbered = Option6[1]->isChecked();
    for (QWidget* w : {static_cast<QWidget*>(Text2[8]), static_cast<QWidget*>(Text2[9]),
                       static_cast<QWidget*>(Option7[0]), static_cast<QWidget*>(Option7[1])})
        w->setEnabled(numbered);
}

// Runs both when a value box loses the focus and when Enter is pressed in it. An index outside the
// value boxes is ignored.
void FrmCHBatch::Text2_LostFocus(int16_t index) {
    if (index < 0 || index >= L::kValueBoxCount) return;
    QLineEdit* box = Text2[static_cast<std::size_t>(index)];
    // The text of box 8 goes along with whichever box is being normalised, so the result for one
    // box can depend on what box 8 holds at that moment.
    const std::string fixed = L::NormaliseText2(index, Utf8(box->text()), Utf8(Text2[8]->text()));
    FormValues::SetTextIfChanged(box, QString::fromStdString(fixed), Handler::Run);
}

void FrmCHBatch::Text3_LostFocus() {
    FormValues::SetTextIfChanged(Text3, QString::fromStdString(L::NormaliseText3(Utf8(Text3->text()))),
                                 Handler::Run);
}

// Handles leaving a box and the keys typed in it, for the range boxes, the value boxes and Text3.
// Returning true swallows the event; returning false lets the box process it as usual.
bool FrmCHBatch::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    // Stays -1 for a box that is not a value box, that is, for Text3 and the two range boxes.
    int text2 = -1;
    for (int i = 0; i < L::kValueBoxCount; ++i)
        if (Text2[static_cast<std::size_t>(i)] == box) text2 = i;

    switch (event->type()) {
    case QEvent::FocusOut:
        // A popup such as the context menu takes the focus only for a while. Normalising then
        // would change the text while the user is still working in the box.
        if (static_cast<QFocusEvent*>(event)->reason() == Qt::PopupFocusReason) return false;
        if (text2 >= 0) Text2_LostFocus(static_cast<int16_t>(text2));
        if (box == Text3) Text3_LostFocus();
        return false;
    case QEvent::KeyPress: {
        auto* key = static_cast<QKeyEvent*>(event);
        // These shortcuts are swallowed before the character rules are asked, so they do nothing
        // in any of the filtered boxes.
        if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
            key->matches(QKeySequence::Cut))
            return true;
        char32_t code = 0;
        // Return and the Enter key of the number pad both become code 13, so the key rules need to
        // know only one code for them.
        if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = 13;
        else if (!key->text().isEmpty())
            code = key->text().toUcs4().value(0);
        else
            return false; // cursor keys and the like
        const bool ctrl = key->modifiers().testFlag(Qt::ControlModifier);
        L::KeyAction action;
        if (text2 >= 0)
            action = L::Text2Key(text2, code, ctrl);
        else if (box == Text3)
            action = L::BoxKey(code, ctrl, L::Text3Accepts);
        else
            action = L::BoxKey(code, ctrl, L::Text1Accepts);
        // The range boxes have no enterPressed connection, so Enter moves the focus from here and
        // is swallowed. For the other boxes it must pass through, or their connected handler would
        // not see it.
        if (action == L::KeyAction::Enter) {
            if (text2 >= 0 || box == Text3) return false; // the box's BoxFocus acts on Enter
            focusNextChild();
            return true;
        }
        return action == L::KeyAction::Drop;
    }
    default:
        return QDialog::eventFilter(watched, event);
    }
}

// Copies the state of the widgets into plain values, so that the run needs no access to the
// dialog. Hidden and disabled editors are read too; the flags passed to Apply separately tell
// which items were chosen.
FrmCHBatchApply::BatchControls FrmCHBatch::ReadControls() const {
    FrmCHBatchApply::BatchControls c;
    // Testing the second button and negating it makes the first option the default, even if
    // neither button were checked. The direction pairs below are read in the same way.
    c.AllChannels = !Option1[1]->isChecked();
    c.Text1 = {Utf8(Text1[0]->text()), Utf8(Text1[1]->text())};
    c.DeleteOutside = Ticked(Check4);
    for (int i = 0; i < L::kValueBoxCount; ++i)
        c.Text2[static_cast<std::size_t>(i)] = Utf8(Text2[static_cast<std::size_t>(i)]->text());
    c.Text3 = Utf8(Text3->text());
    c.RxUp = !Option2[1]->isChecked();
    // Gives 2 for the third button, 1 for the second and 0 otherwise.
    c.TxMode = Option3[2]->isChecked() ? 2 : (Option3[1]->isChecked() ? 1 : 0);
    c.OffsetPlus = !Option4[1]->isChecked();
    c.TxUp = !Option5[1]->isChecked();
    c.NumberedName = Option6[1]->isChecked();
    c.NameUp = !Option7[1]->isChecked();
    c.DecodeUp = !Option9[1]->isChecked();
    c.EncodeUp = !Option10[1]->isChecked();
    for (int i = 0; i < 3; ++i)
        c.Check3[static_cast<std::size_t>(i)] = Ticked(Check3[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 5; ++i)
        c.Check1[static_cast<std::size_t>(i)] = Ticked(Check1[static_cast<std::size_t>(i)]);
    for (int i = 0; i < 17; ++i) {
        const QComboBox* combo = Combo1[static_cast<std::size_t>(i)];
        // A list that does not exist in this edition looks the same as one without a choice: index
        // -1 and an empty text.
        c.Combo1Index[static_cast<std::size_t>(i)] = combo ? combo->currentIndex() : -1;
        c.Combo1Text[static_cast<std::size_t>(i)] =
            combo && combo->currentIndex() >= 0 ? Utf8(combo->currentText()) : "";
    }
    // The wording of these two entries depends on the language, so it is handed over with the
    // values instead of being assumed by the run.
    c.ToneNoneText = Utf8(Combo1[0]->itemText(0));
    c.ToneCustomText = Utf8(Combo1[0]->itemText(L::kToneCustom));
    c.NameWidth = L::kNameWidth;
    return c;
}

// Runs the batch on the current choice and leaves the dialog open, so that another range or other
// values can follow.
void FrmCHBatch::CommandApply_Click() {
    FrmCHBatchApply::BatchControls c = ReadControls();
    // Taken from the clock so that runs differ in their random values. The cast keeps the low 32
    // bits, which are the ones that change fastest.
    const auto seed = static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count());
    // The structure is passed by name and read again below, so it must stay a modifiable copy of
    // the controls: the run may adjust Text2 and Text3 in it.
    FrmCHBatchApply::Apply(c, gBatchFun, seed);
    // The boxes show the values the run used.
    for (int i = 0; i < L::kValueBoxCount; ++i)
        FormValues::SetText(Text2[static_cast<std::size_t>(i)],
                            QString::fromStdString(c.Text2[static_cast<std::size_t>(i)]), Handler::Run);
    FormValues::SetText(Text3, QString::fromStdString(c.Text3), Handler::Run);
    // Comes after the run, so that listeners which read the channels find the new values.
    DataEvents::Notify(DataEvents::TDataChange::Channels);
}

// Nothing is saved or undone on closing: the item choice was stored as it changed, and each Apply
// took effect at once.
void FrmCHBatch::CommandClose_Click() {
    close();
}
