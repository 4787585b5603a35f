/*
 * Switches the program's language from a list of two entries. The list row and gLanguage differ by
 * one, and ShowByData and CommandOK_Click convert between them in opposite directions. Nothing
 * changes until OK, which switches the language first and then updates what depends on it.
 */
#include "mainwindow/FrmLanguage.h"
#include "forms/DialogParts.h"

#include "core/ModFunLang.h"
#include "forms/ComboHelpers.h"
#include "platform/QtTranslations.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
QString LangText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}
} // namespace

FrmLanguage::FrmLanguage(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmLanguage"));
    setModal(true);

    auto* row = MakeLabelComboRow(this, Label1, Combo1, 2400);

    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(buttons);

    connect(CommandOK, &QPushButton::clicked, this, &FrmLanguage::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmLanguage::CommandCancel_Click);

    InitFormText();
    // The entries must exist before ShowByData selects one by its row.
    InitList();
    ShowByData();
}

void FrmLanguage::InitFormText() {
    setWindowTitle(LangText(1503));
    Label1->setText(LangText(1503));
    ModPubFun::ShowOkCancelByLanguage(this);
}

void FrmLanguage::InitList() {
    Combo1->clear();
    Combo1->addItem(LangText(1501));
    Combo1->addItem(LangText(1502));
}

void FrmLanguage::ShowByData() {
    // Language 2 is row 1; any other value falls back to row 0.
    Combo1->setCurrentIndex(gLanguage == 2 ? 1 : 0);
}

void FrmLanguage::CommandOK_Click() {
    // Row 0 becomes language 1 and row 1 becomes language 2. This runs first because the next call
    // already reads gLanguage.
    ModFunLang::SetLanguage(static_cast<int16_t>(Combo1->currentIndex() + 1));
    Platform::UseQtTranslations(gLanguage);
    ModFunLang::SetHelpFileByLanguage();
    // Emitted after the switch is complete, so a directly connected slot reads the new language;
    // it runs before the dialog closes.
    emit languageChanged();
    accept();
}

void FrmLanguage::CommandCancel_Click() {
    reject();
}
