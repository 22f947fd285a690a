#pragma once

#include "engine/settings.h"
#include "ui/dialogs/user_dialogs.h"

namespace vellicor {

// The editor font of the settings as a Qt font and colour. FontHeight is a
// character height in pixels (negative, as stored); FontColor is 0x00BBGGRR.
EditorFontChoice EditorFontFromSettings(const Settings& settings);

// Stores a chosen font: name, pixel height, colour, and of the style only
// bold and italic; underline and strike-out are dropped. The character set
// stays as it is.
void StoreEditorFont(const EditorFontChoice& choice, int dpi, Settings& settings);

}  // namespace vellicor
