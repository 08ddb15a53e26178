/*
 * Parses the trimmed link in strict mode and accepts it only when it is valid, has a host, and has
 * an http or https scheme.
 */
#include "mainwindow/WebLink.h"

#include <QUrl>

bool IsOpenableWebLink(std::string_view link)
{
    const QUrl url(QString::fromUtf8(link.data(), static_cast<qsizetype>(link.size())).trimmed(), QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    return scheme == QLatin1String("http") || scheme == QLatin1String("https");
}
