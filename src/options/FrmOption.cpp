#include "options/FrmOption.h"

#include "core/ListIndex.h"
#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModPubFun.h"
#include "core/ModShowFreFun.h"
#include "core/records/RadioData.h"
#include "forms/ComboHelpers.h"
#include "forms/DialogParts.h"
#include "forms/FormValues.h"
#include "mainwindow/frmMain.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>

using OptionForms::FillList;
using OptionForms::Place;
using OptionForms::SelectSilently;
namespace OL = OptionLogic;

namespace {

QString OptionFormText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

constexpr double kLabelGap = 30;
constexpr double kLabelDrop = 45;
constexpr double kListHeight = 345;

// The design's place of each list: left, top, width (twips). Combo1(19) is
// hidden and lies below the visible area.
struct ListPlace {
    double left;
    double top;
    double width;
};
constexpr double kLeftColumn = 2400, kLeftWidth = 1575, kRightColumn = 5880, kRightWidth = 2535;
ListPlace ListPlaceOf(int index) {
    switch (index) {
    case 0:
        return {kLeftColumn, 840, kLeftWidth};
    case 1:
        return {kLeftColumn, 1200, kLeftWidth};
    case 2:
        return {kLeftColumn, 1560, kLeftWidth};
    case 30:
        return {kLeftColumn, 1920, kLeftWidth};
    case 7:
        return {kLeftColumn, 2280, kLeftWidth};
    case 4:
        return {kLeftColumn, 2640, kLeftWidth};
    case 31:
        return {kLeftColumn, 3000, kLeftWidth};
    case 8:
        return {kLeftColumn, 3360, kLeftWidth};
    case 5:
        return {kLeftColumn, 3720, kLeftWidth};
    case 15:
        return {kLeftColumn, 4080, kLeftWidth};
    case 9:
        return {kLeftColumn, 4440, kLeftWidth};
    case 10:
        return {kLeftColumn, 4800, kLeftWidth};
    case 11:
        return {kLeftColumn, 5160, kLeftWidth};
    case 12:
        return {kLeftColumn, 5520, kLeftWidth};
    case 13:
        return {kLeftColumn, 5880, kLeftWidth};
    case 18:
        return {3960, 840, 1215};
    case 14:
        return {kRightColumn, 120, kRightWidth};
    case 21:
        return {kRightColumn, 480, kRightWidth};
    case 29:
        return {kRightColumn, 840, kRightWidth};
    case 16:
        return {kRightColumn, 1200, kRightWidth};
    case 17:
        return {kRightColumn, 1560, kRightWidth};
    case 20:
        return {kRightColumn, 1920, kRightWidth};
    case 22:
        return {kRightColumn, 2280, kRightWidth};
    case 23:
        return {kRightColumn, 2640, kRightWidth};
    case 24:
        return {kRightColumn, 3000, kRightWidth};
    case 3:
        return {kRightColumn, 3360, kRightWidth};
    case 6:
        return {kRightColumn, 3720, kRightWidth};
    case 25:
        return {kRightColumn, 4080, kRightWidth};
    case 26:
        return {kRightColumn, 4440, kRightWidth};
    case 27:
        return {kRightColumn, 4800, kRightWidth};
    case 28:
        return {kRightColumn, 5160, kRightWidth};
    default:
        return {kRightColumn, 7500, kRightWidth}; // 19
    }
}

// Tops of Check1 in Frame1, in twips (Check1(3) is two lines high).
double CheckTop(int index) {
    switch (index) {
    case 0:
        return 240;
    case 1:
        return 480;
    case 2:
        return 720;
    case 3:
        return 960;
    case 4:
        return 1440;
    case 5:
        return 1680;
    case 6:
        return 1920;
    case 7:
        return 2160;
    case 14:
        return 2400;
    case 15:
        return 2640;
    case 12:
        return 2880;
    case 13:
        return 3120;
    case 8:
        return 3360;
    case 9:
        return 3600;
    case 10:
        return 3840;
    case 11:
        return 4080;
    default:
        return 4320; // 16
    }
}

} // namespace

FrmOption::FrmOption(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmOption"));
    OptionForms::SetClientSize(this, 12465, 7020);
    CreateControls();
    SetTabOrder();
    Form_Load();
}

