#pragma once

#include <QString>

class OvProject;

// The object of a project that one of its files belongs to, in the user's words:
// object files, info files, value files and view-info files are named after the
// object's id.
class OvProjectFileOwner
{
public:
    // "the surface "small300" (file)" for a file of an object of project, else the file alone.
    static QString Describe(OvProject* project, const QString& file);
};
