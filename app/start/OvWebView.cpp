/*
 * Turns typed text into a URL and loads an address only when its scheme is http or https.
 * IsAllowedUrl is applied at two points: LoadAddress tests the URL a caller passes, and the page
 * installed by the constructor tests each navigation request it is asked about. The guesser can
 * also return file or ftp URLs, so its result still has to pass that test.
 */
#include "OvWebView.h"

#include <QFileInfo>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QWebPage>
#include <QWebSettings>
#include <QWheelEvent>

namespace {

// Refuses every navigation to anything but http and https, links included.
class OvWebPage : public QWebPage
{
public:
    explicit OvWebPage(QObject* parent) : QWebPage(parent) {}

protected:
    bool acceptNavigationRequest(QWebFrame* frame, const QNetworkRequest& request, NavigationType type) override
    {
        return OvWebView::IsAllowedUrl(request.url()) && QWebPage::acceptNavigationRequest(frame, request, type);
    }
};

} // namespace

OvWebView::OvWebView(QWidget* parent) : QWebView(parent)
{
    // The page goes in first because settings() returns the settings of the current page; set
    // earlier, the attributes below would land on the page being replaced.
    setPage(new OvWebPage(this));
    QWebSettings* web = settings();
    web->setAttribute(QWebSettings::JavascriptEnabled, false);
    web->setAttribute(QWebSettings::PluginsEnabled, false);
    web->setAttribute(QWebSettings::JavaEnabled, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessFileUrls, false);
    web->setAttribute(QWebSettings::LocalContentCanAccessRemoteUrls, false);
    web->setAttribute(QWebSettings::LocalStorageEnabled, false);
    web->setAttribute(QWebSettings::OfflineStorageDatabaseEnabled, false);
    web->setAttribute(QWebSettings::PrivateBrowsingEnabled, true);
    // No default address: nothing is fetched until the user asks for a page.
}

bool OvWebView::IsAllowedUrl(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

bool OvWebView::LoadAddress(const QUrl& url)
{
    if (!IsAllowedUrl(url))
        return false;
    setUrl(url);
    return true;
}

QUrl OvWebView::GuessUrlFromString(const QString& text)
{
    const QString s = text.trimmed();
    static const QRegularExpression schemePattern(QStringLiteral("^[a-zA-Z]+\\:.*$"),
                                                  QRegularExpression::DotMatchesEverythingOption);
    const bool hasScheme = schemePattern.match(s).hasMatch();
    if (hasScheme) {
        const QUrl url = QUrl::fromEncoded(s.toUtf8(), QUrl::TolerantMode);
        if (url.isValid())
            return url;
    }
    // An existing path is tried before the dot rule, otherwise a local file such as "notes.html"
    // would be taken for a host name.
    if (QFileInfo::exists(s))
        return QUrl::fromLocalFile(QFileInfo(s).absoluteFilePath());
    if (!hasScheme) {
        const int dot = s.indexOf(QLatin1Char('.'));
        if (dot >= 0) {
            const QString first = s.left(dot).toLower();
            const QString scheme = first == QLatin1String("ftp") ? first : QStringLiteral("http");
            const QUrl url = QUrl::fromEncoded((scheme + QStringLiteral("://") + s).toUtf8(), QUrl::TolerantMode);
            if (url.isValid())
                return url;
        }
    }
    // Last resort, reached for instance by a single word without a dot: it parses with an empty
    // scheme, so http is put in front.
    QUrl url = QUrl::fromEncoded(text.toUtf8(), QUrl::TolerantMode);
    if (url.scheme().isEmpty())
        url = QUrl::fromEncoded((QStringLiteral("http://") + text).toUtf8(), QUrl::TolerantMode);
    return url;
}

void OvWebView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        // One notch of a common wheel is 120 units, so a delta of 240 gives 2 steps and adds 0.2
        // to the multiplier. Integer division turns smaller deltas into 0 steps, yet the event is
        // still consumed.
        const int steps = event->angleDelta().y() / 120;
        setTextSizeMultiplier(textSizeMultiplier() + steps * 0.1);
        event->accept();
        return;
    }
    QWebView::wheelEvent(event);
}
