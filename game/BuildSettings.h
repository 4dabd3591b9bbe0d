#pragma once
// The few values of a build that are not content: where sharing points, the
// maker's page the rate button opens, the support address, and the texts of
// the about overlay. A port or a new release changes them here only.

namespace cf::settings {

inline constexpr const char* kGameTitle = "Cairnfall";
// The page a shared post links to.
inline constexpr const char* kStorePageURL = "https://orvane.github.io/cairnfall/";
// Opened by the rate button.
inline constexpr const char* kMakerPageURL = "https://orvane.github.io/";
inline constexpr const char* kSupportMail = "support@orvane.games";
inline constexpr const char* kSupportMailSubject = "Cairnfall support";

// About overlay.
inline constexpr const char* kCreditOne = "Game design: Orvane";
inline constexpr const char* kCreditTwo = "Art and sound: made in code";
inline constexpr const char* kMakerWebAddress = "orvane.github.io";
inline constexpr const char* kCopyright = "(c) 2026 Orvane. All rights reserved.";

}  // namespace cf::settings
