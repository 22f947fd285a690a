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

// Whether `candidate` is an e-mail address: local part "@" domain with an
// optional "?query" that must hold "=".
bool IsMailAddress(std::string_view candidate);

}  // namespace vellicor