void FrmOption::CreateControls() {
    for (int i = 0; i < OL::kComboCount; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        const ListPlace p = ListPlaceOf(i);
        Place(Combo1[i], p.left, p.top, p.width, kListHeight);
        Combo1[i]->installEventFilter(this);
        connect(Combo1[i], &QComboBox::currentIndexChanged, this, [this, i] { Combo1_Click(i); });
    }
    // Label1(18) keeps its design caption and names nothing; Label1(19) and
    // Combo1(19) (busy lock) are hidden; Combo1(18) shows with display mode
    // item 1.
    Label1[18]->setText(QStringLiteral("Label1"));
    Place(Label1[18], kLeftColumn, 7500, 1215);
    Label1[18]->hide();
    Label1[19]->hide();
    Combo1[19]->hide();
    Combo1[18]->hide();
    Label1[29]->setText(QStringLiteral("PF1"));

    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    for (int j = 0; j < static_cast<int>(Text1.size()); ++j) {
        Text1[j] = new QLineEdit(this);
        Text1[j]->setObjectName(QStringLiteral("Text1_%1").arg(j));
        Text1[j]->setMaxLength(1);
        Text1[j]->setAlignment(Qt::AlignCenter);
        if (j < OL::kMessageLength) {
            Place(Text1[j], kLeftColumn + 240 * (j % 6), j < 6 ? 120 : 480, 255, 330);
            FormValues::InstallFilter(Text1[j], OL::IsMessageChar, {}, 1);
            Text1[j]->installEventFilter(this);
        } else {
            Place(Text1[j], 240 * (j - 12), 7500, 255, 330);
            Text1[j]->hide();
        }
    }

    const char* const fixedLabel4[2] = {"SW Frequency[MHz]", "LW Frequency[MHz]"};
    for (int i = 0; i < 2; ++i) {
        Text3[i] = new QLineEdit(this);
        Text3[i]->setObjectName(QStringLiteral("Text3_%1").arg(i));
        Text3[i]->setMaxLength(OL::kSwLwLength);
        Text3[i]->setAlignment(Qt::AlignCenter);
        Place(Text3[i], kRightColumn, 5520 + 360 * i, kRightWidth, 285);
        Text3[i]->installEventFilter(this);
        Label4[i] = new QLabel(QString::fromLatin1(fixedLabel4[i]), this);
        Label4[i]->setObjectName(QStringLiteral("Label4_%1").arg(i));
    }

    // The power-on password group is never shown.
    Check2 = new QCheckBox(this);
    Check2->setObjectName(QStringLiteral("Check2"));
    Place(Check2, 240, 7900, 1815, 255);
    Check2->hide();
    Text2 = new QLineEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    Text2->setMaxLength(6);
    FormValues::InstallFilter(Text2, FormValues::IsDecimalDigit, {}, 6);
    Place(Text2, 4200, 7900, 1215, 285);
    Text2->hide();
    Label3 = new QLabel(this);
    Label3->setObjectName(QStringLiteral("Label3"));
    Label3->hide();

    Frame2 = new QGroupBox(this);
    Frame2->setObjectName(QStringLiteral("Frame2"));
    Place(Frame2, 8520, 0, 3855, 1575);
    for (int k = 0; k < OL::kBankLinkCount; ++k) {
        Check3[k] = new QCheckBox(
            k < 9 ? QStringLiteral("Bank Link %1").arg(k + 1) : QStringLiteral("Bank Link 0"), Frame2);
        Check3[k]->setObjectName(QStringLiteral("Check3_%1").arg(k));
        Place(Check3[k], k < 5 ? 120 : 2040, 240 + 240 * (k % 5), 1815, 255);
        connect(Check3[k], &QCheckBox::toggled, this, [this, k] { Check3_Click(k); });
    }

    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    Place(Frame1, 8520, 1560, 3855, 4695);
    const char* const fixedCheck[OL::kCheck1Count] = {
        nullptr,      nullptr,      nullptr,      nullptr, nullptr, nullptr, nullptr, nullptr,   "AM Enabled",
        "FM Enabled", "SW Enabled", "LW Enabled", nullptr, nullptr, nullptr, nullptr, "RPT Mute"};
    for (int k = 0; k < OL::kCheck1Count; ++k) {
        Check1[k] = new QCheckBox(Frame1);
        Check1[k]->setObjectName(QStringLiteral("Check1_%1").arg(k));
        if (fixedCheck[k]) Check1[k]->setText(QString::fromLatin1(fixedCheck[k]));
        Place(Check1[k], 120, CheckTop(k), 3615, k == 3 ? 495 : 255);
        Check1[k]->installEventFilter(this);
        connect(Check1[k], &QCheckBox::toggled, this, [this, k] { Check1_Click(k); });
    }

    MakeOkCancelRow(this, CommandOK, CommandCancel);
    Place(CommandOK, 5280, 6480, 1335, 375);
    Place(CommandCancel, 6840, 6480, 1335, 375);
    connect(CommandOK, &QPushButton::clicked, this, &FrmOption::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmOption::CommandCancel_Click);
}

