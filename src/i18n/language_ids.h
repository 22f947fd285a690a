#pragma once

#include <string>
#include <string_view>

namespace vellicor {

// The Windows language id (decimal, "1031") of a system locale name such as
// "de_DE", "de", "pt_BR", "de-AT" or "de_DE.UTF-8@euro". The full
// language-and-region name is tried first, then the language alone. Empty for
// "C", "POSIX" and locales the table does not know; an empty id turns the
// automatic choice of a language file off.
std::string WindowsLanguageIdOfLocale(std::string_view locale_name);

// The Windows ANSI code page that text of Windows language id `language_id`
// is written in (1251 for Russian, 932 for Japanese, ...); 1252 for the
// Western languages and for ids the table does not know.
int AnsiCodePageOfLanguageId(int language_id);

// The language tag ("de", "pt-BR") of Windows language id `language_id`, as
// the HTML lang attribute takes it; empty for ids the table does not know.
std::string LanguageTagOfLanguageId(int language_id);

}  // namespace vellicor
