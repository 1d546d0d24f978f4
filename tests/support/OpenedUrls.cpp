/*
 * While it lives, it is the desktop's handler for file URLs, and it records each URL twice: as a
 * local path and percent-encoded.
 */
#include "support/OpenedUrls.h"

#include <QDesktopServices>

OpenedUrls::OpenedUrls() {
    QDesktopServices::setUrlHandler(QStringLiteral("file"), this, "open");
}

OpenedUrls::~OpenedUrls() {
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
}

void OpenedUrls::open(const QUrl& url) {
    paths << url.toLocalFile();
    encoded << url.toEncoded();
}
