#pragma once

#include <QList>
#include <QObject>
#include <QUrl>

namespace tsupport {

// While it lives, takes every http, https and mailto address that the system's
// handlers would open, so that no test starts a browser or a mail program.
class UrlCatcher : public QObject {
  Q_OBJECT

 public:
  UrlCatcher();
  ~UrlCatcher() override;
  UrlCatcher(const UrlCatcher&) = delete;
  UrlCatcher& operator=(const UrlCatcher&) = delete;

  QList<QUrl> urls;

 public slots:
  void open(const QUrl& url) { urls.append(url); }
};

}  // namespace tsupport
