#pragma once

#include <QString>
#include <memory>

class QTranslator;

namespace vellicor {

// Qt's own texts (the standard buttons, the file and font dialogs, the
// editors' context menu, the names of keys) in the interface language, from
// the translations Qt ships. A language Qt has no translation for leaves
// them in English.
class QtTranslations {
 public:
  // `folder` holds Qt's translation files; by default the system's.
  explicit QtTranslations(QString folder = DefaultFolder());
  ~QtTranslations();

  // Switches Qt's texts to the language of `language_tag` ("de", "fr-CA");
  // English for "en", an empty tag or a language without a translation.
  // True when a translation was installed.
  bool Use(const QString& language_tag);

  static QString DefaultFolder();

 private:
  QString folder_;
  std::unique_ptr<QTranslator> installed_;
};

}  // namespace vellicor
