#pragma once
// For tests only: the lengths of a layout's records as its field lists give them
// (defined in core/files/FileLayouts.cpp; the program reads the lengths from the
// profile row, which the tests hold against these).

#include "core/edition/EditionProfile.h"

#include <cstddef>

namespace FileLayout {

std::size_t DataRecordLength(TFileLayout layout);
std::size_t ChannelRecordLength(TFileLayout layout);

} // namespace FileLayout
