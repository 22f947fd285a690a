#pragma once

namespace vellicor {

// The maker's web site and support address, shown by the Help menu, the
// Single File page and the About box.
inline constexpr char kWebSiteAddress[] = "https://www.vellicor.org/";
inline constexpr char kSupportEmail[] = "support@vellicor.org";

}  // namespace vellicor
