/*
 * Applies the core list rules to real combo boxes. The list helpers copy the items out as UTF-8,
 * let the core overload that takes a vector decide, and turn its answer into a QString or an
 * index.
 */
#include "forms/ComboHelpers.h"

#include "core/ModFunLang.h"
#include "core/ModPubFun.h"

#include <QAbstractButton>
#include <QComboBox>

namespace ModPubFun {

std::vector<std::string> ComboItems(const QComboBox* combo) {
    std::vector<std::string> items;
    items.reserve(static_cast<std::size_t>(combo->count()));
    for (int i = 0; i < combo->count(); ++i)
        items.push_back(combo->itemText(i).toStdString());
    return items;
}

QString FindComboItem(const QComboBox* combo, const QString& text) {
    // The vector argument selects the core overload, so this is no call to itself.
    return QString::fromStdString(FindComboItem(ComboItems(combo), text.toStdString()));
}

QString GetComboItem(const QComboBox* combo, int index) {
    return QString::fromStdString(GetComboItem(ComboItems(combo), index));
}

int GetComboIndex(const QComboBox* combo, const QString& text, int def) {
    return GetComboIndex(ComboItems(combo), text.toStdString(), def);
}

void SetComboText(QComboBox* combo, const QString& text) {
    // Signals are not blocked here: a changed index runs the list's handlers.
    combo->setCurrentIndex(SetComboTextIndex(ComboItems(combo), text.toStdString()));
}

// Either button may be missing; the other still gets its caption.
void ShowOkCancelByLanguage(QWidget* form) {
    if (auto* ok = form->findChild<QAbstractButton*>(QStringLiteral("CommandOK")))
        ok->setText(QString::fromStdString(ModFunLang::GetLangText(101)));
    if (auto* cancel = form->findChild<QAbstractButton*>(QStringLiteral("CommandCancel")))
        cancel->setText(QString::fromStdString(ModFunLang::GetLangText(102)));
}

} // namespace ModPubFun
