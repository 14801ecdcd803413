/*
 * Builds the plot page and handles its texts and mouse presses. The title and the texts added by a
 * click both come from newText, which connects their signals to this scene. An editor that loses
 * focus therefore ends in editorLostFocus, where an empty text is discarded.
 */
#include "OvPlotGraphicsSceneMgr.h"

#include "OvGl3DViewBridge.h"
#include "OvPlotGraphicsItemText.h"
#include "OvPlotGraphicsItemViewport.h"

#include <QGraphicsSceneMouseEvent>
#include <QTextCursor>

#include <algorithm>

OvPlotGraphicsSceneMgr::OvPlotGraphicsSceneMgr(qint64 windowId, QWidget* view)
{
    m_pTitle = newText(QFont(QStringLiteral("Times"), 16));
    m_pTitle->setPlainText(QStringLiteral("Title Plot"));
    m_pTitle->setPos(200, 20);

    m_pViewport = new OvPlotGraphicsItemViewport(QRectF(0, 0, 600, 500), view);
    addItem(m_pViewport);
    m_pViewport->setPos(50, 60);
    // Set after setPos, so the view widget is placed from the final position: the scene corner
    // (50, 60) puts it at (54, 64).
    m_pViewport->SetViewBridge(new OvGl3DViewBridge(windowId));
    m_eMode = SelectItem;
}

OvPlotGraphicsSceneMgr::~OvPlotGraphicsSceneMgr()
{
    // Items go before the scene's signals do: an editor losing focus must not call back.
    for (QGraphicsItem* item : items()) {
        if (auto* text = dynamic_cast<OvPlotGraphicsItemText*>(item))
            text->disconnect(this);
    }
    clear();
}

OvPlotGraphicsItemText* OvPlotGraphicsSceneMgr::newText(const QFont& font)
{
    auto* item = new OvPlotGraphicsItemText;
    item->setFont(font);
    // A new text can be edited at once, and stays so until it first loses focus.
    item->setTextInteractionFlags(Qt::TextEditorInteraction);
    item->setZValue(1000);
    connect(item, &OvPlotGraphicsItemText::lostFocus, this, &OvPlotGraphicsSceneMgr::editorLostFocus);
    connect(item, &OvPlotGraphicsItemText::selectedChange, this, &OvPlotGraphicsSceneMgr::itemSelected);
    addItem(item);
    item->setDefaultTextColor(QColor(0, 0, 0, 255));
    return item;
}

void OvPlotGraphicsSceneMgr::setMode(Mode mode)
{
    m_eMode = mode;
}

void OvPlotGraphicsSceneMgr::setItemType(int type)
{
    m_nItemType = type;
}

void OvPlotGraphicsSceneMgr::editorLostFocus(OvPlotGraphicsItemText* item)
{
    QTextCursor cursor = item->textCursor();
    cursor.clearSelection();
    item->setTextCursor(cursor);
    if (item->toPlainText().isEmpty()) {
        removeItem(item);
        if (item == m_pTitle)
            m_pTitle = nullptr;
        // The call comes from inside the item's own focusOutEvent, which still runs the base
        // handler afterwards, so the deletion waits for the event loop.
        item->deleteLater();
    }
}

bool OvPlotGraphicsSceneMgr::isItemChange(int type) const
{
    const QList<QGraphicsItem*> selected = selectedItems();
    return std::any_of(selected.begin(), selected.end(), [type](const QGraphicsItem* item) { return item->type() == type; });
}

void OvPlotGraphicsSceneMgr::mousePressEvent(QGraphicsSceneMouseEvent* event)
{
    // Presses of other buttons stop here and do not reach the base handler, so they do not change
    // the selection.
    if (event->button() != Qt::LeftButton)
        return;
    if (m_eMode == InsertText) {
        OvPlotGraphicsItemText* item = newText(QFont());
        item->setPos(event->scenePos());
        emit textInserted(item);
    }
    // Runs after the insertion, so the press is dispatched with the new text already in the scene.
    QGraphicsScene::mousePressEvent(event);
}

void OvPlotGraphicsSceneMgr::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseMoveEvent(event);
}

void OvPlotGraphicsSceneMgr::mouseReleaseEvent(QGraphicsSceneMouseEvent* event)
{
    QGraphicsScene::mouseReleaseEvent(event);
}
