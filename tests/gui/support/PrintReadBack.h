#pragma once
// Helpers of the printing tests: the print dialog answered with a PDF file,
// the PDF read back as text (poppler's pdftotext) or as words with their boxes,
// rows and page numbers found in that text, and a snapshot of the radio data.

#include "core/records/RadioData.h"
#include "platform/PrinterDevice.h"
#include "platform/testing/PrinterDeviceForTests.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace PrintReadBack {

// Stands for the user's choice in the print dialog: a PDF file of the given
// paper, or Cancel. Records the forms of the dialog that were asked for.
class PdfChoice {
public:
    explicit PdfChoice(QString path, QPageSize::PageSizeId paper = QPageSize::Legal) {
        Platform::SetPrintDialogHook([this, path, paper](QPrinter& printer, Platform::PrintDialogForm form) {
            forms.push_back(form);
            if (!answerOk) return false;
            printer.setOutputFormat(QPrinter::PdfFormat);
            printer.setOutputFileName(path);
            printer.setPageSize(QPageSize(paper));
            printable = printer.pageLayout().paintRect(QPageLayout::Point);
            return true;
        });
    }
    ~PdfChoice() { Platform::SetPrintDialogHook(nullptr); }
    PdfChoice(const PdfChoice&) = delete;
    PdfChoice& operator=(const PdfChoice&) = delete;

    std::vector<Platform::PrintDialogForm> forms;
    bool answerOk = true;
    // The printable area of the paper chosen last, in points from the paper's top left.
    QRectF printable;
};

// The PDF's text laid out as printed, pages ending with a form feed.
inline QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// A word of the PDF with its box in points from the top left of its page (page 1 first).
struct Word {
    int page = 0;
    double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
    QString text;
};

// The PDF's words as pdftotext -bbox gives them.
inline std::vector<Word> PdfWords(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    static const QRegularExpression item(
        QStringLiteral("<page |<word xMin=\"([-0-9.]+)\" yMin=\"([-0-9.]+)\" xMax=\"([-0-9.]+)\" "
                       "yMax=\"([-0-9.]+)\">([^<]*)</word>"));
    std::vector<Word> words;
    int page = 0;
    for (auto it = item.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QStringLiteral("<page ")) {
            ++page;
            continue;
        }
        QString text = m.captured(5);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<"))
            .replace(QStringLiteral("&gt;"), QStringLiteral(">"))
            .replace(QStringLiteral("&quot;"), QStringLiteral("\""))
            .replace(QStringLiteral("&apos;"), QStringLiteral("'"))
            .replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        words.push_back({page, m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                         m.captured(4).toDouble(), text});
    }
    return words;
}

inline QStringList Pages(const QString& text) {
    QStringList pages = text.split(QLatin1Char('\f'));
    if (!pages.isEmpty() && pages.back().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// True when a line holds the texts in this order, one after another (cells of
// one print row); empty cells are left out.
inline bool HasRow(const QString& text, const QStringList& cells) {
    QStringList parts;
    for (const QString& c : cells)
        if (!c.trimmed().isEmpty()) parts << QRegularExpression::escape(c.trimmed());
    return QRegularExpression(QStringLiteral("(^|\\s)") + parts.join(QStringLiteral("[ \\t]+")) +
                                  QStringLiteral("(\\s|$)"),
                              QRegularExpression::MultilineOption)
        .match(text)
        .hasMatch();
}

// The footer "- n -" (the text reader may drop the blanks inside it) on a line of its own.
inline bool HasPageNumber(const QString& page, int n) {
    return QRegularExpression(QStringLiteral("\\n\\s*-\\s*%1\\s*-\\s*(\\n|$)").arg(n)).match(page).hasMatch();
}

// The radio data and every channel record, field by field.
struct DataSnapshot {
    TRadioData data;
    TChannelArray channels;
    bool operator==(const DataSnapshot&) const = default;
};
inline DataSnapshot Snapshot() {
    return {gRadioData, gChannel};
}

} // namespace PrintReadBack
