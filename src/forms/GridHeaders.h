#pragma once
// The header sections of the grids. A header that highlights its sections draws
// the section of the selected cell's column (and row) in bold, so a clicked cell
// widens that header text: a section's room is measured in the font it is drawn
// in at its widest.

class QHeaderView;

namespace GridHeaders {

// Whether the header may draw a section in the bold font (its section highlight).
bool DrawsBold(const QHeaderView* header);

// The width (pixels) that every line of a section's header text needs, the
// header's margins on both sides included; bold when the header may draw it bold.
int TextWidth(const QHeaderView* header, int section);

// The designed width of a section (pixels), or the width its text needs when
// that is more.
int WidthFor(const QHeaderView* header, int section, int designWidth);

} // namespace GridHeaders
