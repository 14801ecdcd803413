#include "OrveApplication.h"

#include "OrveMessageRoute.h"
#include "OvThreadsManager.h"

#include <QLibraryInfo>
#include <QTranslator>

OrveApplication::OrveApplication(int& argc, char** argv, int flags) : OvMsgRouteApplication(argc, argv, flags)
{
    connect(this, &QCoreApplication::aboutToQuit, this, &OrveApplication::waitForTasks);
}

// The route lives for the rest of the process: libraries may still reach it while they unload.
OrveApplication::~OrveApplication() = default;

OvMessageRoute* OrveApplication::GetMsgRoute()
{
    if (!m_pMessageRoute)
        m_pMessageRoute = new OrveMessageRoute;
    return m_pMessageRoute;
}

void OrveApplication::waitForTasks()
{
    // Unloading the project asked them already; each looks at the request often and ends soon.
    if (m_pMessageRoute) {
        if (OvThreadsManager* threads = m_pMessageRoute->GetThreadsManager())
            threads->TerminateAllThreads();
    }
}

void OrveApplication::installTranslator(const QString& name)
{
    auto* translator = new QTranslator(this);
    translator->load(name, QLibraryInfo::location(QLibraryInfo::TranslationsPath), QString(), QString());
    QCoreApplication::installTranslator(translator);
}
