#pragma once
// The one look of the game's screens: palette, type sizes, spacing and corner radii. Every screen takes its
// colours and measures from here (through the interface kit, UiKit.h), so a change here changes every
// screen. Sizes are in the 1080 x 1920 reference units of a portrait phone.

#include "platform/math/Color.h"

namespace Theme {
// Text on cream and white cards.
inline const Color kInk = Color::FromBytes(58, 46, 57);
// Captions, hints and figures of lesser weight (dark enough for 4.5:1 on cards and pages).
inline const Color kMuted = Color::FromBytes(105, 94, 103);
// Cards and windows.
inline const Color kCream = Color::FromBytes(255, 248, 236);
// Behind the full-screen panels and the loading cover; light enough for red and green words on it.
inline const Color kPage = Color::FromBytes(255, 238, 218);
// The fills below carry white labels and icons, so each is dark enough for 4.5:1 against white (the
// accessibility guidelines' least for text); green and red words also reach it on cards and pages.
// The main accent: headers, arrows, the run's progress, the first action.
inline const Color kOrange = Color::FromBytes(200, 74, 12);
// Go, buy, delivered.
inline const Color kGreen = Color::FromBytes(30, 130, 60);
// Close, warnings, missing money.
inline const Color kRed = Color::FromBytes(196, 50, 36);
// Coins and money on the dark bars (top bar, header pills).
inline const Color kYellow = Color::FromBytes(255, 194, 51);
// Praise and banked points over the race window's dark drift card.
inline const Color kPaleYellow = Color::FromBytes(255, 214, 90);
// Coins and money on white and cream cards, where the yellow would not stand out.
inline const Color kGold = Color::FromBytes(150, 100, 0);
// Bars and car figures.
inline const Color kBlue = Color::FromBytes(25, 110, 190);
// Buttons of the second choice on the race windows (back to the office, rating).
inline const Color kDeepBlue = Color::FromBytes(45, 100, 190);
// The office's main screen: its top bar, room buttons and secondary buttons.
inline const Color kNavy = Color::FromBytes(38, 58, 96);
// Labels on navy.
inline const Color kNavyMuted = Color::FromBytes(160, 184, 212);
// The backdrop of a promotion.
inline const Color kNight = Color::FromBytes(28, 34, 58);
// The dimmed screen behind a window or an office panel.
inline const Color kWindowShade{0, 0, 0, 0.5f};
// The darker screen of a wait layer, which holds back every touch meanwhile.
inline const Color kWaitShade{0.1f, 0.08f, 0.12f, 0.7f};

// Type sizes: window and panel titles, the header of a full-screen panel, body text, captions and the
// smallest size a label may shrink to.
inline constexpr int kTitleSize = 80;
inline constexpr int kHeaderSize = 60;
inline constexpr int kBodySize = 48;
inline constexpr int kCaptionSize = 38;
inline constexpr int kSmallestSize = 14;

// Spacing: a screen's margin, the inset of a card from its page's edges, and the inset of a bar's fill in
// its frame.
inline constexpr float kMargin = 40;
inline constexpr float kCardInset = 32;
inline constexpr float kBarInset = 6;

// Corner radii of the pictures the kit draws with, in pixels of their 128-pixel sources: cards, buttons,
// bars.
inline constexpr float kCardRadius = 36;
inline constexpr float kButtonRadius = 40;
inline constexpr float kBarRadius = 30;

// The race's brake button: dark glass under a white arrow, so the arrow reads on a pale road and on snow;
// pressed, the glass turns red and the arrow pink.
inline const Color kBrakeBack = Color{kInk.r, kInk.g, kInk.b, 0.6f};
inline const Color kBrakeBackPressed = Color::FromBytes(150, 30, 30, 170);
inline const Color kBrakeArrow = Color{1, 1, 1, 0.95f};
inline const Color kBrakeArrowPressed = Color::FromBytes(255, 205, 205);
} // namespace Theme
