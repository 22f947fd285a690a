/*
 * Keeps at most one Qt translator installed on the application. Each Use replaces it, and
 * destruction removes it, so the application never holds a translator that has been freed.
 */
#include "ui/common/qt_translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace vellicor {

QtTranslations::QtTranslations(QString folder) : folder_(std::move(folder)) {}

QtTranslations::~QtTranslations() {
  if (installed_) QCoreApplication::removeTranslator(installed_.get());
}

QString QtTranslations::DefaultFolder() {
  return QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

bool QtTranslations::Use(const QString& language_tag) {
  // The old translator is removed before anything else, so an English tag or a failed load leaves
  // Qt's English texts and not the previous language.
  if (installed_) {
    QCoreApplication::removeTranslator(installed_.get());
    installed_.reset();
  }
  QString name = language_tag;
  name.replace('-', '_');
  if (name.isEmpty() || name == "en" || name.startsWith("en_")) return false;
  auto translator = std::make_unique<QTranslator>();
  // "qt_de" gathers the translations of every Qt module; "de_CH" falls back
  // to "de".
  if (!translator->load(QLocale(name), "qt", "_", folder_)) return false;
  QCoreApplication::installTranslator(translator.get());
  installed_ = std::move(translator);
  return true;
}

}  // namespace vellicor
