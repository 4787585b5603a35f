#include "forms/BoxNames.h"

#include <QStringList>
#include <QWidget>

namespace BoxNames {

QString Plain(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    for (qsizetype i = 0; i < caption.size(); ++i) {
        if (caption[i] == QLatin1Char('&') && i + 1 < caption.size()) {
            out += caption[++i]; // "&x" reads "x", "&&" reads "&"
            continue;
        }
        out += caption[i];
    }
    return out;
}

void Name(QWidget* box, std::initializer_list<QString> captions) {
    if (!box) return;
    QStringList parts;
    for (const QString& caption : captions) {
        const QString plain = Plain(caption).trimmed();
        if (!plain.isEmpty()) parts << plain;
    }
    box->setAccessibleName(parts.join(QLatin1Char(' ')));
}

QString FirstLine(const QString& text) {
    qsizetype end = 0;
    while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
        ++end;
    return text.left(end);
}

} // namespace BoxNames
