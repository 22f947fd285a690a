#pragma once

#include <QString>
#include <QUrl>

namespace vellicor {

// Hands files and addresses to the system's default programs. The window
// talks to this interface only, so tests can record the calls instead of
// starting a browser or a mail program.
class DesktopOpener {
 public:
  virtual ~DesktopOpener() = default;

  // Opens an existing local file with its default program; returns whether
  // the system accepted the request.
  virtual bool OpenFile(const QString& path) = 0;

  // Opens an existing local HTML file at its element with the id `section`.
  // Openers that cannot show a section open the file at its top.
  virtual bool OpenFileSection(const QString& path, const QString& section) {
    (void)section;
    return OpenFile(path);
  }

  // Opens a web (http, https) or mail (mailto) address; any other scheme is
  // refused and false is returned, so a string from a data file can never
  // start a program or open a local file.
  virtual bool OpenAddress(const QUrl& address) = 0;
};

// True for the schemes that OpenAddress may pass on: http, https and mailto.
bool IsWebOrMailAddress(const QUrl& address);

// The opener of the running desktop: QDesktopServices::openUrl.
class SystemDesktopOpener : public DesktopOpener {
 public:
  bool OpenFile(const QString& path) override;
  bool OpenFileSection(const QString& path, const QString& section) override;
  bool OpenAddress(const QUrl& address) override;
};

}  // namespace vellicor
