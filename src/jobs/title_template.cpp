#include "jobs/title_template.h"

#include <algorithm>
#include <functional>
#include <utility>

#include "engine/style_sheet.h"
#include "settings/line_file.h"
#include "text/ascii.h"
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

// Hands `stretch` the text between the occurrences of `needle` in `text`
// (leftmost first, never overlapping) and calls `found` for each occurrence,
// in their order; stops with false as soon as either returns false.
template <typename Stretch, typename Found>
bool SplitAtEvery(std::string_view text, std::string_view needle, Stretch stretch, Found found) {
  std::size_t from = 0;
  for (std::size_t at = text.find(needle); at != std::string_view::npos;
       at = text.find(needle, from)) {
    if (!stretch(text.substr(from, at - from)) || !found()) return false;
    from = at + needle.size();
  }
  return stretch(text.substr(from));
}

// The values of the placeholders that are filled everywhere.
struct PlaceholderValues {
  std::string_view title;
  std::string_view encoding;
  std::string_view language;
  std::string_view contents;
};

// Hands `emit` the pieces of `part` with its placeholders filled: every
// %TITLE% by the title, every %ENCODING% between them by the encoding, every
// %LANGUAGE% between those by the language, every %CONTENTS% between those
// by the table of contents. The values are handed on and never searched.
template <typename Emit>
bool ForEachFilledPiece(std::string_view part, const PlaceholderValues& values, Emit emit) {
  const auto between_languages = [&](std::string_view stretch) {
    return SplitAtEvery(stretch, kContentsPlaceholder, emit, [&] { return emit(values.contents); });
  };
  const auto between_encodings = [&](std::string_view stretch) {
    return SplitAtEvery(stretch, kLanguagePlaceholder, between_languages,
                        [&] { return emit(values.language); });
  };
  const auto between_titles = [&](std::string_view stretch) {
    return SplitAtEvery(stretch, kEncodingPlaceholder, between_encodings,
                        [&] { return emit(values.encoding); });
  };
  return SplitAtEvery(part, kTitlePlaceholder, between_titles, [&] { return emit(values.title); });
}

// Where the %MAINTEXT% in use begins: the first one that overlaps no other
// placeholder, as ForEachFilledPiece finds them.
std::size_t FindMainText(std::string_view text) {
  std::size_t main_text = std::string_view::npos;
  const auto look = [&](std::string_view stretch) {
    const std::size_t at = stretch.find(kMainTextPlaceholder);
    if (at == std::string_view::npos) return true;
    main_text = static_cast<std::size_t>(stretch.data() - text.data()) + at;
    return false;
  };
  ForEachFilledPiece(text, {}, [&](std::string_view piece) {
    // The values are empty here: only the stretches of the text itself are
    // looked at.
    return piece.empty() || look(piece);
  });
  return main_text;
}

// `text` with every "%" that does not begin a percent-encoded byte ("%20")
// written as "&#37;", which means the same in an attribute: no placeholder
// (whose name never begins with two hexadecimal digits) can begin or end there.
std::string WithoutPlaceholderPercents(std::string_view text) {
  const auto is_hex = [](char c) {
    return IsAsciiDigit(c) || (AsciiLower(c) >= 'a' && AsciiLower(c) <= 'f');
  };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool encoded_byte = i + 2 < text.size() && is_hex(text[i + 1]) && is_hex(text[i + 2]);
    if (text[i] == '%' && !encoded_byte) {
      out += "&#37;";
    } else {
      out += text[i];
    }
  }
  return out;
}

// Where the first "</head>" of `text` begins, in any letter case.
std::size_t FindHeadEnd(std::string_view text) {
  constexpr std::string_view kHeadEnd = "</head>";
  for (std::size_t at = text.find("</"); at != std::string_view::npos;
       at = text.find("</", at + 2)) {
    const std::string_view candidate = text.substr(at, kHeadEnd.size());
    if (candidate.size() == kHeadEnd.size() &&
        std::equal(candidate.begin(), candidate.end(), kHeadEnd.begin(),
                   [](char a, char b) { return AsciiLower(a) == b; })) {
      return at;
    }
  }
  return std::string_view::npos;
}

// Pieces of a filled template are gathered up to this size before they are
// handed on, so that a short value inserted a million times is not a write
// of its own each time.
constexpr std::size_t kGatheredBytes = std::size_t{64} << 10;

// The text a PieceWriter is handed, gathered into one string.
std::string Gathered(const std::function<bool(const PieceWriter&)>& produce) {
  std::string text;
  produce([&text](std::string_view piece) {
    text += piece;
    return true;
  });
  return text;
}

}  // namespace

