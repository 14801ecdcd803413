#pragma once

#include <QDialog>

#include <memory>

class QGraphicsScene;
class QGraphicsView;
class QPainter;
class QPrinter;
class QPushButton;

// The print preview of a view: the view's image on an A4 page, zoomed and fitted in a
// graphics view, and printed from there. One preview at a time, reached through
// Instance; it deletes itself when closed.
class OvDlgScenePrinter : public QDialog
{
    Q_OBJECT

public:
    static OvDlgScenePrinter* Instance(QWidget* parent);
    // The current preview, null when there is none.
    static OvDlgScenePrinter* Current();
    ~OvDlgScenePrinter() override;

    // A4 portrait in pixels at the given resolution.
    static QSize PageSize(int dpiX, int dpiY);
    // Rebuilds the page around a copy of the image.
    void UpdateGraphics(const QImage& image);
    // Draws the whole page onto the painter's device within target, aspect kept.
    void RenderPage(QPainter* painter, const QRectF& target);
    // Prints the page on the printer, without asking; false when it could not, with the
    // system's reason in why where one is known. A page for a PDF file leaves no file behind
    // unless the whole page is in it.
    bool PrintPage(QPrinter* printer, QString* why = nullptr);

    QGraphicsScene* GetScene() const { return m_pScene.get(); }
    QGraphicsView* GetView() const { return m_pView; }
    QPrinter* GetPrinter() const { return m_pPrinter.get(); }

public slots:
    void slotZoomIn();
    void slotZoomOut();
    void slotFitWindow();
    void slotFitWidth();
    void slotFitHeight();
    void slotActualSize();
    void slotPrint();

private:
    explicit OvDlgScenePrinter(QWidget* parent);
    void renewPrinter();

    std::unique_ptr<QPrinter> m_pPrinter;
    std::unique_ptr<QGraphicsScene> m_pScene;
    QGraphicsView* m_pView = nullptr;

    static OvDlgScenePrinter* s_pInstance;
};
