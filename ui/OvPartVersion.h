#pragma once

class OrveArchive;

// Reads the version 1 that starts a stored part of className. False when the archive
// fails, or, reported to the events log as "<className>::Serialize error!", for any
// other version.
bool OvReadPartVersion(OrveArchive& ar, const char* className);
