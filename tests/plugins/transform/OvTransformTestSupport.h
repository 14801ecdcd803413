#pragma once

#include "../surface/OvSurfaceTestSupport.h"
#include "OvUiTestFixture.h"

#include <QMenu>

// A project with a data tree and a surface named Top in it, values 0, 10, ..., 100
// (or the eleven values given) and one blank node, over (0, 0)..(100, 50).
struct OvTransformScene
{
    OvTransformScene() : OvTransformScene(tens()) {}
    explicit OvTransformScene(std::vector<double> cells)
    {
        cells.push_back(1.70141e38);
        auto made = ovMakeSurface(4, 3, cells, 0, 0, 100, 50);
        made->SetName(QStringLiteral("Top"));
        surface = made.release();
        item = GetViewsManager()->slotAddDataObj(surface);
    }
    ~OvTransformScene() { GetViewsManager()->ResetViews(); }
    OvObjNode* node() { return item->GetEmbedNode(); }
    // The surfaces after the source, top-level items in order.
    OvSurface* result(int i)
    {
        auto* resultItem = dynamic_cast<OvTreeViewItem*>(data.topLevelItem(i + 1));
        return resultItem ? dynamic_cast<OvSurface*>(resultItem->GetEmbedNode()->GetEmbedObject()) : nullptr;
    }
    int results() { return data.topLevelItemCount() - 1; }
    static std::vector<double> tens()
    {
        std::vector<double> cells;
        for (int i = 0; i <= 10; ++i)
            cells.push_back(i * 10.0);
        return cells;
    }

    OvUiTestProject project{99};
    OvTestMainWindow main;
    OvTestTree data{1, true};
    OvSurface* surface = nullptr;
    OvTreeViewItem* item = nullptr;
};
