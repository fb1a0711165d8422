#pragma once
// The page's view of the game (WebBridge.cpp): what the page's frame loop tells it.

// A frame of the page's loop took `milliseconds` of the main thread (the game's work and its drawing calls),
// `musicMilliseconds` of them making the race music in spare time.
void WebFrameTimed(double milliseconds, double musicMilliseconds);
