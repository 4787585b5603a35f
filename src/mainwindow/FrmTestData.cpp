/*
 * Edits a block of 16 bytes as hexadecimal text, one box for each byte. The bytes go from
 * gTestData into TestBytes and from there into the boxes; ReadBoxes brings them back, and both
 * Save and OK pass through it first. Load replaces TestBytes from a file and redraws the boxes.
 * Typing is checked twice: eventFilter handles single keys as they arrive, and ReadBoxes checks
 * each whole box before its value is used.
 */
#include "mainwindow/FrmTestData.h"

#include "core/MessageService.h"
#include "core/ModFunLang.h"
#include "core/ModMain.h"
#include "core/ModPubFun.h"
#include "forms/BoxFocus.h"
#include "forms/ComboHelpers.h"
#include "forms/Twips.h"
#include "platform/FileDialogs.h"

#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

struct Caption {
    const char* english;
    const char* chinese;
};

// The position in this table is the byte's position in the test block: entry i captions box i,
// which shows TestBytes[i]. Reordering the rows would put captions on the wrong bytes.
constexpr Caption kRows[16] = {
    {"Freq", "Freq"},
    {"Power", "功率"},
    {"Frequency Adjust", "频率调整"},
    {"UHF Higher Power", "UHF高功率"},
    {"UHF Low Power", "UHF低功率"},
    {"Microphone", "麦克风"},
    {"Offset frequency of 25K", "25K频偏"},
    {"Offset frequency of 12.5K", "12.5K频偏"},
    {"DCS", "DCS"},
    {"CTCSS", "25K CTCSS"},
    {"DTMF", "DTMF"},
    {"UHF SQL", "UHF 静噪"},
    {"VHF Higher Power", "VHF高功率"},
    {"VHF Low Power", "VHF低功率"},
    {"VHF SQL", "VHF 静噪"},
    {"MODE", "MODE"},
};

// Only 2 selects Chinese; every other value of gLanguage gives the English text.
QString ByLanguage(const Caption& c) {
    return QString::fromUtf8(gLanguage == 2 ? c.chinese : c.english);
}

// Used for both loading and saving, so the two file dialogs offer the same file type.
QString Filter() {
    return ByLanguage({"Test Data File", "测试数据文件"}) + QStringLiteral(" (*.ted)");
}

void ShowText(const std::string& text) {
    Msg::Show(text, Msg::Buttons::Ok, Msg::Icon::Exclamation);
}

void ShowFileError(const std::string& path) {
    ShowText(ModMain::MsgText(ModMain::gStrFileError) + "\n" + path);
}

} // namespace

FrmTestData::FrmTestData(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmTestData"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // Two columns of eight rows; each label right-aligned 50 twips left of its box.
    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Platform::TwipsToPixels(50));
    // One validator, owned by the dialog, serves all the boxes. It accepts upper-case digits only,
    // which is why eventFilter turns a to f into capitals. It also lets a box be empty while the
    // user is typing; ReadBoxes judges the finished text.
    const auto* validator =
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9A-F]{0,2}")), this);
    for (int i = 0; i < 16; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Text1[i]->setMaxLength(ModTestData::kBoxMaxLength);
        Text1[i]->setValidator(validator);
        Text1[i]->setContextMenuPolicy(Qt::NoContextMenu);
        Text1[i]->setMaximumWidth(Platform::TwipsToPixels(600));
        // Sends the box's key presses through eventFilter before the box sees them.
        Text1[i]->installEventFilter(this);
        // Entering a box selects its text; Enter moves on.
        connect(BoxFocus::Of(Text1[i]), &BoxFocus::enterPressed, this, [this] { focusNextChild(); });
        Label1[i]->setBuddy(Text1[i]); // the caption is the box's name
        // The first eight boxes fill the left half and the rest the right half. Box 11 goes to row
        // 3, with its label in column 2 and the box itself in column 3.
        const int row = i % 8;
        const int col = (i / 8) * 2;
        grid->addWidget(Label1[i], row, col);
        grid->addWidget(Text1[i], row, col + 1);
    }
    // Column 2 holds the labels of the right half; its minimum width keeps the two halves apart.
    grid->setColumnMinimumWidth(2, Platform::TwipsToPixels(2400));

    auto* buttons = new QHBoxLayout;
    for (int i = 0; i < 2; ++i) {
        Command1[i] = new QPushButton(this);
        Command1[i]->setObjectName(QStringLiteral("Command1_%1").arg(i));
        buttons->addWidget(Command1[i]);
        // The index is captured by value, so each button keeps its own number after the loop has
        // ended.
        connect(Command1[i], &QPushButton::clicked, this, [this, i] { Command1_Click(i); });
    }
    buttons->addStretch();
    CommandOK = new QPushButton(this);
    CommandOK->setObjectName(QStringLiteral("CommandOK"));
    CommandCancel = new QPushButton(this);
    CommandCancel->setObjectName(QStringLiteral("CommandCancel"));
    buttons->addWidget(CommandOK);
    buttons->addWidget(CommandCancel);
    // Enter in a box moves on; it must not reach a default button.
    CommandOK->setAutoDefault(false);
    // Push buttons in a dialog are auto-default unless told otherwise, so each of the four has to
    // be switched off.
    CommandCancel->setAutoDefault(false);
    for (auto* b : Command1)
        b->setAutoDefault(false);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);

    connect(CommandOK, &QPushButton::clicked, this, &FrmTestData::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmTestData::CommandCancel_Click);

    setWindowTitle(ByLanguage({"Test Data", "测试数据"}));
    for (int i = 0; i < 16; ++i)
        Label1[i]->setText(ByLanguage(kRows[i]));
    Command1[0]->setText(ByLanguage({"&Load", "加载(&L)"}));
    Command1[1]->setText(ByLanguage({"&Save", "保存(&S)"}));
    ModPubFun::ShowOkCancelByLanguage(this);

    // Edits, loads and saves work on this copy, so gTestData stays as it was until OK.
    TestBytes = gTestData;
    ShowBytes();
}

