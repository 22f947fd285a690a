#pragma once

#include <QIcon>

namespace vellicor {

// The icon of a command or button: the user's icon theme's icon of the
// matching freedesktop name (edit-cut for "cut", ...) where the theme has one,
// otherwise ours, drawn from resources/icons/<name>.svg. Qt derives the
// disabled look; the hot look (under the pointer) is a brightened rendering
// registered as the icon's Active mode.
QIcon ToolbarIcon(const char* name);

// The program's icon: org.vellicor.Vellicor from the icon theme (where the installation
// puts it), otherwise our own.
QIcon ProgramIcon();

}  // namespace vellicor
