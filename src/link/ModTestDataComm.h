#pragma once
// The factory test block on the link: in factory test-data mode a read fetches
// the radio's block before the first data block; a write opens with the
// factory-mode entry command, reads the radio's block, keeps its bytes 0, 1 and
// 15, writes the merged block and restarts with the ordinary programming command
// before the data blocks (a Retry before the block is written opens with the
// entry command again). The step machine does the sending (ModCommFun, its
// factory test-data handler); this is what the program does with the block.

#include "core/ModTestData.h"
#include "link/proto/CommHost.h"

namespace ModTestData {

// A data reply for address 0x0000 with 16 bytes and a right checksum.
bool IsTestDataReply(const CommBytes& reply);
// Read: gTestData := the reply's 16 bytes (a reply of another shape is ignored).
void SaveReadTestData(const CommBytes& reply);
// Write: gTestData := gTestData with the radio's bytes 0, 1 and 15.
void MergeTestData(const CommBytes& reply);

} // namespace ModTestData
