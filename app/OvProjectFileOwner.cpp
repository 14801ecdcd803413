/*
 * Turns the path of a project's file into a phrase a user can read, by way of the object id in the
 * file name. Describe extracts the id, asks the project for the object and climbs the object's
 * runtime classes until kindWord finds one listed in kKinds. Without a project, an id or an object
 * the result is the bare path; without a listed class the word is "object".
 */
#include "OvProjectFileOwner.h"

#include "OvDataObject.h"
#include "OvProject.h"
#include "OvRuntimeClass.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

struct Kind
{
    // Compared whole and case-sensitively with the runtime class name, so it has to follow a
    // renamed class.
    const char* className;
    const char* word;
};

// Plug-in classes derive from these and take their base's word.
const Kind kKinds[] = {
    {"OvFolderObject", QT_TRANSLATE_NOOP("OvProjectFileOwner", "folder")},
    {"OvScatteredPoints", QT_TRANSLATE_NOOP("OvProjectFileOwner", "scattered points")},
    {"OvScatteredAttrPoints", QT_TRANSLATE_NOOP("OvProjectFileOwner", "scattered points")},
    {"OvSurface", QT_TRANSLATE_NOOP("OvProjectFileOwner", "surface")},
    {"Ov2DGridRegularObj", QT_TRANSLATE_NOOP("OvProjectFileOwner", "grid")},
    {"OvIrreSurface", QT_TRANSLATE_NOOP("OvProjectFileOwner", "irregular surface")},
    {"Ov2DGridIrregularObj", QT_TRANSLATE_NOOP("OvProjectFileOwner", "irregular grid")},
    {"OvContour", QT_TRANSLATE_NOOP("OvProjectFileOwner", "contour")},
    {"OvPolylineObj", QT_TRANSLATE_NOOP("OvProjectFileOwner", "polyline")},
    {"OvPolylineSetObj", QT_TRANSLATE_NOOP("OvProjectFileOwner", "polyline set")},
    {"Ov3DFault", QT_TRANSLATE_NOOP("OvProjectFileOwner", "fault")},
    {"OvTriangleMesh", QT_TRANSLATE_NOOP("OvProjectFileOwner", "triangle mesh")},
    {"OvDelaunayTriangle", QT_TRANSLATE_NOOP("OvProjectFileOwner", "triangulation")},
    {"OvDatumBoundary", QT_TRANSLATE_NOOP("OvProjectFileOwner", "datum boundary")},
    {"Ov3DVolumeBase", QT_TRANSLATE_NOOP("OvProjectFileOwner", "volume")},
};

const char* kindWord(const char* className)
{
    for (const Kind& kind : kKinds) {
        if (qstrcmp(className, kind.className) == 0)
            return kind.word;
    }
    return nullptr;
}

} // namespace

QString OvProjectFileOwner::Describe(OvProject* project, const QString& file)
{
    if (!project)
        return file;
    // The project's prefix and "<object id>." begin every file named after an object.
    const QRegularExpression named(QStringLiteral("^%1(\\d+)\\.")
                                       .arg(QRegularExpression::escape(OvProject::FilePrefix(project->GetID()))));
    // With the prefix "ov12_", "ov12_57.tmp" yields 57, while "ov12_win_1_3.ovwin" does not match
    // because no digit follows the prefix.
    const QRegularExpressionMatch match = named.match(QFileInfo(file).fileName());
    bool isId = false;
    // Digits too many for a qint64 leave isId false, so no lookup is made with the 0 that
    // toLongLong then returns.
    const qint64 id = match.hasMatch() ? match.captured(1).toLongLong(&isId) : 0;
    OvDataObject* object = isId ? project->FindDataObj(id) : nullptr;
    if (!object)
        return file;
    // The closest class the user has a word for.
    const char* word = nullptr;
    // Runs from the object's own class towards the root, so a derived class listed in kKinds wins
    // over its base.
    for (const OvRuntimeClass* c = object->GetRuntimeClass(); c && !word; c = c->m_pBaseClass)
        word = kindWord(c->m_lpszClassName);
    const QString kind = QCoreApplication::translate("OvProjectFileOwner", word ? word : "object");
    // One arg() call fills all three places at once, so a "%1" inside an object's name or path
    // stays as it is.
    return QCoreApplication::translate("OvProjectFileOwner", "the %1 \"%2\" (%3)").arg(kind, object->GetName(), file);
}
