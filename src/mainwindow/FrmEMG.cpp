/*
 * Builds a form of captioned boxes and fills it once from gRadioInfo and gModelName. The
 * constructor creates the controls, lays them out in two grids, fills the band list, and then
 * calls ShowCaptionByLanguage and ShowByData. Data flows one way, from the globals into the boxes;
 * no handler reads the boxes back. Captions and boxes are numbered separately, so the layout calls
 * in the constructor are what ties a caption to its value.
 */
#include "mainwindow/FrmEMG.h"

#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "core/ModShowFreFun.h"
#include "core/files/ModPreFile.h"
#include "core/records/FixedStr.h"
#include "core/records/RadioData.h"
#include "forms/BoxNames.h"
#include "forms/BoxText.h"
#include "forms/LangButtons.h"
#include "forms/Twips.h"
#include "link/ModCommInfo.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The radio's text bytes (GBK) as the box shows them.
QString FromRadio(const std::string& bytes) {
    // The cut works on the raw bytes, before they are decoded. The radio texts in ShowByData pass
    // through here, except the version.
    return BoxText::FromBytes(ModShowFreFun::CutNullStr(bytes));
}

// One caption in both languages. ByLanguage decodes both literals as UTF-8.
struct Caption {
    const char* english;
    const char* chinese;
};

// Label1(0) to Label1(13).
constexpr Caption kLabel1[14] = {
    {"Manufacture Code", "生产批号"},
    {"Radio Type", "机型"},
    {"Frequency", "频段"},
    {"Serial Number", "序列号"},
    {"Producted Date", "出厂日期"},
    {"Maintained Date", "维修日期"},
    {"Maintained", "维修原因"},
    {"Description", ""},
    {"Version", "固件版本"},
    {"User Code", "客户代码"},
    {"Dealer Code", "经销商代码"},
    {"Stock Date", "入库时间"},
    {"Sell Date", "销售时间"},
    {"Seller", "经手人"},
};

// Only 1 selects English; every other value of gLanguage gives the Chinese text.
QString ByLanguage(const Caption& c) {
    return QString::fromUtf8(gLanguage == 1 ? c.english : c.chinese);
}

} // namespace

