#pragma once

#include <QSettings>

// The application's settings store (organisation "Orve", application "OvExplorer2009.12"):
// recent projects and the last folders of the file dialogs.
QSettings OvApplicationSettings();
