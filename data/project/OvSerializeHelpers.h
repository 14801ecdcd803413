#pragma once

#include <QString>

#include <initializer_list>

class OrveArchive;
class OvObject;

// Reports "%1 -->> %2::Serialize error!" for the part partClass of object to the debug events log.
void OvReportSerializeError(const OvObject* object, const char* partClass);

// Writes the part version 1, or reads it and reports any other value. False when the
// part cannot go on (a wrong version or a damaged archive).
bool OvSerializeVersion(OrveArchive& ar, const OvObject* object, const char* partClass);

// The same for a part that reports a wrong version as "%1::Serialize error!" with partClass;
// a damaged archive fails without a report.
bool OvSerializeVersion(OrveArchive& ar, const char* partClass);

// Writes the doubles fields point to, in order; or reads as many and stores them
// only when every one was read, so a damaged archive leaves the fields as they were.
bool OvSerializeDoubles(OrveArchive& ar, std::initializer_list<double*> fields);
