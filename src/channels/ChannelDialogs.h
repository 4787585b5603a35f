#pragma once
// The single-channel editor, the banks and the batch editor, opened for the main
// window (apps/common: ProgramDialogs). Each opens its dialog modally over
// `parent` and returns when it has closed.

#include <cstdint>

class QWidget;

namespace ChannelDialogs {

void OpenBank(QWidget* parent);
// The editor of the channel at grid row `row` (1..206; gCurChannel := row).
void OpenChannel(QWidget* parent, int16_t row);
void OpenBatch(QWidget* parent);

} // namespace ChannelDialogs
