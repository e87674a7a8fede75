#pragma once
// Runs the game: sets up the platform (window or headless), the data folder, the settings store and
// the clock, loads the game scene and runs the frame loop until the game quits.
#include "app/options.h"

namespace zd {

/// Returns the process exit code: 0 after a normal quit (settings committed), 1 when the scene cannot
/// be loaded, 2 for bad options or files.
int RunGame(const Options& options);

}  // namespace zd
