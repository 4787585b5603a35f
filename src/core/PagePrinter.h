#pragma once
// The page printer the printed report is written to: a print position that can
// be read and set, the printable width and height in the same units, a font size
// in points with bold on or off, the running page number, text widths, printing
// a text that ends its line, new pages and the end of the document. The
// platform provides the real one (platform/PrinterDevice.h); tests use their own.
//
// Every operation may fail; a failure is thrown as PrintFailure and ends the run.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

class PrintFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class PagePrinter {
public:
    virtual ~PagePrinter() = default;

    // The print position, measured from the top left of the printable area.
    virtual double CurrentX() const = 0;
    virtual double CurrentY() const = 0;
    virtual void SetCurrentX(double x) = 0;
    virtual void SetCurrentY(double y) = 0;
    // The printable area.
    virtual double ScaleWidth() const = 0;
    virtual double ScaleHeight() const = 0;
    virtual void SetFontSize(double points) = 0;
    virtual void SetFontBold(bool bold) = 0;
    // 1 on the document's first page; each new page adds one.
    virtual int32_t Page() const = 0;
    // The width of a UTF-8 text in the current font.
    virtual double TextWidth(std::string_view text) = 0;
    // Prints a UTF-8 text at the print position and ends the line: the position
    // returns to the left edge, one line of the current font lower. A CR LF pair
    // inside the text also ends a line ("abc\r\n" leaves one empty line).
    virtual void Print(std::string_view text) = 0;
    virtual void NewPage() = 0;
    // Sends the document; nothing reaches the printer before it.
    virtual void EndDoc() = 0;
};
