/*
 * Routes http, https and mailto opens to this object's open slot from construction until
 * destruction, which unregisters all three.
 */
#include "tests/support/url_catcher.h"

#include <QDesktopServices>

namespace tsupport {

namespace {

constexpr const char* kSchemes[] = {"http", "https", "mailto"};

}  // namespace

UrlCatcher::UrlCatcher() {
  for (const char* scheme : kSchemes) QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "open");
}

UrlCatcher::~UrlCatcher() {
  for (const char* scheme : kSchemes) QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
}

}  // namespace tsupport
