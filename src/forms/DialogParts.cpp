/*
 * Builds rows of controls for small dialogs and chains their Tab order. The controls belong to the
 * dialog from the start, but a row comes back without a parent, so the caller must add it to a
 * layout.
 */
#include "forms/DialogParts.h"

#include "forms/Twips.h"

#include <QComboBox>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

QHBoxLayout* MakeOkCancelRow(QDialog* dialog, QPushButton*& ok, QPushButton*& cancel) {
    ok = new QPushButton(dialog);
    // ShowOkCancelByLanguage finds the buttons by these names and gives them their captions; none
    // are set here.
    ok->setObjectName(QStringLiteral("CommandOK"));
    ok->setDefault(true);
    cancel = new QPushButton(dialog);
    cancel->setObjectName(QStringLiteral("CommandCancel"));
    auto* row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(ok);
    row->addWidget(cancel);
    return row;
}

QHBoxLayout* MakeLabelComboRow(QDialog* dialog, QLabel*& label, QComboBox*& combo, double minTwips) {
    label = new QLabel(dialog);
    label->setObjectName(QStringLiteral("Label1"));
    combo = new QComboBox(dialog);
    combo->setObjectName(QStringLiteral("Combo1"));
    combo->setMinimumWidth(Platform::TwipsToPixels(minTwips));
    label->setBuddy(combo); // the caption a screen reader says for the list
    auto* row = new QHBoxLayout;
    row->addWidget(label);
    row->addWidget(combo, 1);
    return row;
}

// With a, null, b, c the pairs set are a-b and b-c: a null entry leaves previous as it was.
void ChainTabOrder(const std::vector<QWidget*>& controls) {
    QWidget* previous = nullptr;
    for (QWidget* control : controls) {
        if (!control) continue;
        if (previous) QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
