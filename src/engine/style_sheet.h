#pragma once

#include <string>
#include <string_view>

#include "engine/settings.h"

namespace vellicor {

// The element that links `settings.StyleSheet` from a page's head, in the
// form of the flavour: upper-case words in HTML 4.0, self-closed in XHTML
// 1.0, the short form in HTML5; empty when no stylesheet is chosen.
std::string StyleSheetLink(const Settings& settings);

// A stylesheet's path or address as the value of an href: kept as written (a
// relative path stays relative, so a page and its stylesheet can move
// together), with "&", "<", ">" and the double quote as entities so the value
// cannot leave its attribute, blanks and control characters percent-encoded
// (no address holds them), and a Windows path with a drive letter
// ("C:\styles\a.css"), which a browser would take for an address of scheme
// "C:", as a file URL ("file:///C:/styles/a.css").
std::string StyleSheetHref(std::string_view address);

}  // namespace vellicor
