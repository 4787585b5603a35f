/*
 * Keeps a list of serial ports on screen in step with the adapters plugged in and lets the user
 * pick one. The constructor and then a one-second timer read ModSetComm2::ListPorts into choice_,
 * and the combo box is only a picture drawn from choice_. A pick travels the other way, from the
 * box into choice_, and OK hands choice_ to ApplyPortChoice. The two free functions take the box
 * and the choice as arguments, so they need no dialog of this class.
 */
#include "mainwindow/FrmComSet.h"
#include "forms/DialogParts.h"

#include "core/ModFunLang.h"
#include "forms/ComboHelpers.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>

namespace {
QString LangText(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}
} // namespace

FrmComSet::FrmComSet(QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("FrmComSet"));
    setModal(true);
    setWindowFlag(Qt::WindowContextHelpButtonHint, false);

    auto* row = MakeLabelComboRow(this, Label1, Combo1, 1800);

    auto* buttons = MakeOkCancelRow(this, CommandOK, CommandCancel);

    auto* main = new QVBoxLayout(this);
    main->addLayout(row);
    main->addLayout(buttons);

    ReShowComPortTimer = new QTimer(this);
    ReShowComPortTimer->setObjectName(QStringLiteral("ReShowComPortTimer"));
    ReShowComPortTimer->setInterval(1000);

    // activated fires for the user's own picks and not for setCurrentIndex, so a redraw by the
    // timer cannot come back as a choice.
    connect(Combo1, qOverload<int>(&QComboBox::activated), this, &FrmComSet::Combo1_Click);
    connect(CommandOK, &QPushButton::clicked, this, &FrmComSet::CommandOK_Click);
    connect(CommandCancel, &QPushButton::clicked, this, &FrmComSet::CommandCancel_Click);
    connect(ReShowComPortTimer, &QTimer::timeout, this, &FrmComSet::ReShowComPortTimer_Timer);

    setWindowTitle(LangText(1401));
    Label1->setText(LangText(1402));
    ModPubFun::ShowOkCancelByLanguage(this);

    // The first fill happens here because the first tick comes a full second later.
    choice_.Load(ModSetComm2::ListPorts());
    ShowChoice();
    ReShowComPortTimer->start();
}

FrmComSet::~FrmComSet() {
    ReShowComPortTimer->stop();
}

void ShowPortChoice(QComboBox* combo, const ModSetComm2::TPortChoice& choice) {
    // Clearing and filling would each report a changed index; the blocker holds these signals back
    // until the function returns.
    const QSignalBlocker block(combo);
    combo->clear();
    for (std::size_t i = 0; i < choice.Items().size(); ++i) {
        combo->addItem(QString::fromStdString(choice.Items()[i]));
        // The device behind the number, for the user who has several adapters.
        if (!choice.Devices()[i].empty())
            combo->setItemData(static_cast<int>(i), QString::fromStdString(choice.Devices()[i]),
                               Qt::ToolTipRole);
    }
    // This must follow the loop: Qt makes the first item added to an empty box current by itself.
    combo->setCurrentIndex(choice.Selected());
}

bool RefreshPortChoice(QComboBox* combo, ModSetComm2::TPortChoice& choice,
                       const ModSetComm2::TPortList& ports) {
    // The entry an open list highlights, by its device.
    QAbstractItemView* open = combo->view()->isVisible() ? combo->view() : nullptr;
    // The device name is copied before Refresh can renumber the ports, because a row number alone
    // could then mean another port. If the highlighted device moves from row 1 to port 3, the
    // highlight follows it to row 2 (port - 1).
    std::string highlighted;
    if (open) {
        const int row = open->currentIndex().row();
        if (row >= 0 && row < static_cast<int>(choice.Devices().size()))
            highlighted = choice.Devices()[static_cast<std::size_t>(row)];
    }
    // With unchanged ports the box is not touched at all, so an open list is not disturbed every
    // second.
    if (!choice.Refresh(ports)) return false;
    ShowPortChoice(combo, choice);
    if (open && !highlighted.empty())
        if (const int16_t port = ModSetComm2::PortOfDevice(choice.Devices(), highlighted); port > 0)
            open->setCurrentIndex(
                combo->model()->index(port - 1, combo->modelColumn(), combo->rootModelIndex()));
    return true;
}

void FrmComSet::ShowChoice() {
    ShowPortChoice(Combo1, choice_);
}

void FrmComSet::ReShowComPortTimer_Timer() {
    RefreshPortChoice(Combo1, choice_, ModSetComm2::ListPorts());
}

void FrmComSet::Combo1_Click(int index) {
    choice_.Choose(index);
}

void FrmComSet::CommandOK_Click() {
    // The timer stops first so that no tick can change choice_ while it is being applied, for
    // instance while a message about a failed write is open.
    ReShowComPortTimer->stop();
    ModSetComm2::ApplyPortChoice(choice_); // a failed write has been shown; the port is used anyway
    accept();
}

void FrmComSet::CommandCancel_Click() {
    ReShowComPortTimer->stop();
    reject();
}
