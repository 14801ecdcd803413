#pragma once

#include "OvObject.h"

#include <QString>

#include <string>

class Ov3DLimit;
class OvGlSceneObjectsMgr;

// The base of the builders that draw a GL scene's axes with their ticks and its
// bounding box; the window kinds give the drawing. Not persisted.
class OvGlAxesBuilder : public OvObject
{
public:
    OvGlAxesBuilder();
    ~OvGlAxesBuilder() override;
    OvGlAxesBuilder(const OvGlAxesBuilder&) = delete;
    OvGlAxesBuilder& operator=(const OvGlAxesBuilder& other);

    virtual void SetGlSceneObjectsMgr(OvGlSceneObjectsMgr* scene);
    virtual unsigned int GetAxes();
    virtual unsigned int GetBoundaryBox();
    virtual void BuildAxes(const Ov3DLimit& limit);
    virtual void BuildBoundaryBox(const Ov3DLimit& limit);
    virtual void PrintString(const std::string& text, double x, double y, double z) const;
    // Text at a scene point, in Times of the given size, through the scene's GL widget.
    void PrintString(const std::string& text, int size, double x, double y, double z) const;

    // Ticks between min and max aiming at count intervals: the first tick, the interval
    // and the number of ticks. False, with all three 0, when there is nothing to place.
    static bool CalculateLevel(double min, double max, qint64 count, double& first, double& interval, qint64& n);
    qint64 GetCharacterCount(double value) const;
    // The tick-label font size for count ticks step apart whose labels hold chars
    // characters, with pixelLength scene units per pixel: from 6 to 12 points.
    static int LabelFontSize(qint64 count, double step, qint64 chars, double pixelLength);
    // The Y tick label: at most 10 characters.
    static QString YLabel(double value);

    OvGlSceneObjectsMgr* GetGlSceneObjectsMgr() const { return m_pScene; }
    const std::string& GetXLabel() const { return m_strXLabel; }
    const std::string& GetYLabel() const { return m_strYLabel; }
    const std::string& GetZLabel() const { return m_strZLabel; }
    void SetLabels(const std::string& x, const std::string& y, const std::string& z);
    quint64 GetBoxColor() const { return m_nBoxColor; }

    // Beyond these no ticks are drawn: more than this many ticks, or a range narrower
    // than this fraction of its minimum (below the precision of the values).
    static constexpr qint64 kMaxTicks = 1000;
    static constexpr double kMinRelativeRange = 1e-12;

protected:
    OvGlSceneObjectsMgr* m_pScene = nullptr;
    unsigned int m_nAxesList = 0;
    unsigned int m_nBoxList = 0;
    std::string m_strXLabel = "X";
    std::string m_strYLabel = "Y";
    std::string m_strZLabel = "Z";
    quint64 m_nBoxColor = 0x00FF00;
};
