#pragma once

#include <QRegion>
#include <QString>

// The bin grid of a seismic survey: inline and crossline numbers, a current
// sub-range of lines and an affine placement of the bins in map coordinates.
//
// An index pair is always (crossline index J, inline index I), counted from the
// low corner of the current line range; a line-number pair is always (inline,
// crossline). The placement maps indices counted from the survey minimum:
// x = x0 + a11 * J + a12 * I, y = y0 + a21 * J + a22 * I.
class OvGeometryIndexTool
{
public:
    OvGeometryIndexTool();

    // Line numbers. A failing setBinRange clears the range-ready flag only;
    // a failing setBinSize changes nothing.
    bool setBinRange(int inlineMin, int inlineMax, int inlineInc, int xlineMin, int xlineMax, int xlineInc);
    bool setBinSize(int inlineMin, int inlineCount, int inlineInc, int xlineMin, int xlineCount, int xlineInc);
    // Limits the current lines to the given range within the survey.
    void SetLineNumRange(int xlineLow, int xlineHigh, int inlineLow, int inlineHigh);
    void GetLineNumRange(int& xlineLow, int& xlineHigh, int& inlineLow, int& inlineHigh) const;

    // Placement from three control points (line numbers and map points).
    bool SetInput(int inline1, int xline1, int inline2, int xline2, int inline3, int xline3, double x1, double y1,
                  double x2, double y2, double x3, double y3);
    // Placement from an origin, the azimuth in degrees of one inline-index step and two spacings.
    bool setGeometryByUser(double originX, double originY, double inlineDirection, bool xlineClockwise, int inlineCount,
                           int inlineMin, int inlineInc, double inlineSpacing, int xlineCount, int xlineMin,
                           int xlineInc, double xlineSpacing);
    // Line numbers from the counts, placement from three control points chosen among the samples.
    bool SetupUtm(int inlineMin, int inlineCount, int inlineInc, int xlineMin, int xlineCount, int xlineInc,
                  const int* inlines, const int* xlines, const double* x, const double* y, int sampleCount);
    void SetNewOrgPoint(double x, double y);
    // Moves the origin by the map offset of the given lines' indices.
    void SetNewOrgPoint(int inlineNo, int xlineNo);
    void SetGridRange(double xLow, double xHigh, double yLow, double yHigh);
    void setSurveyUtm(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3);
    bool getSurveyUtm(double& x0, double& y0, double& x1, double& y1, double& x2, double& y2, double& x3,
                      double& y3) const;
    // Corners from the placement at the survey's extreme lines.
    void RenewSurvey();
    void ChangeUnit(double factor);
    // Orientation class 0..7 of the grid on the map; sets the swap flag.
    int computeXYType();

    bool IndexToLineNumber(int j, int i, int& inlineNo, int& xlineNo) const;
    bool LineNumberToIndex(int inlineNo, int xlineNo, int& j, int& i) const;
    bool LineNumberToIndexForSubAtt(int inlineNo, int xlineNo, int& j, int& i) const
    {
        return LineNumberToIndex(inlineNo, xlineNo, j, i);
    }
    // As LineNumberToIndex, with one axis flipped for some orientations, clamped to the range.
    bool LineNumber2IndexXzYz(int inlineNo, int xlineNo, int& j, int& i, bool xlineAxis) const;
    bool AllLineNumber2Index(int inlineNo, int xlineNo, int& j, int& i) const;
    bool AllIndex2LineNumber(int j, int i, int& inlineNo, int& xlineNo) const;
    bool IndexToUtm(int j, int i, double& x, double& y) const;
    bool UtmToIndex(double x, double y, float& j, float& i) const;
    // Each index becomes trunc(value + 0.5), so -0.7 gives 0 and -1.5 gives -1.
    bool UtmToIndex(double x, double y, int& j, int& i) const;
    bool LineNumberToUtm(int inlineNo, int xlineNo, double& x, double& y) const;
    bool UtmToLineNumber(double x, double y, int& inlineNo, int& xlineNo) const;
    bool IsValidPoint(int inlineNo, int xlineNo) const;
    // The map point lies on a bin centre.
    bool containPoint(double x, double y) const;

    // Index and line ranges of a map rectangle, clamped to the current range;
    // false when a corner could not be converted.
    bool GetIndexRangeByUtm(double x1, double y1, double x2, double y2, int& jMin, int& iMin, int& jMax,
                            int& iMax) const;
    bool GetLineNumRangeByUtm(double x1, double y1, double x2, double y2, int& inlineMin, int& xlineMin, int& inlineMax,
                              int& xlineMax) const;
    bool GetUtmRangeLimit(double& xMin, double& yMin, double& xMax, double& yMax) const;
    // The survey outline in map units / 1000.
    QRegion GetRegion() const;

