#pragma once
// For tests and benchmarks only: the batch editor's controls without the dialog
// (defined in channels/logic/FrmCHBatchApply.cpp).

#include "channels/logic/FrmCHBatchApply.h"

#include <string>

namespace FrmCHBatchApply {

// The controls as the dialog shows them when it opens (range, start texts,
// first choices, squelch level 3, encode tone as decode), with the given list
// texts; lists that depend on the data are left without a choice.
BatchControls StartControls(const std::string& noneText, const std::string& customText);

} // namespace FrmCHBatchApply