FrmEMG::FrmEMG(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmEMG"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    // The object names carry the array index, such as Combo1_0, so each control can be found by
    // name.
    for (int i = 0; i < 2; ++i) {
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
    }
    Combo1[1]->setMinimumWidth(Platform::TwipsToPixels(3600));
    for (int i = 0; i < 12; ++i) {
        Text1[i] = new QLineEdit(this);
        Text1[i]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        // This takes away the box's right-click menu with its edit commands.
        Text1[i]->setContextMenuPolicy(Qt::NoContextMenu);
    }
    for (int i = 0; i < 14; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    Label2 = new QLabel(this);
    Label2->setObjectName(QStringLiteral("Label2"));
    Label2->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    Frame1 = new QGroupBox(this);
    Frame1->setObjectName(QStringLiteral("Frame1"));
    CommandClose = new QPushButton(this);
    CommandClose->setObjectName(QStringLiteral("CommandClose"));
    // As the default button, Close also answers the Enter key.
    CommandClose->setDefault(true);
    CommandHelp = new QPushButton(this);
    CommandHelp->setObjectName(QStringLiteral("CommandHelp"));

    // Each label stands right-aligned 50 twips left of its column of boxes.
    const int gap = Platform::TwipsToPixels(50);
    auto* radio = new QGridLayout;
    radio->setHorizontalSpacing(gap);
    // The lambda below captures this counter by reference and moves it on after each pair, so the
    // order of the add calls is the order on screen.
    int row = 0;
    // A caption is its box's buddy: assistive technology reads it as the box's name.
    auto add = [&](QGridLayout* grid, QLabel* label, QWidget* box) {
        label->setBuddy(box);
        grid->addWidget(label, row, 0);
        grid->addWidget(box, row, 1);
        ++row;
    };
    add(radio, Label1[1], Combo1[0]);
    add(radio, Label1[2], Combo1[1]);
    add(radio, Label2, Text1[0]);
    add(radio, Label1[3], Text1[1]);
    add(radio, Label1[4], Text1[2]);
    add(radio, Label1[5], Text1[3]);
    // Two captions share the cell beside Text1[4], so this row is built without add and must
    // advance the counter itself. Six rows stand above it: row is 6 for both the captions and the
    // box, and row++ leaves 7 for the version.
    auto* reasonLabels = new QVBoxLayout;
    reasonLabels->addWidget(Label1[6]);
    reasonLabels->addWidget(Label1[7]);
    radio->addLayout(reasonLabels, row, 0);
    radio->addWidget(Text1[4], row++, 1);
    add(radio, Label1[8], Text1[5]);
    add(radio, Label1[0], Text1[6]);
    add(radio, Label1[9], Text1[7]);

    auto* dealer = new QGridLayout(Frame1);
    dealer->setHorizontalSpacing(gap);
    // The dealer grid is a separate layout inside Frame1, so the shared counter starts again at
    // the top.
    row = 0;
    add(dealer, Label1[10], Text1[8]);
    add(dealer, Label1[11], Text1[9]);
    add(dealer, Label1[12], Text1[10]);
    add(dealer, Label1[13], Text1[11]);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(CommandClose);
    buttons->addWidget(CommandHelp);

    auto* main = new QVBoxLayout(this);
    main->addLayout(radio);
    main->addWidget(Frame1);
    main->addLayout(buttons);
    // The dialog keeps exactly the size its contents ask for: the user cannot resize it, and it
    // adapts when captions change length.
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    connect(CommandClose, &QPushButton::clicked, this, &QDialog::accept);
    // CommandHelp has no action.

    for (int i = 0; i < ModPreFile::kBandCount; ++i)
        Combo1[1]->addItem(QString::fromStdString(ModPreFile::GetBandText(i)));
    ShowCaptionByLanguage();
    // This comes after the band list is filled, because ShowByData selects the band by index and
    // an empty box cannot hold a selection.
    ShowByData();
}

void FrmEMG::ShowCaptionByLanguage() {
    setWindowTitle(ByLanguage({"Embedded Message", "嵌入信息"}));
    Label2->setText(ByLanguage({"Area Code", "销售区号"}));
    // The labels get their texts before BoxNames::Name below, which reads two of them. In Chinese
    // the second of these, Label1[7], is empty.
    for (int i = 0; i < 14; ++i)
        Label1[i]->setText(ByLanguage(kLabel1[i]));
    Frame1->setTitle(ByLanguage({"Dealer Information", "经销商信息"}));
    // The reason's caption may stand on two lines: the box's name is both.
    BoxNames::Name(Text1[4], {Label1[6]->text(), Label1[7]->text()});
    // The version box has the form's background: it is not for typing.
    QPalette pal = Text1[5]->palette();
    pal.setColor(QPalette::Base, palette().color(QPalette::Window));
    Text1[5]->setPalette(pal);
    ModFunLang::ShowCloseHelpByLanguage(this);
}

void FrmEMG::ShowByData() {
    // Clearing first keeps the model box at one entry however often this runs. The name is the
    // program's current model, not something taken from gRadioInfo.
    Combo1[0]->clear();
    Combo1[0]->addItem(QString::fromStdString(gModelName));
    Combo1[0]->setCurrentIndex(0);
    // The radio's band value is not itself a list row; RadioInfoBandIndex translates it to one of
    // the entries added in the constructor.
    Combo1[1]->setCurrentIndex(ModComm::RadioInfoBandIndex(gRadioInfo.RadioBand));

    // The box numbers follow the layout and not the label numbers: Text1[5], the version, stands
    // beside Label1[8], and Text1[6], the manufacture code, beside Label1[0]. Check the add calls
    // in the constructor before moving a field.
    const TRadioInfo& r = gRadioInfo;
    Text1[0]->setText(FromRadio(r.AreaCode));
    Text1[1]->setText(FromRadio(r.SerialNo.raw()));
    Text1[2]->setText(FromRadio(r.ProductDate.raw()));
    Text1[3]->setText(FromRadio(r.MaintainDate.raw()));
    Text1[4]->setText(FromRadio(r.MaintainReason.raw()));
    // The version is decoded as UTF-8 and does not go through FromRadio, unlike the texts around
    // it.
    Text1[5]->setText(QString::fromStdString(r.Version));
    Text1[6]->setText(FromRadio(r.ManufactureCode.raw()));
    Text1[7]->setText(FromRadio(r.UserCode.raw()));
    Text1[8]->setText(FromRadio(r.DealerCode.raw()));
    Text1[9]->setText(FromRadio(r.StockDate.raw()));
    Text1[10]->setText(FromRadio(r.SellDate.raw()));
    Text1[11]->setText(FromRadio(r.Seller.raw()));
}