    bool operator==(const OvGeometryIndexTool& other) const;
    bool IsDirectionSame(const OvGeometryIndexTool& other) const;
    bool Intersects(const OvGeometryIndexTool& other) const;
    bool hasSameRegion(const OvGeometryIndexTool& other) const;
    bool IsCompatble(const OvGeometryIndexTool& other) const;

    double GetSurveyX0() const { return m_dSurveyX[0]; }
    double GetSurveyY0() const { return m_dSurveyY[0]; }
    int GetInlineMin() const { return m_nInlineMin; }
    void SetInlineMin(int value) { m_nInlineMin = value; }
    int GetInlineMax() const { return m_nInlineMax; }
    void SetInlineMax(int value) { m_nInlineMax = value; }
    int GetInlineInc() const { return m_nInlineInc; }
    int GetNInLine() const { return m_nInline; }
    void SetNInline(int value) { m_nInline = value; }
    int GetXlineMin() const { return m_nXlineMin; }
    void SetXlineMin(int value) { m_nXlineMin = value; }
    int GetXlineMax() const { return m_nXlineMax; }
    void SetXlineMax(int value) { m_nXlineMax = value; }
    int GetXlineInc() const { return m_nXlineInc; }
    int GetNXline() const { return m_nXline; }
    void SetNXline(int value) { m_nXline = value; }
    double GetInlineSpc() const { return m_dInlineSpc; }
    void SetInlineSpc(double value) { m_dInlineSpc = value; }
    double GetXlineSpc() const { return m_dXlineSpc; }
    void SetXlineSpc(double value) { m_dXlineSpc = value; }
    double GetInLineDirection() const { return m_dInlineDirection; }
    int Getm_MapToXYType() const { return m_MapToXYType; }
    bool isXLineClockWise() const { return m_bXLineClockwise; }
    bool GetbXLineClockwise() const { return m_bXLineClockwise; }
    bool isGeometryReady() const { return m_bGeometryReady; }
    bool IsRangeReady() const { return m_bRangeReady; }
    bool isSwapXY() const { return m_bSwapXY; }
    bool IsSetLineRange() const { return m_bSetLineRange; }
    QString GetPrjName() const { return m_strPrjName; }

private:
    struct ControlPoint
    {
        int inlineNo = 0;
        int xlineNo = 0;
        double x = 0.0;
        double y = 0.0;
        bool found = false;
    };

    // Three control points: the extreme crosslines of the first inline and a middle
    // crossline of the last inline. False when a point has no sample.
    static bool GuessUtm(const int* inlines, const int* xlines, const double* x, const double* y, int sampleCount,
                         ControlPoint points[3]);
    QRegion _getRegion() const;
    QRegion _getRegionByLine() const;
    // Index offsets of the current range's low corner from the survey minimum.
    qint64 inlineOffset() const;
    qint64 xlineOffset() const;
    // Index extent of the current range; 0 for a zero increment.
    qint64 inlineIndexSpan() const;
    qint64 xlineIndexSpan() const;
    // The survey's line numbers in both directions.
    void setLines(int inlineMin, int inlineMax, int inlineInc, int inlineCount, int xlineMin, int xlineMax, int xlineInc,
                  int xlineCount);
    // The current range becomes the whole survey.
    void rangeToSurvey();

    double m_dSurveyX[4];
    double m_dSurveyY[4];
    int m_nInlineMin = 0;
    int m_nInlineMax = 0;
    int m_nInlineInc = 0;
    int m_nInline = 0;
    int m_nXlineMin = 0;
    int m_nXlineMax = 0;
    int m_nXlineInc = 0;
    int m_nXline = 0;
    double m_dInlineSpc = 0.0;
    double m_dXlineSpc = 0.0;
    int m_nRangeInlineLow = 0;
    int m_nRangeXlineLow = 0;
    int m_nRangeInlineHigh = 0;
    int m_nRangeXlineHigh = 0;
    double m_dInlineDirection = 0.0;
    double m_a11 = 0.0;
    double m_a12 = 0.0;
    double m_a21 = 0.0;
    double m_a22 = 0.0;
    int m_MapToXYType = 0;
    bool m_bXLineClockwise = false;
    bool m_bGeometryReady = false;
    bool m_bRangeReady = false;
    bool m_bSwapXY = false;
    bool m_bSetLineRange = false;
    QString m_strPrjName;
};
