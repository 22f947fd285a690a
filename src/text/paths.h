#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace vellicor {

// The platform's path separator. On Windows '/' and ':' separate as well
// (see IsPathSeparator).
#ifdef _WIN32
inline constexpr char kPathSeparator = '\\';
#else
inline constexpr char kPathSeparator = '/';
#endif

// True when `c` ends a folder part for paths written with `separator`: the
// separator itself, and with '\\' also '/' and ':' (drive letters).
bool IsPathSeparator(char c, char separator = kPathSeparator);

// The folder part of `path`: up to and including its last separator; empty
// when it has none.
std::string_view FolderPart(std::string_view path, char separator = kPathSeparator);

// What follows the folder part.
std::string_view FileNamePart(std::string_view path, char separator = kPathSeparator);

// The text from the last "." of the whole path to its end, dot included;
// empty when the path has no ".". A dot in a folder name counts too.
std::string_view Extension(std::string_view path);

// `text` with as many characters removed from its end as `path`'s extension
// has (never below empty). With `text` = `path` this is the path without its
// extension; with its file-name part, the name without the extension.
std::string_view WithoutExtensionOf(std::string_view text, std::string_view path);

// True when the extension, in any letter case, is ".rtf".
bool IsRtfPath(std::string_view path);

// Every blank of the file-name part replaced by "_"; the folder part keeps
// its blanks.
std::string ReplaceSpacesInFileName(std::string_view path, char separator = kPathSeparator);

// Target of a source chosen in the open dialog: `out_directory` (with its
// trailing separator) + the source's file name without extension + ".html",
// blanks of the file name replaced when `replace_spaces` is set. The
// extension is that of the whole path: "C:\Release.2\README" leaves no name
// and gives ".html".
std::string TargetInFolder(std::string_view source, std::string_view out_directory,
                           bool replace_spaces, char separator = kPathSeparator);

// Target of a path chosen in the save dialog: the path without its extension
// + ".html", blanks of the file name replaced when `replace_spaces` is set.
// As in TargetBesideSource, a dot in the folder part makes no extension.
std::string TargetForChosenPath(std::string_view chosen, bool replace_spaces,
                                char separator = kPathSeparator);

// Target beside a source (a dropped file, a command-line file, a Files List
// row): the source path without its extension + ".html", blanks of the file
// name replaced when `replace_spaces` is set. A dot that lies in the folder
// part does not make an extension here, so the target stays in the source's
// folder ("/a.b/README" gives "/a.b/README.html", not "/a.html").
std::string TargetBesideSource(std::string_view source, bool replace_spaces,
                               char separator = kPathSeparator);

// True when `path` names its place without a starting folder: from the root
// ("/x"), or on Windows from a drive or share ("C:\x", "\\server\x").
bool IsAbsolutePath(std::string_view path, char separator = kPathSeparator);

// The target named by a typed output name: an absolute path stays as it is;
// a relative one is taken in `out_directory` (with its trailing separator),
// or in the folder of `source` when `out_directory` is empty, never in the
// program's working folder. Empty stays empty.
std::string TargetFromTypedName(std::string_view typed, std::string_view out_directory,
                                std::string_view source, char separator = kPathSeparator);

// Conversions between the UTF-8 paths the program shows and stores and the
// file system's own path type (which on Windows is UTF-16).
std::filesystem::path PathFromUtf8(std::string_view utf8);
std::string PathToUtf8(const std::filesystem::path& path);

}  // namespace vellicor
