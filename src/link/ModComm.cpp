// The blank image and the progress percentage.

#include "link/ModComm.h"

namespace ModComm {

void InitCommData(TCommImage& image) {
    ModCommImage::InitImage(image);
}

int16_t ProgressPercent(int32_t count, int32_t total) {
    const int64_t num = int64_t{count} * 100;
    const int64_t den = int64_t{total} + 1;
    if (den <= 0) return 0;
    int64_t q = num / den;
    const int64_t r2 = (num % den) * 2;
    // An exact half goes to the even neighbour: 1 of 7 is 100 / 8 = 12.5 and stays 12, 3 of 7 is
    // 37.5 and becomes 38.
    if (r2 > den || (r2 == den && (q & 1) != 0)) ++q;
    return static_cast<int16_t>(q);
}

} // namespace ModComm
