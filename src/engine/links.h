#pragma once

#include <string>
#include <string_view>

#include "engine/progress.h"
#include "engine/run_context.h"

namespace vellicor {

// Wraps web, FTP, news and gopher addresses and e-mail addresses in link
// elements, in five passes over the text. `add_target` gives http, https and
// www links a target of "_blank". Stops early, with a partial result, when
// `check` says the conversion is being stopped.
std::string DetectLinks(std::string_view text, const TagSet& tags, bool add_target,
                        CheckPoint check = {});

// How an e-mail link is written: the address as it is, or masked, every
// character of "mailto:" and the address (link and text alike) as a numeric
// character reference, so the page's bytes hold no "@" and no readable
// address while a browser shows and uses it as before.
enum class MailLinks { kPlain, kMasked };

// DetectLinks with the e-mail links written as `mail_links` says.
std::string DetectLinks(std::string_view text, const TagSet& tags, bool add_target,
                        MailLinks mail_links, CheckPoint check = {});

// `text` with every ASCII character as a numeric character reference
// ("@" is "&#64;"); a character reference already in it stays as it is, and
// so does every character beyond ASCII.
std::string MaskedText(std::string_view text);

// Whether `candidate` is an e-mail address: local part "@" domain with an
// optional "?query" that must hold "=".
bool IsMailAddress(std::string_view candidate);

// True when an address of DetectLinks begins at the start of `rest`: one
// of its prefixes ("http://", "www.", ...) or an "@" stands there.
bool BeginsAddress(std::string_view rest);

}  // namespace vellicor
