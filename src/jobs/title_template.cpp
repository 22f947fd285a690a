#include "jobs/title_template.h"

#include <utility>
#include <vector>

#include "settings/line_file.h"

namespace vellicor {
namespace {

// A title from the file name is cut by as many characters as the extension
// has.
std::string TitleFromFileName(std::string_view path, std::string_view separators) {
  const std::size_t last_separator = path.find_last_of(separators);
  const std::string_view name =
      last_separator == std::string_view::npos ? path : path.substr(last_separator + 1);
  // The extension runs from the last "." of the file name. A "." in a folder
  // name ("/home/j.doe/notes") starts no extension: counting from it would
  // cut the whole name away and leave an empty title.
  const std::size_t dot = name.rfind('.');
  return std::string(dot == std::string_view::npos ? name : name.substr(0, dot));
}

// The first row rule counts characters, not bytes: a UTF-8 character is one
// lead byte and its continuation bytes.
std::string TitleFromText(std::string_view text) {
  constexpr std::size_t kTitleLength = 98;
  constexpr std::size_t kLongerThan = 99;
  std::size_t pos = 0;
  std::size_t title_end = std::string_view::npos;
  std::size_t characters = 0;
  // Only the first 100 characters are looked at, so a huge text costs nothing.
  while (pos < text.size() && characters <= kLongerThan) {
    if (characters == kTitleLength) title_end = pos;
    ++pos;
    while (pos < text.size() && (static_cast<unsigned char>(text[pos]) & 0xC0) == 0x80) ++pos;
    ++characters;
  }
  if (characters <= kLongerThan) return {};
  std::string_view title = text.substr(0, title_end);
  return std::string(title.substr(0, title.find('\r')));
}

// Replaces the first `needle` by `value` for as long as the text holds one,
// as a loop of "find the first, replace it" does, including a placeholder
// that only the replacement forms together with the text around it
// ("%TI%TITLE%TLE%" with an empty value gives ""). The one exception keeps
// the loop finite: a placeholder made wholly of inserted text (a value that
// holds its own placeholder) stays as it is. Every replacement thus uses up
// at least one byte of the original text, and the work is linear in its
// length.
//
// The text is fed byte by byte onto `out`, which never holds a placeholder;
// when a byte completes one, the placeholder is taken off again and the
// value is fed in before the rest of the text. `inserted` marks each byte of
// `out` that came from a value.
std::string ReplaceEveryPlaceholder(std::string_view text, std::string_view needle,
                                    std::string_view value) {
  std::string out;
  std::string inserted;
  out.reserve(text.size());
  inserted.reserve(text.size());
  // The values still to be fed, innermost last, each with how far it got.
  std::vector<std::size_t> pending_values;
  std::size_t text_pos = 0;
  const auto completes_placeholder = [&] {
    if (out.size() < needle.size() || out.back() != needle.back()) return false;
    if (std::string_view(out).substr(out.size() - needle.size()) != needle) return false;
    return inserted.find('\0', inserted.size() - needle.size()) != std::string::npos;
  };
  while (true) {
    char byte = 0;
    char from_value = 1;
    if (!pending_values.empty()) {
      std::size_t& at = pending_values.back();
      byte = value[at++];
      if (at == value.size()) pending_values.pop_back();
    } else if (text_pos < text.size()) {
      byte = text[text_pos++];
      from_value = 0;
    } else {
      break;
    }
    out += byte;
    inserted += from_value;
    if (!completes_placeholder()) continue;
    out.resize(out.size() - needle.size());
    inserted.resize(out.size());
    if (!value.empty()) pending_values.push_back(0);
  }
  return out;
}

}  // namespace

std::string MakeTitle(std::string_view source_path, std::string_view text, const Settings& settings,
                      std::string_view separators) {
  return settings.TitleName ? TitleFromFileName(source_path, separators) : TitleFromText(text);
}

std::string ApplyTemplatePlaceholders(std::string_view template_text, std::string_view title,
                                      std::string_view encoding) {
  return ReplaceEveryPlaceholder(ReplaceEveryPlaceholder(template_text, kTitlePlaceholder, title),
                                 kEncodingPlaceholder, encoding);
}

Expected<std::string, TemplateError> ReadTemplateFile(std::string_view file,
                                                      std::uintmax_t max_bytes) {
  Expected<std::string> text = ReadLineFile(PathFromUtf8(file), max_bytes);
  if (text) return std::move(*text);
  // The reader's only Invalid is a file over the size limit.
  const bool too_large = text.error().kind == Failure::Kind::Invalid;
  return Unexpected<TemplateError>{too_large ? TemplateError::TooLarge : TemplateError::NotFound};
}

std::string TemplateFrame::Wrap(std::string_view body) const {
  std::string page;
  page.reserve(head.size() + body.size() + tail.size());
  page += head;
  page += body;
  page += tail;
  return page;
}

Expected<TemplateFrame, TemplateError> FillTemplate(std::string_view template_text,
                                                    std::string_view title,
                                                    std::string_view encoding) {
  const std::string filled = ApplyTemplatePlaceholders(template_text, title, encoding);
  const std::size_t main_text = filled.find(kMainTextPlaceholder);
  if (main_text == std::string::npos) return Unexpected<TemplateError>{TemplateError::Invalid};
  return TemplateFrame{filled.substr(0, main_text),
                       filled.substr(main_text + kMainTextPlaceholder.size())};
}

std::string TemplateErrorMessage(TemplateError kind, std::string_view file_name,
                                 const InterfaceTexts& texts) {
  switch (kind) {
    case TemplateError::NotFound:
      return FormatMessage(texts[Text::kFileNotFound], file_name);
    case TemplateError::TooLarge:
      return texts[Text::kTemplateTooLarge];
    case TemplateError::Invalid:
      return texts[Text::kInvalidTemplate];
  }
  return {};
}

void ReportTemplateError(JobHost& host, Settings& settings, TemplateError kind,
                         std::string_view file_name) {
  // The message first: `file_name` may be settings.TemplateFile itself.
  host.ReportError(TemplateErrorMessage(kind, file_name, host.Texts()));
  settings.Template = false;
  settings.TemplateFile.clear();
}

std::optional<TemplateError> CheckTemplateFile(std::string_view template_file) {
  Expected<std::string, TemplateError> text = ReadTemplateFile(template_file);
  if (!text) return text.error();
  if (text->find(kMainTextPlaceholder) == std::string::npos) return TemplateError::Invalid;
  return std::nullopt;
}

bool CheckConfiguredTemplate(JobHost& host, Settings& settings) {
  if (settings.TemplateFile.empty()) return true;
  const std::optional<TemplateError> error = CheckTemplateFile(settings.TemplateFile);
  if (!error) return true;
  ReportTemplateError(host, settings, *error, settings.TemplateFile);
  return false;
}

}  // namespace vellicor
