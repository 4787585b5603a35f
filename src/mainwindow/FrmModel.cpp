/*
 * Offers the models and the band variants in two lists and passes the pair to
 * ModModel::ApplyModelChoice on OK. The lists are filled from the model list and from the current
 * edition's profile, then set to gModel and gBandIndex. A model travels as the code stored with
 * its item, a band as its row number. This class changes neither global itself.
 */
#include "mainwindow/FrmModel.h"
#include "core/program/ModelChoice.h"
#include "forms/DialogParts.h"

#include "core/ModFunLang.h"
#include "core/ModModel.h"
#include "forms/ComboHelpers.h"
#include "forms/Twips.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString LangText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}
} // namespace

FrmModel::FrmModel(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmModel"));
    setProperty("langId", 2300);

    auto* grid = new QGridLayout;
    for (int i = 0; i < 2; ++i) {
        Label1[i] = new QLabel(this);
        Label1[i]->setObjectName(QStringLiteral("Label1_%1").arg(i));
        Label1[i]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // Gives 2301 for the model label and 2302 for the band label. InitFormText uses the same
        // ids as literals and does not read these properties, so a changed id has to be changed in
        // both places.
        Label1[i]->setProperty("langId", 2301 + i);
        Combo1[i] = new QComboBox(this);
        Combo1[i]->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        Combo1[i]->setMinimumWidth(Platform::TwipsToPixels(4500));
        Label1[i]->setBuddy(Combo1[i]); // the caption a screen reader says for the list
        grid->addWidget(Label1[i], i, 0);
        grid->addWidget(Combo1[i], i, 1);
    }
    // The label's right edge stands 50 twips left of its combo box.
    grid->setHorizontalSpacing(Platform::TwipsToPixels(50));

    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);
    CommandOK->setProperty("langId", 101);
    CommandCancel->setProperty("langId", 102);

    auto* main = new QVBoxLayout(this);
    main->addLayout(grid);
    main->addLayout(buttons);

    connect(CommandOK, &QPushButton::clicked, this, &FrmModel::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmModel::CommandCancel_Click);

    InitFormText();
    // ShowByData checks gBandIndex against the number of band entries, so the lists have to be
    // filled before it runs.
    InitList();
    ShowByData();
}

void FrmModel::InitFormText() {
    setWindowTitle(LangText(2300));
    Label1[0]->setText(LangText(2301));
    Label1[1]->setText(LangText(2302));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmModel::InitList() {
    // The items carry their model codes: OK compares codes, never display
    // names, so a name that would convert back to another code cannot pass for
    // a model change.
    Combo1[0]->clear();
    for (const std::string& code : ModModel::GetModelList())
        Combo1[0]->addItem(QString::fromStdString(ModModel::GetModelShowName(code)),
                           QString::fromStdString(code));
    // The current model is selected by its display name, which works only once the items have been
    // added.
    ModPubFun::SetComboText(Combo1[0], QString::fromStdString(ModModel::GetModelShowName(gModel)));

    Combo1[1]->clear();
    // The row of each text is the band index, so the order of BandTexts must be kept. The length
    // is passed along, so the text needs no terminating zero.
    for (const auto band : Edition::CurrentProfile().BandTexts)
        Combo1[1]->addItem(QString::fromUtf8(band.data(), static_cast<qsizetype>(band.size())));
}

void FrmModel::ShowByData() {
    // An index outside the list leaves the band box blank instead of showing a wrong band: with
    // eight entries, 7 selects the last one and 8 gives -1.
    Combo1[1]->setCurrentIndex(gBandIndex >= 0 && gBandIndex < Combo1[1]->count() ? gBandIndex : -1);
}

void FrmModel::CommandOK_Click() {
    // With no model selected the data is invalid and the code passed on is an empty string.
    // Likewise the band is -1 when its box is blank. The dialog closes whatever ApplyModelChoice
    // did.
    const QVariant data = Combo1[0]->currentData();
    const std::string code = data.isValid() ? data.toString().toStdString() : std::string();
    ModModel::ApplyModelChoice(code, Combo1[1]->currentIndex());
    accept();
}

void FrmModel::CommandCancel_Click() {
    reject();
}
