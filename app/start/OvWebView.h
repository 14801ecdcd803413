#pragma once

#include <QUrl>
#include <QWebView>

// The start page's web view. Only http and https pages are shown, without scripts,
// plug-ins or access to local files; Ctrl with the wheel changes the text size.
class OvWebView : public QWebView
{
    Q_OBJECT

public:
    explicit OvWebView(QWidget* parent = nullptr);

    // Loads the address when it is an http or https URL; false otherwise.
    bool LoadAddress(const QUrl& url);
    static bool IsAllowedUrl(const QUrl& url);

    // The forgiving address guesser of the address box.
    static QUrl GuessUrlFromString(const QString& text);

protected:
    void wheelEvent(QWheelEvent* event) override;
};
