/*
 * Shows the print dialog and records a report as positioned text runs, page by page. Print stores
 * each run with the font and position in force at that moment, so a later font change leaves
 * earlier text as it was. EndDoc then replays the runs through a single QPainter. Text is measured
 * with the printer's own metrics, so widths and line heights are in the units the runs are drawn
 * in. Once EndDoc has been called, Print, NewPage and EndDoc throw PrintFailure.
 */
#include "platform/PrinterDevice.h"
#include "platform/testing/PrinterDeviceForTests.h"

#include "core/settings/FileIO.h"

#include <QFile>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <utility>

namespace Platform {

namespace {

// The static inside the function is built on first use, so the hook can be set whatever order the
// program's globals start in. While it is empty, the real dialog is shown.
std::function<bool(QPrinter&, PrintDialogForm)>& Hook() {
    static std::function<bool(QPrinter&, PrintDialogForm)> hook;
    return hook;
}

} // namespace

bool ShowPrintDialog(QWidget* parent, QPrinter& printer, PrintDialogForm form) {
    if (Hook()) return Hook()(printer, form);
    QPrintDialog dialog(&printer, parent);
    QAbstractPrintDialog::PrintDialogOptions options = QAbstractPrintDialog::PrintToFile;
    if (form == PrintDialogForm::Print) {
        options |= QAbstractPrintDialog::PrintShowPageSize;
    } else {
        // The set-up form: printer, paper and orientation only.
        options |= QAbstractPrintDialog::PrintShowPageSize;
        dialog.setWindowTitle(QPrintDialog::tr("Print Setup"));
    }
    dialog.setOptions(options);
    return dialog.exec() == QDialog::Accepted;
}

void SetPrintDialogHook(std::function<bool(QPrinter&, PrintDialogForm)> hook) {
    Hook() = std::move(hook);
}

QString PrintFontFamily() {
    return QStringLiteral("Arial");
}

QtPagePrinter::QtPagePrinter(QPrinter& printer) : printer_(printer) {
    width_ = printer.width();
    height_ = printer.height();
    if (width_ <= 0 || height_ <= 0) throw PrintFailure("The printer has no printable area.");
    font_ = QFont(PrintFontFamily());
    font_.setPointSizeF(10);
    FontChanged();
    pages_.emplace_back();
}

QtPagePrinter::~QtPagePrinter() = default;

void QtPagePrinter::FontChanged() {
    // Ascent and line height are cached for Print, so every change of font_ has to be followed by
    // this call.
    const QFontMetricsF metrics(font_, &printer_);
    ascent_ = metrics.ascent();
    lineHeight_ = metrics.lineSpacing();
}

void QtPagePrinter::SetFontSize(double points) {
    // Written as a negation so that NaN is refused along with zero and negative sizes.
    if (!(points > 0)) throw PrintFailure("Invalid font size.");
    font_.setPointSizeF(points);
    FontChanged();
}

void QtPagePrinter::SetFontBold(bool bold) {
    font_.setBold(bold);
    FontChanged();
}

double QtPagePrinter::TextWidth(std::string_view text) {
    const QFontMetricsF metrics(font_, &printer_);
    return metrics.horizontalAdvance(QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
}

void QtPagePrinter::Print(std::string_view text) {
    if (ended_) throw PrintFailure("The document has ended.");
    std::string_view rest = text;
    while (true) {
        // "A\r\nB" gives two lines. "A\r\n" gives A and an empty line, which records nothing but
        // still moves y_ down, so y_ advances by two line heights.
        const std::size_t end = rest.find("\r\n");
        const std::string_view line = rest.substr(0, end);
        // y_ is the top of the line, while drawText takes the baseline; the ascent makes up the
        // difference.
        if (!line.empty())
            pages_.back().push_back(
                {x_, y_ + ascent_, font_, QString::fromUtf8(line.data(), static_cast<qsizetype>(line.size()))});
        x_ = 0;
        y_ += lineHeight_;
        if (end == std::string_view::npos) break;
        rest.remove_prefix(end + 2);
    }
}

void QtPagePrinter::NewPage() {
    if (ended_) throw PrintFailure("The document has ended.");
    pages_.emplace_back();
    x_ = 0;
    y_ = 0;
}

void QtPagePrinter::EndDoc() {
    if (ended_) throw PrintFailure("The document has ended.");
    // Set before anything can fail, so a document whose printing failed cannot be ended a second
    // time.
    ended_ = true;
    // A page begun after the last text (each section ends with a new page) is not sent.
    while (pages_.size() > 1 && pages_.back().empty())
        pages_.pop_back();
    // A file printed to is a regular file or a new one: a named pipe, a device or
    // a folder of that name is never opened (a pipe nobody reads would hold the
    // program on the open).
    const QString file = printer_.outputFileName();
    if (!file.isEmpty() && !FileIO::IsFileTarget(QFile::encodeName(file).toStdString()))
        throw PrintFailure("The printer could not be opened.");
    QPainter painter;
    if (!painter.begin(&printer_)) throw PrintFailure("The printer could not be opened.");
    for (std::size_t p = 0; p < pages_.size(); ++p) {
        // The painter starts on the first page, so only the later ones need newPage.
        if (p > 0 && !printer_.newPage()) {
            painter.end();
            throw PrintFailure("The printer could not start a new page.");
        }
        for (const Item& item : pages_[p]) {
            painter.setFont(item.font);
            painter.drawText(QPointF(item.x, item.baseline), item.text);
        }
    }
    if (!painter.end() || printer_.printerState() == QPrinter::Error)
        throw PrintFailure("The printer reported an error.");
}

} // namespace Platform
