// The scan and alert blocks.

#include "link/image/FieldCodec.h"
#include "link/image/ModCommImage.h"

namespace ModCommImage {

using namespace Codec;

// ---- scan and alert ------------------------------------------------------------------------

namespace {

// Record bytes `from` to `from + count - 1` of a small record at addr, unchanged.
template <class IO, class R>
void RecordBytes(IO& io, int32_t addr, R& rec, std::size_t from, std::size_t count) {
    // Works on a copy of the whole record, so that on unpacking the bytes outside the requested
    // run go back with the values they had.
    auto bytes = rec.bytes();
    for (std::size_t k = 0; k < count; ++k)
        Byte(io, addr + static_cast<int32_t>(k), bytes[from + k]);
    // Compiled for unpacking only, which lets the packers pass a const record.
    if constexpr (!IO::kPack) rec.setBytes(bytes);
}

template <class IO, class S> void MapScan(IO& io, S& scan) {
    RecordBytes(io, kScanBlock, scan, 0, kScanBytes);
}

template <class IO, class A> void MapAlert(IO& io, A& alert) {
    RecordBytes(io, kAlertBlock, alert, 0, kAlertBytesBeforeGap);
    // The record index runs on while the address jumps the gap: with 7 bytes before it, record
    // byte 7 lands at the tail address. On unpacking this second call starts from the bytes the
    // first one stored.
    RecordBytes(io, kAlertBlockTail, alert, kAlertBytesBeforeGap, kAlertBytes - kAlertBytesBeforeGap);
}

} // namespace

void PackScan(TCommImage& image, const TScanData& scan) {
    Pack(image, [&](auto& io) { MapScan(io, scan); });
}

TScanData UnpackScan(const TCommImage& image) {
    TScanData s;
    Unpack(image, [&](auto& io) { MapScan(io, s); });
    return s;
}

void PackAlert(TCommImage& image, const TAlertData& alert) {
    Pack(image, [&](auto& io) { MapAlert(io, alert); });
}

TAlertData UnpackAlert(const TCommImage& image) {
    TAlertData a;
    Unpack(image, [&](auto& io) { MapAlert(io, a); });
    return a;
}

} // namespace ModCommImage
