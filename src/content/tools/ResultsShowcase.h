#pragma once

// Scenes that play the results window of a sample run over a plain sky, without driving it first: for
// looking at the window in every language and size ("--scene ResultsShowcase --screenshot shot.png --frames
// 400"). The sample run is a mission of its own, added to the board and removed again by the results; the
// experience and money are paid into the store like those of a real run, so use a scratch --data-dir.
namespace ResultsShowcase {
// Registers "ResultsShowcase" (score 5000 with a drift of 800 still running, cargo at 80 %, both boxes
// delivered, 10 stars, 20 coins) and "ResultsShowcasePartial" (score 2400, cargo at 50 %, one box of three
// delivered, 3 stars, 4 coins).
void Register();
} // namespace ResultsShowcase
