#include "i18n/language_ids.h"

#include <algorithm>
#include <array>
#include <utility>

namespace vellicor {
namespace {

struct LocaleLanguageId {
  std::string_view locale;  // language, language "_" region, or language "_" script
  int id;
};

// System locale names and the Windows language ids an installer records for
// them. A bare language names its main variety; regions with an id of their
// own follow it. Where the installer's language list differs from the Windows
// default for a language, the installer's id wins, since that is the id
// translators write into the "cp" key of their files (Spanish: 1034, the
// installer's "Spanish", not 3082).
constexpr std::array kLocaleLanguageIds = std::to_array<LocaleLanguageId>({
    // Languages of the European Union.
    {"bg", 1026},
    {"cs", 1029},
    {"da", 1030},
    {"de", 1031},
    {"de_CH", 2055},
    {"de_AT", 3079},
    {"de_LU", 4103},
    {"de_LI", 5127},
    {"el", 1032},
    {"en", 1033},
    {"en_US", 1033},
    {"en_GB", 2057},
    {"en_AU", 3081},
    {"en_CA", 4105},
    {"en_NZ", 5129},
    {"en_IE", 6153},
    {"en_ZA", 7177},
    {"es", 1034},
    {"es_ES", 1034},
    {"es_MX", 2058},
    {"et", 1061},
    {"fi", 1035},
    {"fr", 1036},
    {"fr_BE", 2060},
    {"fr_CA", 3084},
    {"fr_CH", 4108},
    {"fr_LU", 5132},
    {"ga", 2108},
    {"hr", 1050},
    {"hu", 1038},
    {"it", 1040},
    {"it_CH", 2064},
    {"lt", 1063},
    {"lv", 1062},
    {"mt", 1082},
    {"nl", 1043},
    {"nl_BE", 2067},
    {"pl", 1045},
    {"pt", 2070},
    {"pt_PT", 2070},
    {"pt_BR", 1046},
    {"ro", 1048},
    {"sk", 1051},
    {"sl", 1060},
    {"sv", 1053},
    {"sv_FI", 2077},
    // Russian, Ukrainian, Turkish and the East Asian languages.
    {"ru", 1049},
    {"uk", 1058},
    {"tr", 1055},
    {"zh", 2052},
    {"zh_CN", 2052},
    {"zh_SG", 4100},
    {"zh_TW", 1028},
    {"zh_HK", 3076},
    {"zh_MO", 5124},
    {"zh_Hans", 2052},
    {"zh_Hant", 1028},
    {"ja", 1041},
    {"ko", 1042},
    // Other languages with installer translations of their own.
    {"ar", 1025},
    {"be", 1059},
    {"bs", 5146},
    {"ca", 1027},
    {"eu", 1069},
    {"fa", 1065},
    {"gl", 1110},
    {"he", 1037},
    {"hi", 1081},
    {"id", 1057},
    {"is", 1039},
    {"ka", 1079},
    {"kk", 1087},
    {"lb", 1134},
    {"mk", 1071},
    {"ms", 1086},
    {"nb", 1044},
    {"no", 1044},
    {"nn", 2068},
    {"sq", 1052},
    {"sr", 3098},
    {"sr_Latn", 2074},
    {"th", 1054},
    {"vi", 1066},
});

struct PrimaryLanguageCodePage {
  int primary_language;  // the low ten bits of a Windows language id
  int code_page;
};

// ANSI code pages of the languages that are not written in Windows-1252.
constexpr std::array kPrimaryLanguageCodePages = std::to_array<PrimaryLanguageCodePage>({
    {0x01, 1256},  // Arabic
    {0x02, 1251},  // Bulgarian
    {0x05, 1250},  // Czech
    {0x08, 1253},  // Greek
    {0x0D, 1255},  // Hebrew
    {0x0E, 1250},  // Hungarian
    {0x11, 932},   // Japanese
    {0x12, 949},   // Korean
    {0x15, 1250},  // Polish
    {0x18, 1250},  // Romanian
    {0x19, 1251},  // Russian
    {0x1A, 1250},  // Croatian, and Serbian and Bosnian in Latin letters
    {0x1B, 1250},  // Slovak
    {0x1C, 1250},  // Albanian
    {0x1E, 874},   // Thai
    {0x1F, 1254},  // Turkish
    {0x20, 1256},  // Urdu
    {0x22, 1251},  // Ukrainian
    {0x23, 1251},  // Belarusian
    {0x24, 1250},  // Slovenian
    {0x25, 1257},  // Estonian
    {0x26, 1257},  // Latvian
    {0x27, 1257},  // Lithuanian
    {0x29, 1256},  // Persian
    {0x2A, 1258},  // Vietnamese
    {0x2F, 1251},  // Macedonian
    {0x3F, 1251},  // Kazakh
});

// Ids whose code page is not the one of their primary language: Chinese
// differs by region, and Croatian, Serbian and Bosnian share one primary
// language written in Latin (1250) or Cyrillic (1251) letters.
constexpr std::array kLanguageIdCodePages = std::to_array<std::pair<int, int>>({
    {1028, 950},
    {2052, 936},
    {3076, 950},
    {4100, 936},
    {5124, 950},
    {1050, 1250},
    {4122, 1250},
    {2074, 1250},
    {6170, 1250},
    {5146, 1250},
    {3098, 1251},
    {7194, 1251},
    {8218, 1251},
    {10266, 1251},
});

int LookUpLocale(std::string_view locale) {
  for (const auto& entry : kLocaleLanguageIds) {
    if (entry.locale == locale) return entry.id;
  }
  return 0;
}

}  // namespace

std::string LanguageTagOfLanguageId(int language_id) {
  // A bare language comes before its regions in the table, so an id that a
  // language shares with its main region gives the shorter tag.
  for (const auto& entry : kLocaleLanguageIds) {
    if (entry.id != language_id) continue;
    std::string tag(entry.locale);
    std::replace(tag.begin(), tag.end(), '_', '-');
    return tag;
  }
  return {};
}

std::string WindowsLanguageIdOfLocale(std::string_view locale_name) {
  // "sr_RS.UTF-8@latin", "sr-Latn-RS" and "zh_TW" alike: the codeset is
  // dropped, the parts are split at "_" or "-", a four-letter part is the
  // script and the "latin" modifier stands for the script "Latn".
  std::string_view modifier;
  if (const std::size_t at = locale_name.find('@'); at != std::string_view::npos) {
    modifier = locale_name.substr(at + 1);
    locale_name = locale_name.substr(0, at);
  }
  locale_name = locale_name.substr(0, locale_name.find('.'));

  std::string language;
  std::string script = modifier == "latin" ? "Latn" : "";
  std::string region;
  std::size_t part_index = 0;
  std::size_t start = 0;
  while (start <= locale_name.size()) {
    const std::size_t end = std::min(locale_name.find_first_of("_-", start), locale_name.size());
    const std::string part(locale_name.substr(start, end - start));
    if (part_index == 0) {
      language = part;
    } else if (part.size() == 4) {
      script = part;
    } else if (region.empty()) {
      region = part;
    }
    ++part_index;
    start = end + 1;
  }
  if (language.empty()) return {};

  // The most specific name first: language and region, then language and
  // script, then the language alone.
  for (const std::string& candidate :
       {region.empty() ? std::string() : language + "_" + region,
        script.empty() ? std::string() : language + "_" + script, language}) {
    if (candidate.empty()) continue;
    if (const int id = LookUpLocale(candidate)) return std::to_string(id);
  }
  return {};
}

int AnsiCodePageOfLanguageId(int language_id) {
  for (const auto& [id, code_page] : kLanguageIdCodePages) {
    if (id == language_id) return code_page;
  }
  const int primary = language_id & 0x3FF;
  for (const auto& entry : kPrimaryLanguageCodePages) {
    if (entry.primary_language == primary) return entry.code_page;
  }
  return 1252;
}

}  // namespace vellicor
