#include "settingstool/FrmProtectPassWord.h"

#include "forms/BoxNames.h"
#include "forms/BoxText.h"
#include "forms/FormValues.h"
#include "forms/Twips.h"
#include "settingstool/logic/SetoTexts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

using namespace SetO;

namespace {

QString Ui(const TBiText& text) {
    return QString::fromStdString(Pick(text));
}

constexpr int kLabelGapTwips = 100; // a caption's right edge lies this far left of its box

} // namespace

FrmProtectPassWord::FrmProtectPassWord(ModProtect::TDialogMode mode, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmProtectPassWord"));
    setModal(true);
    setFont(QFont(QStringLiteral("Arial"), 9));
    setWindowTitle(Ui(Texts::kProtectCaption));

    for (int i = 0; i < 2; ++i) {
        Text1[static_cast<std::size_t>(i)] = new QLineEdit(this);
        Text1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Text1_%1").arg(i));
        Label1[static_cast<std::size_t>(i)] = new QLabel(this);
        Label1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Command1[static_cast<std::size_t>(i)] = new QPushButton(this);
        Command1[static_cast<std::size_t>(i)]->setObjectName(QStringLiteral("Command1_%1").arg(i));
    }
    // Every change, typed or pasted, is bounded in GBK bytes and refuses the keys the radio cannot take.
    FormValues::InstallFilter(
        Text1[0], [](char32_t c) { return FormValues::IsGbkChar(c) && ModProtect::QuestionKeyAccepted(c); },
        {}, ModProtect::kQuestionBytes);
    FormValues::InstallFilter(
        Text1[1], [](char32_t c) { return FormValues::IsGbkChar(c) && ModProtect::AnswerKeyAccepted(c); }, {},
        ModProtect::kAnswerBytes);
    // The answer is never shown in clear; a masked box offers no copy, cut or drag.
    Text1[1]->setEchoMode(QLineEdit::Password);
    Text1[1]->setContextMenuPolicy(Qt::NoContextMenu);

    Text2 = new QPlainTextEdit(this);
    Text2->setObjectName(QStringLiteral("Text2"));
    // The help is for reading (and selecting), not for editing.
    Text2->setReadOnly(true);
    // The help text's lines end with CR LF; the box shows them as lines.
    Text2->setPlainText(QString::fromStdString(Pick(Texts::kProtectHelp)).remove(QLatin1Char('\r')));
    // It has no caption: it is named after its first line.
    BoxNames::Name(Text2, {BoxNames::FirstLine(Text2->toPlainText())});

    Label1[0]->setText(Ui(Texts::kQuestion));
    Label1[1]->setText(Ui(Texts::kAnswer));
    for (std::size_t i = 0; i < Label1.size(); ++i)
        Label1[i]->setBuddy(Text1[i]); // the caption is the box's name
    Command1[0]->setText(Ui(Texts::kOK));
    Command1[1]->setText(Ui(Texts::kCancel));
    Command1[0]->setDefault(true);

    const ModProtect::TDialogBoxes boxes = ModProtect::DialogLoad(mode);
    FormValues::SetText(Text1[0], BoxText::FromBytes(boxes.Question), FormValues::Handler::Silent);
    FormValues::SetText(Text1[1], BoxText::FromBytes(boxes.Answer), FormValues::Handler::Silent);

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(Platform::TwipsToPixels(kLabelGapTwips));
    for (int i = 0; i < 2; ++i) {
        grid->addWidget(Label1[static_cast<std::size_t>(i)], i, 0, Qt::AlignRight | Qt::AlignVCenter);
        grid->addWidget(Text1[static_cast<std::size_t>(i)], i, 1);
    }
    Text1[0]->setMinimumWidth(Platform::TwipsToPixels(2400));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(Command1[0]);
    buttons->addWidget(Command1[1]);
    auto* outer = new QVBoxLayout(this);
    outer->addLayout(grid);
    outer->addWidget(Text2);
    outer->addLayout(buttons);

    connect(Command1[0], &QPushButton::clicked, this, [this] { Command1_Click(0); });
    connect(Command1[1], &QPushButton::clicked, this, [this] { Command1_Click(1); });
}

void FrmProtectPassWord::Command1_Click(int index) {
    if (index != 0) {
        reject();
        return;
    }
    ModProtect::DialogOK(
        {BoxText::ToBytesOrEmpty(Text1[0]->text()), BoxText::ToBytesOrEmpty(Text1[1]->text())});
    accept();
}
