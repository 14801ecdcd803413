/*
 * Hosts a view bridge that it owns: setting one deletes the previous, parents the new one here and
 * fills the widget with its view.
 */
#include "OvPlotLayerWidget.h"

#include "OvViewsBridge.h"

#include <QVBoxLayout>

OvPlotLayerWidget::OvPlotLayerWidget(QWidget* parent, OvPlotLayerViewerBridge* layer) : QWidget(parent), m_pLayer(layer)
{
}

OvPlotLayerWidget::~OvPlotLayerWidget()
{
    delete m_pBridge;
}

void OvPlotLayerWidget::SetViewBridge(OvViewsBridge* bridge)
{
    if (bridge == m_pBridge)
        return;
    delete m_pBridge;
    m_pBridge = bridge;
    if (!bridge)
        return;
    bridge->SetParentWidget(this);
    if (QWidget* view = bridge->GetViewWidget()) {
        // QWidget refuses a new layout while it still has one, so the old layout goes first.
        delete layout();
        auto* box = new QVBoxLayout(this);
        box->setContentsMargins(0, 0, 0, 0);
        box->addWidget(view, 0);
    }
}
