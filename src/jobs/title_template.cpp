#include "jobs/title_template.h"

#include <utility>

#include "settings/line_file.h"
#include "text/replace_every.h"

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

}  // namespace

std::string MakeTitle(std::string_view source_path, std::string_view text, const Settings& settings,
                      std::string_view separators) {
  return settings.TitleName ? TitleFromFileName(source_path, separators) : TitleFromText(text);
}

std::string ApplyTemplatePlaceholders(std::string_view template_text, std::string_view title,
                                      std::string_view encoding) {
  return ReplacingEvery(ReplacingEvery(template_text, kTitlePlaceholder, title),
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
