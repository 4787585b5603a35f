#pragma once
// Helpers of the printing tests: the print dialog answered with a PDF file,
// the PDF read back as text (poppler's pdftotext), rows and page numbers found
// in that text, and a snapshot of the radio data.

#include "core/records/RadioData.h"
#include "platform/PrinterDevice.h"

#include <QPageSize>
#include <QPrinter>
#include <QProcess>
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
            return true;
        });
    }
    ~PdfChoice() { Platform::SetPrintDialogHook(nullptr); }
    PdfChoice(const PdfChoice&) = delete;
    PdfChoice& operator=(const PdfChoice&) = delete;

    std::vector<Platform::PrintDialogForm> forms;
    bool answerOk = true;
};

// The PDF's text laid out as printed, pages ending with a form feed.
inline QString PdfText(const QString& path) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!p.waitForFinished(60000) || p.exitCode() != 0) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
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
