#pragma once

// The row and column counts and the blank value of the grid a tracer works on; the
// threads fill it from the source and hand it to each level's engine.
class OvContourGeneralEditInfo
{
public:
    explicit OvContourGeneralEditInfo(double blankValue) : blank(blankValue) {}
    virtual ~OvContourGeneralEditInfo() = default;

    unsigned int rowCount = 0;
    unsigned int columnCount = 0;
    // Kept for the record's layout; nothing reads it.
    bool flag = true;
    // Kept for the record's layout; nothing reads it.
    unsigned int count = 0;
    double blank;
    // Kept for the record's layout; nothing reads it.
    bool secondFlag = false;
};