std::string MakeTitle(std::string_view source_path, std::string_view text, const Settings& settings,
                      std::string_view separators) {
  return settings.TitleName ? TitleFromFileName(source_path, separators) : TitleFromText(text);
}

std::string ApplyTemplatePlaceholders(std::string_view template_text, std::string_view title,
                                      std::string_view encoding, std::string_view language,
                                      std::string_view contents) {
  std::string filled;
  filled.reserve(template_text.size());
  ForEachFilledPiece(template_text, {title, encoding, language, contents},
                     [&](std::string_view piece) {
                       filled += piece;
                       return true;
                     });
  return filled;
}

std::string WithStyleSheet(std::string_view template_text, const Settings& settings) {
  const std::string link = WithoutPlaceholderPercents(StyleSheetLink(settings));
  if (template_text.find(kStyleSheetPlaceholder) != std::string_view::npos) {
    return ReplacingEvery(template_text, kStyleSheetPlaceholder, link);
  }
  const std::size_t head_end = link.empty() ? std::string_view::npos : FindHeadEnd(template_text);
  if (head_end == std::string_view::npos) return std::string(template_text);
  std::string styled(template_text.substr(0, head_end));
  styled += link;
  styled += "\r\n";
  styled += template_text.substr(head_end);
  return styled;
}

Expected<std::string, TemplateError> ReadTemplateFile(std::string_view file,
                                                      std::uintmax_t max_bytes) {
  Expected<std::string> text = ReadLineFile(PathFromUtf8(file), max_bytes);
  if (text) return std::move(*text);
  // The reader's only Invalid is a file over the size limit.
  if (text.error().kind != Failure::Kind::Invalid) {
    return Unexpected<TemplateError>{TemplateError::NotFound};
  }
  return Unexpected<TemplateError>{
      max_bytes <= kTemplateChoiceLimit ? TemplateError::TooLarge : TemplateError::TooLargeToRead};
}

TemplateFrame::TemplateFrame(std::string_view template_text, std::size_t main_text,
                             std::string_view title, std::string_view encoding,
                             std::string_view language)
    : template_text_(template_text),
      main_text_(main_text),
      title_(title),
      encoding_(encoding),
      language_(language) {}

bool TemplateFrame::WriteFilled(std::string_view part, const PieceWriter& write) const {
  std::string gathered;
  const auto emit = [&](std::string_view piece) {
    if (gathered.size() + piece.size() > kGatheredBytes) {
      if (!gathered.empty() && !write(gathered)) return false;
      gathered.clear();
      // A long value goes on where it lies.
      if (piece.size() > kGatheredBytes) return write(piece);
    }
    gathered += piece;
    return true;
  };
  return ForEachFilledPiece(part, {title_, encoding_, language_, contents_}, emit) &&
         (gathered.empty() || write(gathered));
}

bool TemplateFrame::WriteHead(const PieceWriter& write) const {
  return WriteFilled(template_text_.substr(0, main_text_), write);
}

bool TemplateFrame::WriteTail(const PieceWriter& write) const {
  return WriteFilled(template_text_.substr(main_text_ + kMainTextPlaceholder.size()), write);
}

std::string TemplateFrame::Head() const {
  return Gathered([this](const PieceWriter& write) { return WriteHead(write); });
}

std::string TemplateFrame::Tail() const {
  return Gathered([this](const PieceWriter& write) { return WriteTail(write); });
}

std::string TemplateFrame::Wrap(std::string_view body) const {
  return Gathered([&](const PieceWriter& write) {
    return WriteHead(write) && write(body) && WriteTail(write);
  });
}

Expected<TemplateFrame, TemplateError> FillTemplate(std::string_view template_text,
                                                    std::string_view title,
                                                    std::string_view encoding,
                                                    std::string_view language) {
  const std::size_t main_text = FindMainText(template_text);
  if (main_text == std::string_view::npos) return Unexpected<TemplateError>{TemplateError::Invalid};
  return TemplateFrame(template_text, main_text, title, encoding, language);
}

std::string TemplateErrorMessage(TemplateError kind, std::string_view file_name,
                                 const InterfaceTexts& texts) {
  switch (kind) {
    case TemplateError::NotFound:
      return FormatMessage(texts[Text::kFileNotFound], file_name);
    case TemplateError::TooLarge:
      return texts[Text::kTemplateTooLarge];
    case TemplateError::TooLargeToRead:
      static_assert(kTemplateReadLimit == 16 * 1024 * 1024, "text 211 names the limit");
      return texts[Text::kTemplateTooLargeToRead];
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