void FrmOption::SetTabOrder() {
    std::vector<QWidget*> order;
    for (int j = 0; j < OL::kMessageLength; ++j)
        order.push_back(Text1[j]);
    order.push_back(Combo1[0]);
    order.push_back(Combo1[18]);
    for (int i = 1; i <= 13; ++i)
        order.push_back(Combo1[i]);
    for (int i : {16, 17, 20, 21, 14, 15, 19, 22, 23, 24})
        order.push_back(Combo1[i]);
    for (int k = 0; k <= 6; ++k)
        order.push_back(Check1[k]);
    order.push_back(CommandOK);
    order.push_back(CommandCancel);
    order.push_back(Check1[7]);
    for (int i = 25; i <= 29; ++i)
        order.push_back(Combo1[i]);
    for (int k = 8; k <= 11; ++k)
        order.push_back(Check1[k]);
    order.push_back(Text3[0]);
    order.push_back(Text3[1]);
    for (int k = 0; k < OL::kBankLinkCount; ++k)
        order.push_back(Check3[k]);
    order.push_back(Combo1[30]);
    order.push_back(Combo1[31]);
    for (int k : {12, 13, 15, 14, 16})
        order.push_back(Check1[k]);
    for (std::size_t i = 1; i < order.size(); ++i)
        setTabOrder(order[i - 1], order[i]);
}

void FrmOption::Form_Load() {
    IsLoaded = false;
    variant_ = OL::VariantOf(gModel);
    ApplyVariant();
    InitFormText();
    InitShowList();
    ShowByData();
    IsLoaded = true;
}

void FrmOption::ApplyVariant() {
    const OL::Hidden hidden = OL::HiddenBy(variant_);
    if (hidden.SubVolume) {
        Label1[OL::kSubVolume]->hide();
        Combo1[OL::kSubVolume]->hide();
    }
    if (hidden.AmDisplayFmAm)
        for (int i : {OL::kAmDisplay, OL::kAmMemory, OL::kFmAm}) {
            Label1[i]->hide();
            Combo1[i]->hide();
        }
    if (hidden.ReceiverChecks)
        for (int k = 8; k <= 11; ++k)
            Check1[k]->hide();
    if (hidden.SwLw)
        for (int i = 0; i < 2; ++i) {
            Label4[i]->hide();
            Text3[i]->hide();
        }
    FillList(Combo1[OL::kPf1Key], OL::Pf1Items(variant_));
}

