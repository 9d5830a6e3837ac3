#pragma once
// The one check of a C stream that a run writes: the stream is complete only when every write
// reached the file and it closed. The writer that finds a file not complete stops the run with
// its numbered message (the design checks with their fatal message); a short file never ends in
// success.

#include <cstdio>

namespace calc::run::base {

// Flushes and closes `file` (nothing for null): true when every write reached the file, also
// one still in the stream's buffer, and the close succeeded.
bool close_output(std::FILE* file);

}  // namespace calc::run::base
