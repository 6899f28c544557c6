#pragma once
// Live and peak heap bytes of this test program, counted in a replaced operator new and
// delete. Counting requests rather than resident pages keeps the figure meaningful under
// AddressSanitizer, whose own bookkeeping is large.

#include <cstddef>

namespace HeapPeak {

size_t LiveBytes();
// The highest LiveBytes() since the last ResetPeak().
size_t PeakBytes();
void ResetPeak();

}  // namespace HeapPeak
