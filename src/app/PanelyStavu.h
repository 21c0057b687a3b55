#pragma once

// The panels of the main window's status bar, left to right.
namespace app::panel {

constexpr int kPripojeni = 0;          // connection state
constexpr int kOpakovanaPripojeni = 1; // count of re-connections
constexpr int kUzivatel = 2;           // the logged-in user
constexpr int kCinnost = 3;            // text of a background activity
constexpr int kPocet = 4;              // labels; a progress bar follows them

} // namespace app::panel
