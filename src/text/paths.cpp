/*
 * Splits and builds file paths as plain strings, with the separator passed in. With '\\', the
 * characters '/' and ':' also count as separators. A target path takes the source's name with
 * ".html" in place of its extension, placed in an output folder, beside the source or at a chosen
 * path. Spaces may be replaced with '_', in the file name only. PathFromUtf8 and PathToUtf8
 * convert between these UTF-8 strings and std::filesystem::path.
 */
#include "text/paths.h"

#include <algorithm>

namespace vellicor {
namespace {

constexpr std::string_view kHtmlExtension = ".html";

std::size_t FileNameStart(std::string_view path, char separator) {
  // The scan runs from the end and returns the index after the last separator, or 0:
  // "C:\\a\\b.txt" gives 5.
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsPathSeparator(path[i - 1], separator)) return i;
  }
  return 0;
}

// The path without the extension of its file name: a dot in the folder part
// does not start one, so the result stays in the path's folder.
std::string_view WithoutFileNameExtension(std::string_view path, char separator) {
  const std::size_t name_length = path.size() - FileNameStart(path, separator);
  // Extension may start at a dot in the folder part: for "dir.x/name" it is ".x/name" (7 bytes),
  // which is more than the name's 4 bytes, so the path is returned unchanged.
  if (Extension(path).size() > name_length) return path;
  return WithoutExtensionOf(path, path);
}

std::string WithSpacesReplacedIf(std::string path, bool replace_spaces, char separator) {
  if (!replace_spaces) return path;
  return ReplaceSpacesInFileName(path, separator);
}

}  // namespace

bool IsPathSeparator(char c, char separator) {
  if (c == separator) return true;
  return separator == '\\' && (c == '/' || c == ':');
}

std::string_view FolderPart(std::string_view path, char separator) {
  return path.substr(0, FileNameStart(path, separator));
}

std::string_view FileNamePart(std::string_view path, char separator) {
  return path.substr(FileNameStart(path, separator));
}

std::string_view Extension(std::string_view path) {
  // The last dot anywhere in the text is used, and the result includes the dot.
  const std::size_t dot = path.rfind('.');
  if (dot == std::string_view::npos) return {};
  return path.substr(dot);
}

std::string_view WithoutExtensionOf(std::string_view text, std::string_view path) {
  // The cut is clamped to the text's size, so substr never goes below zero.
  const std::size_t cut = std::min(Extension(path).size(), text.size());
  return text.substr(0, text.size() - cut);
}

bool IsRtfPath(std::string_view path) {
  const std::string_view extension = Extension(path);
  // The size must be four bytes, a dot and three letters, before the case fold.
  if (extension.size() != 4) return false;
  std::string lower(extension);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; });
  return lower == ".rtf";
}

std::string ReplaceSpacesInFileName(std::string_view path, char separator) {
  std::string result(path);
  // Replacement starts at the file name, so spaces in folders are kept.
  std::replace(result.begin() + static_cast<std::ptrdiff_t>(FileNameStart(path, separator)),
               result.end(), ' ', '_');
  return result;
}

std::string TargetInFolder(std::string_view source, std::string_view out_directory,
                           bool replace_spaces, char separator) {
  std::string target(out_directory);
  // out_directory is joined without adding a separator, so "D:\\out\\" and "C:\\in\\my doc.rtf"
  // give "D:\\out\\my doc.html".
  target += WithoutExtensionOf(FileNamePart(source, separator), source);
  target += kHtmlExtension;
  return WithSpacesReplacedIf(std::move(target), replace_spaces, separator);
}

std::string TargetForChosenPath(std::string_view chosen, bool replace_spaces, char separator) {
  // "x/report.htm" becomes "x/report.html".
  std::string target(WithoutFileNameExtension(chosen, separator));
  target += kHtmlExtension;
  return WithSpacesReplacedIf(std::move(target), replace_spaces, separator);
}

std::string TargetBesideSource(std::string_view source, bool replace_spaces, char separator) {
  std::string target(WithoutFileNameExtension(source, separator));
  target += kHtmlExtension;
  return WithSpacesReplacedIf(std::move(target), replace_spaces, separator);
}

bool IsAbsolutePath(std::string_view path, char separator) {
  if (path.empty()) return false;
  if (separator != '\\') return path.front() == separator;
  // This is the drive form such as "C:\\" or "C:/". The first character is not checked to be a
  // letter.
  const bool drive = path.size() >= 3 && path[1] == ':' && IsPathSeparator(path[2], separator);
  return drive || path.front() == '\\' || path.front() == '/';
}

std::string TargetFromTypedName(std::string_view typed, std::string_view out_directory,
                                std::string_view source, char separator) {
  // An empty or absolute typed name is used as it stands.
  if (typed.empty() || IsAbsolutePath(typed, separator)) return std::string(typed);
  // A relative name goes under out_directory, or under the source's folder when that is empty:
  // "a.html" with source "C:\\in\\x.rtf" gives "C:\\in\\a.html".
  std::string target(out_directory.empty() ? FolderPart(source, separator) : out_directory);
  if (!target.empty() && !IsPathSeparator(target.back(), separator)) target += separator;
  target += typed;
  return target;
}

std::filesystem::path PathFromUtf8(std::string_view utf8) {
  // Copying the bytes into a u8string makes the path read them as UTF-8, whatever the locale.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string PathToUtf8(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return std::string(text.begin(), text.end());
}

}  // namespace vellicor
