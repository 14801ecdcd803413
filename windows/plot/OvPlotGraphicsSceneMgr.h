#pragma once

#include <QGraphicsScene>

class OvPlotGraphicsItemText;
class OvPlotGraphicsItemViewport;

// The page of a plot window: a title text and a viewport that carries a 3D view. In the
// insert-text mode a left click adds a text.
class OvPlotGraphicsSceneMgr : public QGraphicsScene
{
    Q_OBJECT

public:
    enum Mode { InsertItem = 0, InsertLine = 1, MoveItem = 2, InsertText = 3, SelectItem = 4 };

    OvPlotGraphicsSceneMgr(qint64 windowId, QWidget* view);
    ~OvPlotGraphicsSceneMgr() override;

    Mode GetMode() const { return m_eMode; }
    OvPlotGraphicsItemText* GetTitle() const { return m_pTitle; }
    OvPlotGraphicsItemViewport* GetViewport() const { return m_pViewport; }

public slots:
    void setMode(Mode mode);
    void setItemType(int type);
    void editorLostFocus(OvPlotGraphicsItemText* item);

signals:
    void itemViewportInserted(OvPlotGraphicsItemViewport* item);
    void textInserted(OvPlotGraphicsItemText* item);
    void itemSelected(QGraphicsItem* item);

protected:
    void mousePressEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseMoveEvent(QGraphicsSceneMouseEvent* event) override;
    void mouseReleaseEvent(QGraphicsSceneMouseEvent* event) override;

private:
    OvPlotGraphicsItemText* newText(const QFont& font);
    // Whether a selected item has the item type; nothing of the window asks yet.
    bool isItemChange(int type) const;

    friend class TestPlotWindow;

    Mode m_eMode = SelectItem;
    int m_nItemType = 0;
    OvPlotGraphicsItemText* m_pTitle = nullptr;
    OvPlotGraphicsItemViewport* m_pViewport = nullptr;
};
