#pragma once
// `squad ghosts`: lists the ghost runs recorded in a player's data folder, for developers and
// support.
//
//   squad ghosts [--data-dir D]     one JSON object per recording, in a JSON array
//
// Each entry names the stage (the ghost id), the ghost number, the file, and the recording's
// time in seconds, frame rate and number of samples; a file that does not hold a recording is
// listed with "error" instead. Only the ghost folder is read and nothing is written, so a
// read-only folder works and a running game is not disturbed. Exit status: 0 listed (also when
// there are none), 1 no data folder can be found, 2 bad arguments.

#include <ostream>

namespace Squad
{

// argv holds the arguments after "ghosts".
int RunGhostsTool(int argc, char** argv, std::ostream& out, std::ostream& err);

} // namespace Squad
