/*
 * Measures the room a header section's text takes, from the model's text and font, and lets that
 * raise the designed width but never lower it.
 */
#include "forms/GridHeaders.h"

#include <QAbstractItemModel>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>

#include <algorithm>

namespace GridHeaders {

bool DrawsBold(const QHeaderView* header) {
    return header->highlightSections();
}

int TextWidth(const QHeaderView* header, int section) {
    const QAbstractItemModel* model = header->model();
    // Without a model or a text the result is 0, margins left out, so WidthFor keeps the designed
    // width.
    if (!model) return 0;
    const QString text = model->headerData(section, header->orientation(), Qt::DisplayRole).toString();
    if (text.isEmpty()) return 0;
    const QVariant sectionFont = model->headerData(section, header->orientation(), Qt::FontRole);
    QFont font = sectionFont.canConvert<QFont>() ? sectionFont.value<QFont>() : header->font();
    if (DrawsBold(header)) font.setBold(true);
    const QFontMetrics fm(font);
    const int margins = 2 * header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    int widest = 0;
    // The widest line decides: lines of 40 and 62 pixels with a margin of 4 give 62 + 8 = 70.
    for (const QString& line : text.split('\n'))
        widest = std::max(widest, fm.horizontalAdvance(line));
    return widest + margins;
}

int WidthFor(const QHeaderView* header, int section, int designWidth) {
    return std::max(designWidth, TextWidth(header, section));
}

} // namespace GridHeaders
