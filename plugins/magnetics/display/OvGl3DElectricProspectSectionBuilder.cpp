/*
 * Turns an electric section's grid of values into coloured triangle strips that follow the trace
 * of its control points. BuildDisplayList collects the trace, lets SegmentColumns decide how many
 * column intervals fall to each segment, then walks segments, row pairs and columns, sending
 * vertices to the inherited strips. The counts add up to at most the number of columns less one,
 * which keeps the value lookups inside the grid.
 */
#include "OvGl3DElectricProspectSectionBuilder.h"

#include "Ov3DElectricProspecsectionViewinfo.h"
#include "OvElectricProspectSection.h"
#include "OvElectricProspectSectionInfo.h"
#include "OvObjNode.h"

#include <algorithm>
#include <cmath>

OV_IMPLEMENT_RUNTIME(OvGl3DElectricProspectSectionBuilder, OvGlBuilder, sizeof(OvGl3DElectricProspectSectionBuilder))

OvGl3DElectricProspectSectionBuilder::OvGl3DElectricProspectSectionBuilder() = default;

OvGl3DElectricProspectSectionBuilder::~OvGl3DElectricProspectSectionBuilder() = default;

void OvGl3DElectricProspectSectionBuilder::FindLimit()
{
    if (!m_pEmbedNode)
        return;
    auto* section = dynamic_cast<OvElectricProspectSection*>(m_pEmbedNode->GetEmbedObject());
    SetLimit(section ? section->GetDataObjInfo()->limit : Ov3DLimit());
}

std::vector<int> OvGl3DElectricProspectSectionBuilder::SegmentColumns(const std::vector<double>& xs,
                                                                      const std::vector<double>& ys, int cols)
{
    const size_t m = std::min(xs.size(), ys.size());
    if (m < 2 || cols < 2)
        return {};
    double DX = xs[m - 1] - xs[0], DY = ys[m - 1] - ys[0];
    // The test is signed: a trace running 100 towards smaller x goes by y, unless y has no extent,
    // when the next check turns it back to x.
    bool alongX = DX >= 60;
    // A direction without extent cannot share the columns; the other one does.
    if (alongX ? DX == 0 : DY == 0)
        alongX = !alongX;
    const double D = alongX ? DX : DY;
    if (D == 0)
        return {};
    std::vector<int> counts(m - 1, 0);
    int first = 0;
    for (size_t s = 0; s + 1 < m; ++s) {
        const double share = (alongX ? xs[s + 1] - xs[s] : ys[s + 1] - ys[s]) / D;
        // Rounds the share of the cols - 1 intervals to the nearest whole number: with 11 columns
        // and x of 0, 30 and 100, the segments get 3 and 7.
        const double k = std::trunc((cols - 1) * share + 0.5);
        if (!(k > 0))
            continue;
        // Rounding can hand out too many: with 4 columns and two equal segments both round to 2,
        // and the second is cut to the 1 interval left.
        counts[s] = int(std::min<double>(k, cols - 1 - first));
        first += counts[s];
    }
    return counts;
}

bool OvGl3DElectricProspectSectionBuilder::BuildDisplayList(OvObjNode* node)
{
    auto* section = node ? dynamic_cast<OvElectricProspectSection*>(node->GetEmbedObject()) : nullptr;
    OvElectricProspectSectionInfo* info = section ? section->GetElectricSectionObjInfo() : nullptr;
    const double* values = section ? section->GetSectionData() : nullptr;
    if (!info || !values)
        return false;
    auto* settings =
        dynamic_cast<Ov3DElectricProspecsectionViewinfo*>(node->GetViewInfo(GetWindowID(), GetBridgeID()));
    if (!settings)
        return false;
    const int C = info->cols, R = info->rows;
    if (C <= 0 || R < 2 || section->GetValueCount() < size_t(C) * size_t(R))
        return true;
    const Ov3DLimit limit = info->limit;
    const double zmin = limit.GetMinZ(), zmax = limit.GetMaxZ();
    m_strips.SetOrigin(limit.GetMinX(), limit.GetMinY(), zmin);
    std::vector<double> xs, ys;
    for (const Ov2DPoint& p : info->controlPoints) {
        xs.push_back(p.x);
        ys.push_back(p.y);
    }
    const std::vector<int> counts = SegmentColumns(xs, ys, C);
    const double dz = (zmax - zmin) / double(R - 1);
    const double blank = info->invalidValue;
    const auto shown = [&](double v) {
        // The blank test is relative, so a blank of -9999 also hides values within about 0.01 of
        // it, while a blank of 0 hides exact zeros only.
        return std::isfinite(v) && std::fabs(v - blank) > 1e-6 * std::fabs(blank) && settings->IsDisplayValue(v);
    };
    int F = 0;
    for (size_t s = 0; s < counts.size(); ++s) {
        const int K = counts[s];
        if (K <= 0)
            continue;
        const double sdx = xs[s + 1] - xs[s], sdy = ys[s + 1] - ys[s];
        for (int r = 0; r + 1 < R; ++r) {
            const double z0 = zmin + r * dz, z1 = z0 + dz;
            m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
            // K intervals need K + 1 columns; the last lies on the segment's end and is read again
            // as the first of the next one.
            for (int c = 0; c <= K; ++c) {
                const double x = xs[s] + c * sdx / K, y = ys[s] + c * sdy / K;
                const double U = values[size_t(r) * C + size_t(F + c)];
                const double V = values[size_t(r + 1) * C + size_t(F + c)];
                const bool showU = shown(U), showV = shown(V);
                if (showU)
                    vertex(*settings, x, y, z0, U);
                // A hidden corner ends the strip. The lower vertex goes out before the break and
                // the upper one after it, so a column with one shown corner can still close a
                // triangle: the lower with the column before, the upper with the column after.
                if (!showU || !showV)
                    m_strips.Begin(OvMagneticGlStrips::eTriangleStrip);
                if (showV)
                    vertex(*settings, x, y, z1, V);
            }
            m_strips.End();
        }
        F += K;
    }
    return true;
}
