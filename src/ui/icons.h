#pragma once

#include <QIcon>

namespace vellicor {

// The icon of a command or button, drawn from resources/icons/<name>.svg.
// Qt derives the disabled look; the hot look (under the pointer) is a
// brightened rendering registered as the icon's Active mode.
QIcon ToolbarIcon(const char* name);

// The program's own icon.
QIcon ProgramIcon();

}  // namespace vellicor
