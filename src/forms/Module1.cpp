/*
 * Puts the language file's texts on a form by reading the ids that SetLangId and SetNameId stored
 * as dynamic properties. Set the ids first, then call LoadFormLang, which handles the form's title
 * and font, then its actions, then its widgets. Nothing but the ids is kept on the objects, so a
 * later call fetches every text anew. Captions keep their access-key marks, while tool tips and
 * accessible names go through PlainLang.
 */
#include "forms/Module1.h"

#include "core/ModFunLang.h"

#include <QAbstractButton>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMenu>
#include <QRegularExpression>
#include <QTabWidget>

namespace Module1 {

namespace {

// A missing property fails the conversion, and a zero or negative id is refused too; both give 0,
// which the callers' if conditions skip.
int IdOf(const QObject* object, const char* property) {
    bool ok = false;
    const int id = object->property(property).toInt(&ok);
    return ok && id > 0 ? id : 0;
}

void LocaliseAction(QAction* action) {
    if (const int id = IdOf(action, kLangId)) action->setText(Lang(id));
    if (const int id = IdOf(action, kLangTipId)) action->setToolTip(PlainLang(id));
    // The buttons that show the action (a tool bar's) are named after it.
    if (const int id = IdOf(action, kLangNameId)) {
        const QString name = PlainLang(id);
        // Only buttons already showing the action are reached; one added later keeps its own name
        // until the next LoadFormLang.
        for (QObject* shown : action->associatedObjects())
            if (auto* button = qobject_cast<QAbstractButton*>(shown)) button->setAccessibleName(name);
    }
}

void LocaliseWidget(QWidget* w) {
    if (const int id = IdOf(w, kLangId)) {
        if (auto* label = qobject_cast<QLabel*>(w))
            label->setText(Lang(id));
        else if (auto* button = qobject_cast<QAbstractButton*>(w))
            button->setText(Lang(id));
        else if (auto* box = qobject_cast<QGroupBox*>(w))
            box->setTitle(Lang(id));
        else if (auto* menu = qobject_cast<QMenu*>(w))
            menu->setTitle(Lang(id));
    }
    if (const int id = IdOf(w, kLangTipId)) w->setToolTip(PlainLang(id));
    if (const int id = IdOf(w, kLangNameId)) w->setAccessibleName(PlainLang(id));
    if (auto* tabs = qobject_cast<QTabWidget*>(w)) {
        for (int i = 0; i < tabs->count(); ++i) {
            QWidget* page = tabs->widget(i);
            // A page's caption belongs to the tab bar, so its id is read here through the tab
            // widget, and LocaliseWidget has no caption branch for a plain page.
            if (const int id = IdOf(page, kLangId)) tabs->setTabText(i, Lang(id));
            if (const int id = IdOf(page, kLangTipId)) tabs->setTabToolTip(i, PlainLang(id));
        }
    }
}

} // namespace

QString Lang(long id) {
    return QString::fromStdString(ModFunLang::GetLangText(id));
}

QString Option(long id) {
    return QString::fromStdString(ModFunLang::GetOptionText(id));
}

QString PlainLang(long id) {
    static const QRegularExpression accessKey(QStringLiteral("\\(&[^)]\\)"));
    QString t = Lang(id);
    // This has to come before the loop, which would strip just the "&" and turn "Open(&O)" into
    // "Open(O)" instead of "Open".
    t.remove(accessKey);
    QString out;
    for (int i = 0; i < t.size(); ++i) {
        if (t[i] == QLatin1Char('&')) {
            // The index moves past the second "&" so that it is not taken for a mark: "A && &B"
            // gives "A & B".
            if (i + 1 < t.size() && t[i + 1] == QLatin1Char('&')) out += t[++i];
            continue;
        }
        out += t[i];
    }
    return out;
}

void SetLangId(QObject* object, int captionId, int tipId) {
    object->setProperty(kLangId, captionId);
    object->setProperty(kLangTipId, tipId);
}

void SetNameId(QObject* object, int nameId) {
    object->setProperty(kLangNameId, nameId);
}

void LoadFormLang(QWidget* form) {
    if (const int id = IdOf(form, kLangId)) form->setWindowTitle(Lang(id));

    const QString fontName = QString::fromStdString(ModFunLang::GetLangText(20));
    bool sizeOk = false;
    const int fontSize = QString::fromStdString(ModFunLang::GetLangText(21)).trimmed().toInt(&sizeOk);
    // Name and size apply independently; a size text that is no positive number keeps the form's
    // present size.
    if (!fontName.isEmpty() || (sizeOk && fontSize > 0)) {
        QFont f = form->font();
        if (!fontName.isEmpty()) f.setFamily(fontName);
        if (sizeOk && fontSize > 0) f.setPointSize(fontSize);
        form->setFont(f);
    }

    // findChildren searches below the form and leaves out the form itself, hence the separate
    // title step above.
    for (QAction* a : form->findChildren<QAction*>())
        LocaliseAction(a);
    for (QWidget* w : form->findChildren<QWidget*>())
        LocaliseWidget(w);
}

} // namespace Module1
