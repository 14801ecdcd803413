/*
 * Adds a page chosen by kind and a colormap page to a properties dialog, then refreshes both. Any
 * other dialog is turned down before a page is created, so nothing is left to delete.
 */
#include "OvScatteredViewinfoPages.h"

#include "OvConfigProperties.h"
#include "OvPageColormap.h"
#include "OvPageDelaunayPage.h"
#include "OvPageScatteredLayers.h"
#include "OvPageScatteredPoints.h"

#include <QCoreApplication>

bool OvAddScatteredPages(QWidget* dialog, OvScatteredPageKind kind)
{
    auto* properties = qobject_cast<OvConfigProperties*>(dialog);
    if (!properties)
        return false;
    // The kind decides only this first page; the colormap page is the same for points, Delaunay
    // and layers.
    OvPagePropertiesBase* page = nullptr;
    switch (kind) {
    case OvScatteredPageKind::ePoints:
        page = new OvPageScatteredPoints;
        break;
    case OvScatteredPageKind::eDelaunay:
        page = new OvPageDelaunayPage;
        break;
    case OvScatteredPageKind::eLayers:
        page = new OvPageScatteredLayers;
        break;
    }
    auto* colormap = new OvPageColormap;
    properties->AddPage(page, QCoreApplication::translate("OvScatteredViewinfo", "Scatter"),
                        properties->GetGeneralIconName());
    properties->AddPage(colormap, QCoreApplication::translate("OvScatteredViewinfo", "Colormap"),
                        properties->GetColormapIconName());
    // Refreshing waits until both pages have been added.
    page->RefreshPages();
    colormap->RefreshPages();
    return true;
}