void FrmOption::InitFormText() {
    setWindowTitle(OptionFormText(1701));
    for (int i = 0; i <= 17; ++i)
        Label1[i]->setText(OptionFormText(1702 + i));
    for (int i = 19; i <= 28; ++i)
        Label1[i]->setText(OptionFormText(1701 + i));
    Label1[30]->setText(OptionFormText(8140));
    Label1[31]->setText(OptionFormText(8141));
    Label2->setText(OptionFormText(1739));
    Check2->setText(OptionFormText(1737));
    Label3->setText(OptionFormText(1738));
    for (int i = 0; i < OL::kComboCount; ++i)
        if (i != 18) OptionForms::PlaceLabel(Label1[i], Combo1[i], kLabelGap, kLabelDrop);
    OptionForms::PlaceLabel(Label2, Text1[0], kLabelGap, kLabelDrop);
    OptionForms::PlaceLabel(Label3, Text2, kLabelGap, 0);
    for (int i = 0; i < 2; ++i)
        OptionForms::PlaceLabel(Label4[i], Text3[i], kLabelGap, 0);
    for (int k = 0; k <= 6; ++k)
        Check1[k]->setText(OptionFormText(1730 + k));
    Check1[7]->setText(OptionFormText(8103));
    for (int k = 12; k <= 15; ++k)
        Check1[k]->setText(OptionFormText(8142 + (k - 12)));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmOption::InitShowList() {
    for (int i = 0; i < OL::kComboCount; ++i) {
        if (i == OL::kMemoryChannel1 || i == OL::kMemoryChannel2 || i == OL::kPf1Key) continue;
        if (i == OL::kFmMemory)
            FillList(Combo1[i], OL::FmMemoryItems(gRadioData));
        else if (i == OL::kAmMemory)
            FillList(Combo1[i], OL::AmMemoryItems(gRadioData));
        else
            FillList(Combo1[i], OL::FixedItems(i));
    }
}

void FrmOption::LoadChannelList(int n) {
    if (n == 0) {
        LoadChannelList(1);
        LoadChannelList(2);
        return;
    }
    if (n != 1 && n != 2) return;
    const int list = n == 1 ? OL::kMemoryChannel1 : OL::kMemoryChannel2;
    const int work = n == 1 ? OL::kWorkMode1 : OL::kWorkMode2;
    const int group = n == 1 ? OL::kMemoryGroup1 : OL::kMemoryGroup2;
    FillList(Combo1[list], OL::MemoryChannelItems(Combo1[work]->currentIndex(), Combo1[group]->currentIndex(),
                                                  gChannel, gRadioData.ChannelCount, gRadioData.GroupData));
}

void FrmOption::ShowByData() {
    gEditOptionData = gRadioData.FunctionData.OptionData;
    TOptionData& e = gEditOptionData;
    const auto byIndex = [this](int i, long long value) {
        SelectSilently(Combo1[i], ListIndex::Shown(value, Combo1[i]->count()));
    };

    byIndex(0, e.DisplayMode);
    byIndex(18, e.DisplayModeExt);
    byIndex(1, e.DisplayMode1);
    byIndex(2, e.DisplayMode2);
    const bool extMode = Combo1[0]->currentIndex() == 1;
    Combo1[1]->setEnabled(!extMode);
    Combo1[2]->setEnabled(!extMode);
    Combo1[18]->setVisible(extMode);

    byIndex(3, e.RadioDisplayMode);
    byIndex(30, e.WorkMode1);
    byIndex(31, e.WorkMode2);
    byIndex(7, e.MemoryGroup1);
    byIndex(8, e.MemoryGroup2);
    LoadChannelList(0);
    ModPubFun::SetComboText(Combo1[4], QString::fromStdString(OL::MemoryChannelText(e.MemoryChannel1)));
    ModPubFun::SetComboText(Combo1[5], QString::fromStdString(OL::MemoryChannelText(e.MemoryChannel2)));
    ModPubFun::SetComboText(Combo1[6], QString::number(e.RadioMemoryChannel));

    for (int i = 9; i <= 24; ++i)
        if (i != 18) byIndex(i, e.*OL::IndexField(i));
    byIndex(OL::kSubVolume, gRadioData.SubVolume);
    byIndex(OL::kAmDisplay, gRadioData.AmDisplayMode);
    ModPubFun::SetComboText(Combo1[OL::kAmMemory], QString::number(gRadioData.AmMemoryChannel));
    byIndex(OL::kFmAm, gRadioData.FmAm);
    byIndex(OL::kPf1Key, gRadioData.Pf1Key);

    // Check boxes: the option block's boxes store only when changed; the outside
    // fields give their stored value back while their box is untouched.
    for (int k = 0; k < OL::kCheck1Count; ++k) {
        if (auto field = OL::CheckField(k)) {
            FormValues::SetChecked(Check1[k], OL::ShownTicked(e.*field), FormValues::Handler::Silent);
        } else {
            const long long stored =
                k == OL::kScanQuickCheck ? gRadioData.ScanQuick : gRadioData.*OL::LooseCheckField(k);
            FormValues::ShowStoredCheck(Check1[k], OL::ShownTicked(stored), stored,
                                        FormValues::Handler::Silent);
        }
    }
    for (int k = 0; k < OL::kBankLinkCount; ++k) {
        e.BankLink[k] = OL::ShownBankLink(e.BankLink[k]);
        FormValues::SetChecked(Check3[k], ModPubFun::IsPositive(e.BankLink[k]) == 1,
                               FormValues::Handler::Silent);
    }

    FormValues::SetText(Text3[0], QString::fromStdString(OL::SwLwShown(gRadioData.SwFre)),
                        FormValues::Handler::Silent);
    FormValues::SetText(Text3[1], QString::fromStdString(OL::SwLwShown(gRadioData.LwFre)),
                        FormValues::Handler::Silent);

    message_.Show(std::span(Text1).first(OL::kMessageLength), OL::MessageBoxes(e.Message));
}

void FrmOption::ReselectMemoryChannel(int n) {
    const int list = n == 1 ? OL::kMemoryChannel1 : OL::kMemoryChannel2;
    int16_t& stored = n == 1 ? gEditOptionData.MemoryChannel1 : gEditOptionData.MemoryChannel2;
    LoadChannelList(n);
    const OL::Reselect r = OL::ReselectMemoryChannel(ModPubFun::ComboItems(Combo1[list]), stored);
    SelectSilently(Combo1[list], r.Index);
    if (r.Stored) stored = *r.Stored;
}

void FrmOption::Combo1_Click(int index) {
    if (!IsLoaded) return;
    const int selected = Combo1[index]->currentIndex();
    const std::string text = Combo1[index]->currentText().toStdString();
    switch (index) {
    case OL::kDisplayMode: {
        const OL::DisplayRule r = OL::DisplayModeRule(selected);
        SelectSilently(Combo1[OL::kDisplayMethod1], r.Method1);
        SelectSilently(Combo1[OL::kDisplayMethod2], r.Method2);
        Combo1[OL::kDisplayMethod1]->setEnabled(r.MethodsEnabled);
        Combo1[OL::kDisplayMethod2]->setEnabled(r.MethodsEnabled);
        SelectSilently(Combo1[OL::kDisplayModeExt], r.Ext);
        Combo1[OL::kDisplayModeExt]->setVisible(r.ExtVisible);
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        return;
    }
    case OL::kMemoryGroup1:
    case OL::kWorkMode1:
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        ReselectMemoryChannel(1);
        return;
    case OL::kMemoryGroup2:
    case OL::kWorkMode2:
        OL::StoreListChoice(gEditOptionData, index, selected, text);
        ReselectMemoryChannel(2);
        return;
    default:
        // A list that lost its selection stores nothing.
        if (selected >= 0) OL::StoreListChoice(gEditOptionData, index, selected, text);
        return;
    }
}

void FrmOption::Check1_Click(int index) {
    if (auto field = OL::CheckField(index)) gEditOptionData.*field = Check1[index]->isChecked() ? 1 : 0;
}

void FrmOption::Check3_Click(int index) {
    gEditOptionData.BankLink[index] = Check3[index]->isChecked() ? 1 : 0;
}

void FrmOption::Text3_LostFocus(int index) {
    FormValues::SetText(Text3[index],
                        QString::fromStdString(OL::NormaliseSwLw(index, Text3[index]->text().toStdString())),
                        FormValues::Handler::Silent);
}

bool FrmOption::MessageKey(QLineEdit* box, QKeyEvent* key) {
    switch (OptionForms::MessageBoxKey(key)) {
    case OptionForms::MessageKey::Pass:
        return false;
    case OptionForms::MessageKey::Drop:
        return true;
    case OptionForms::MessageKey::TypeAndMoveOn:
        box->insert(key->text());
        [[fallthrough]];
    case OptionForms::MessageKey::MoveOn:
        focusNextChild();
        return true;
    }
    return true;
}

bool FrmOption::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    for (int j = 0; j < OL::kMessageLength; ++j) {
        if (watched != Text1[j]) continue;
        if (type == QEvent::FocusIn) Text1[j]->selectAll();
        if (type == QEvent::KeyPress) return MessageKey(Text1[j], static_cast<QKeyEvent*>(event));
        return QDialog::eventFilter(watched, event);
    }
    for (int i = 0; i < 2; ++i) {
        if (watched != Text3[i]) continue;
        if (type == QEvent::FocusIn && !Text3[i]->text().isEmpty()) Text3[i]->selectAll();
        if (type == QEvent::FocusOut) Text3_LostFocus(i);
        return QDialog::eventFilter(watched, event);
    }
    if (type == QEvent::KeyPress && OptionForms::IsEnterKey(static_cast<QKeyEvent*>(event))) {
        // Enter in a list or on a check box moves on as Tab does.
        focusNextChild();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void FrmOption::CommandOK_Click() {
    OL::LooseValues loose;
    loose.Message = message_.Read(std::span(Text1).first(OL::kMessageLength));
    for (int k = 0; k < OL::kCheck1Count; ++k)
        if (!OL::CheckField(k)) loose.Checks[k] = FormValues::CheckToStore(Check1[k]);
    for (int i = 0; i < OL::kComboCount; ++i)
        loose.ListIndex[i] = std::max(Combo1[i]->currentIndex(), 0);
    loose.AmMemoryText = Combo1[OL::kAmMemory]->currentText().toStdString();
    Text3_LostFocus(0);
    Text3_LostFocus(1);
    loose.SwText = Text3[0]->text().toStdString();
    loose.LwText = Text3[1]->text().toStdString();

    OL::Commit(gRadioData, gEditOptionData, loose);
    ModShowFreFun::EmptyProc();
    if (frmMain* main = frmMain::Instance()) main->LoadShowTree();
    accept();
}

void FrmOption::CommandCancel_Click() {
    reject();
}
