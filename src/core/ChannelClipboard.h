#pragma once
// The channel clipboard of the channel grid (gClipChannel; only grid 0 is
// served): copy, cut and paste of a whole channel record. It sits above both
// modules whose names its operations keep: cutting deletes through
// ModFreDataFun, pasting an empty clipboard deletes too, and both use the
// channel texts of ModShowFreFun.

#include <cstdint>

namespace ModShowFreFun {

// The first record numbered `no` with Used 1 copied into gClipChannel; without
// one the clipboard becomes empty (Used 0).
void CopyChannel(int gridIndex, int16_t no);
// The clipboard written to channel `no`: an existing record is overwritten (its
// number kept), else the record is appended with that number. An empty clipboard
// deletes the channel instead (ModFreDataFun::DeleteChannel), except VFO1 and
// VFO2, which always exist. Banks are not touched.
void PasteChannel(int gridIndex, int16_t no);

} // namespace ModShowFreFun

namespace ModFreDataFun {

// The channel copied to the clipboard (ModShowFreFun::CopyChannel), then deleted.
// Only grid 0 is served. VFO1 and VFO2 (205, 206) always exist: cutting them only
// copies. Without a record the clipboard is emptied and nothing is deleted.
void CutChannel(int gridIndex, int16_t no);

} // namespace ModFreDataFun
