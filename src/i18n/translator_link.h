#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace vellicor {

// What a click on the translator's address opens: a web address (beginning
// with "http://", "https://" or "www.", the last opened as "http://www.")
// as it stands, or a mail address as "mailto:" address "?subject=Vellicor".
// Nothing for anything else: the address comes from a language file that
// anyone may write, so it must never name a program, a local file or another
// scheme, nor smuggle further fields into the mail link.
std::optional<std::string> TranslatorLinkTarget(std::string_view address);

// The translator credit line of the About box.
struct TranslatorCredit {
  bool visible = false;             // false when neither name nor address is given
  std::string label;                // text 137: "$ Translation by:" naming the language
  std::string text;                 // the name, else the address; shown as plain text
  std::optional<std::string> link;  // what a click opens; nothing means a plain label
};

// The credit for the loaded language `language` with the translator's `name`
// and `address` (both possibly empty). An address that is no web or mail
// address gives no link. The label is `label_text` with its "$" filled by
// the language (the English text unless given).
TranslatorCredit MakeTranslatorCredit(std::string_view language, std::string_view name,
                                      std::string_view address);
TranslatorCredit MakeTranslatorCredit(std::string_view language, std::string_view name,
                                      std::string_view address, std::string_view label_text);

}  // namespace vellicor
