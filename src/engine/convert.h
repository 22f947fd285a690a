#pragma once

#include <string>
#include <string_view>

#include "engine/run_context.h"

namespace vellicor {

// Converts one text (CR LF line ends, UTF-8) to HTML: a whole document, or
// only the body in Text Block mode or when a template is applied. Empty when
// the conversion was stopped. `title` is written as given.
// With a table of contents (ListsContents), the table goes to `contents`
// when the caller places it (a template's %CONTENTS%), otherwise at the top
// of the body; a page without headings gets none.
std::string ConvertText(std::string_view title, std::string_view text, const EngineContext& ctx,
                        std::string* contents = nullptr);

// Every run of two or more CR LF becomes one; at the very end of the text a
// run of three or more, or a run that is the whole text, disappears.
std::string CollapseLineEnds(std::string_view text);

// The progress step of a text of `length` bytes: one percent of it, doubled
// when ordered lists are detected, at least 1.
int ComputeProgressStep(std::size_t length, const Settings& settings);

// The document frame of the flavour in `settings.HTML5` and `settings.XHTML`.
// `language` is the tag the HTML5 frame gives its html element; the other
// flavours have no place for it. `undeclared_charset` is the charset the
// page is written in when it declares none and that is not UTF-8 or UTF-16
// (see RunContext::UndeclaredCharset): the XHTML frame's XML declaration
// names it, since XML reads any other encoding only when it is named.
std::string DocumentHeader(std::string_view title, const Settings& settings, bool declare_charset,
                           std::string_view language = {},
                           std::string_view undeclared_charset = {});
std::string DocumentFooter(const Settings& settings);

// The charset that a document frame names when the target is written in
// UTF-8 and no other charset is declared.
inline constexpr std::string_view kHtml5DefaultCharset = "UTF-8";

// The charset the document frame names, empty when it names none: the
// declared `settings.Encoding`; without a declaration none in HTML 4.0 and
// XHTML 1.0 and UTF-8 in HTML5, which always names one.
std::string DocumentCharset(const Settings& settings, bool declare_charset);

}  // namespace vellicor
