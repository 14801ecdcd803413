#include "OrveApplication.h"
#include "OrveMainWindow.h"

#include <QDir>
#include <QGuiApplication>
#include <QMap>
#include <QPointer>
#include <QScreen>
#include <QSize>

int main(int argc, char** argv)
{
    OrveApplication app(argc, argv);
    // Icons are found beside the executable, not in whatever folder the user started from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());

    QPointer<OrveMainWindow> window = new OrveMainWindow(QMap<QString, QSize>(), nullptr, Qt::WindowFlags());
    // Without a window manager (a bare X server) maximising does nothing: start at the screen's size.
    if (QScreen* screen = QGuiApplication::primaryScreen())
        window->resize(screen->availableSize());
    window->showMaximized();
    const int result = app.exec();
    delete window.data();
    return result;
}
