#pragma once
// The printer behind the printed report: the system print dialog and a page
// printer over QPrinter.
//
// The page printer keeps every page until the document ends: only EndDoc opens
// the printer and sends the pages, so a run that fails half-way sends nothing.

#include "core/PagePrinter.h"

#include <QFont>
#include <QString>

#include <vector>

class QPrinter;
class QWidget;

namespace Platform {

// The two forms of the print dialog: the ordinary one, and the set-up form in
// which printer, paper and orientation are chosen.
enum class PrintDialogForm { Print, Setup };

// Shows the print dialog for the printer; false when the user cancelled. The
// dialog offers printing to a PDF file, also without any printer installed.
bool ShowPrintDialog(QWidget* parent, QPrinter& printer, PrintDialogForm form);

// The printed report's font ("Arial", which the system may stand in for).
QString PrintFontFamily();

class QtPagePrinter : public PagePrinter {
public:
    // Units are the printer's device pixels; the printable area is the
    // printer's page rectangle as it stands when the object is made.
    explicit QtPagePrinter(QPrinter& printer);
    ~QtPagePrinter() override;

    double CurrentX() const override { return x_; }
    double CurrentY() const override { return y_; }
    void SetCurrentX(double x) override { x_ = x; }
    void SetCurrentY(double y) override { y_ = y; }
    double ScaleWidth() const override { return width_; }
    double ScaleHeight() const override { return height_; }
    void SetFontSize(double points) override;
    void SetFontBold(bool bold) override;
    int32_t Page() const override { return static_cast<int32_t>(pages_.size()); }
    double TextWidth(std::string_view text) override;
    void Print(std::string_view text) override;
    void NewPage() override;
    void EndDoc() override;

private:
    struct Item {
        double x;
        double baseline;
        QFont font;
        QString text;
    };
    void FontChanged();

    QPrinter& printer_;
    double width_ = 0;
    double height_ = 0;
    double x_ = 0;
    double y_ = 0;
    QFont font_;
    double ascent_ = 0;
    double lineHeight_ = 0;
    std::vector<std::vector<Item>> pages_;
    bool ended_ = false;
};

} // namespace Platform
