#pragma once
// A freed picture's pixels go back to the system at once. glibc raises its
// threshold for serving big blocks from mmap each time one is freed: later
// pictures then come from the heap and, under live smaller blocks, are never
// given back, so memory grew in steps with each screen or screenshot. A
// fixed threshold keeps big blocks in mmap, returned whole when freed. Call
// it first thing in main.
namespace host {

void giveBigBlocksBack();

}  // namespace host