void FrmTestData::ShowBytes() {
    for (int i = 0; i < 16; ++i)
        Text1[i]->setText(QString::fromStdString(ModPubFun::ToHex2(TestBytes[static_cast<std::size_t>(i)])));
}

bool FrmTestData::ReadBoxes() {
    // The values are gathered in a local block and copied to TestBytes only when all 16 are good.
    // If box 5 fails, the values already read from boxes 0 to 4 are dropped with it.
    TTestBlock bytes{};
    for (int i = 0; i < 16; ++i) {
        const auto value = ModTestData::ParseBox(Text1[i]->text().toStdString());
        if (!value) {
            ShowText(ModFunLang::GetLangText(8003));
            // The faulty box is focused with its text selected, so the next key typed replaces it.
            // Checking stops here, so the user sees one message at a time.
            Text1[i]->setFocus();
            Text1[i]->selectAll();
            return false;
        }
        bytes[static_cast<std::size_t>(i)] = *value;
    }
    TestBytes = bytes;
    return true;
}

void FrmTestData::Command1_Click(int index) {
    if (index == 0) {
        const auto path = Platform::ChooseFile(this, {false, Filter(), QString(), QString()});
        if (!path) return; // cancelled: nothing is loaded
        const std::string file = path->toStdString();
        // The boxes are redrawn only after a successful load; on a failure they keep what the user
        // had typed. What was typed is not read before loading, so a good file replaces it.
        switch (ModTestData::LoadTestDataFile(file, TestBytes)) {
        case ModTestData::LoadResult::Loaded:
            ShowBytes();
            break;
        case ModTestData::LoadResult::WrongSize:
            ShowText(ModFunLang::GetLangText(8002));
            break;
        case ModTestData::LoadResult::Missing:
        case ModTestData::LoadResult::Unreadable:
            ShowFileError(file);
            break;
        }
        return;
    }
    // The boxes are read before a file is chosen, so a bad value is reported without a file
    // dialog. What is saved is what the boxes show, even if OK has never been pressed.
    if (!ReadBoxes()) return;
    const auto path =
        Platform::ChooseFile(this, {true, Filter(), QString::fromStdString(gTestDataFilePath), QString()});
    if (!path) return; // cancelled: nothing is saved
    const std::string file = path->toStdString();
    if (!ModTestData::SaveTestDataFile(file, TestBytes)) ShowFileError(file);
}

void FrmTestData::CommandOK_Click() {
    // With a bad value the dialog stays open and gTestData keeps its old content.
    if (!ReadBoxes()) return;
    gTestData = TestBytes;
    accept();
}

void FrmTestData::CommandCancel_Click() {
    // TestBytes is dropped with the dialog, including anything loaded from a file.
    reject();
}

// Returning true swallows the key; returning false lets the box handle it as usual. Events other
// than key presses, and objects that are not line edits, go to the base class.
bool FrmTestData::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (!box) return QDialog::eventFilter(watched, event);
    if (event->type() != QEvent::KeyPress) return QDialog::eventFilter(watched, event);
    auto* key = static_cast<QKeyEvent*>(event);
    // The clipboard shortcuts are stopped here, before FilterKey looks at single characters.
    // Together with the disabled context menu this leaves typing as the way to fill a box.
    if (key->matches(QKeySequence::Copy) || key->matches(QKeySequence::Paste) ||
        key->matches(QKeySequence::Cut))
        return true;
    const QString text = key->text();
    if (text.isEmpty()) return false; // cursor keys and the like
    // FilterKey decides from the first character and the state of Ctrl, and may hand back a
    // different character to use instead.
    const ModTestData::TKeyResult r =
        ModTestData::FilterKey(text.at(0).unicode(), key->modifiers().testFlag(Qt::ControlModifier));
    switch (r.action) {
    case ModTestData::TKeyResult::Drop:
        return true;
    case ModTestData::TKeyResult::NextControl:
        focusNextChild();
        return true;
    case ModTestData::TKeyResult::Pass:
        // A typed b (98) comes back as B (66): it differs, so B is inserted and the original key
        // is swallowed. A 7 comes back unchanged and goes to the box normally. Codes below 32,
        // such as Backspace, are also left to the box.
        if (r.ch >= 32 && QChar(r.ch) != text.at(0)) { // a to f are typed as A to F
            // insert replaces a selection and still obeys the validator and the length limit, as
            // typing would.
            box->insert(QString(QChar(r.ch)));
            return true;
        }
        return false;
    }
    return false;
}
