/*
 * Shows an image on a drawn A4 sheet and prints that same sheet. UpdateGraphics builds the page as
 * scene items, the buttons only change the view's transform, and RenderPage draws the scene
 * itself, so the zoom on screen does not reach the paper. PrintPage either paints straight on the
 * printer or makes a PDF in memory and then writes it. slotPrint puts the print dialog before that
 * and a warning after a failure. The scene and the printer belong to the dialog and go with it.
 */
#include "OvDlgScenePrinter.h"

#include "OvUiPrompts.h"
#include "OvWholeFile.h"

#include <QBuffer>
#include <QDir>
#include <QGraphicsPixmapItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGridLayout>
#include <QLocale>
#include <QPainter>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QSpacerItem>

OvDlgScenePrinter* OvDlgScenePrinter::s_pInstance = nullptr;

// The parent counts only in the call that creates the preview; later calls return the existing one
// whatever they pass. Closing deletes the dialog, so fetch the pointer again through Instance or
// Current rather than keeping it.
OvDlgScenePrinter* OvDlgScenePrinter::Instance(QWidget* parent)
{
    if (!s_pInstance)
        s_pInstance = new OvDlgScenePrinter(parent);
    return s_pInstance;
}

OvDlgScenePrinter* OvDlgScenePrinter::Current()
{
    return s_pInstance;
}

OvDlgScenePrinter::OvDlgScenePrinter(QWidget* parent)
    : QDialog(parent, Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowMaximizeButtonHint),
      m_pPrinter(std::make_unique<QPrinter>(QPrinter::ScreenResolution))
{
    setObjectName(QStringLiteral("OvDlgScenePrinterClass"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(tr("OvDlgScenePrinter"));
    resize(698, 335);
    setSizeGripEnabled(true);
    setAttribute(Qt::WA_DeleteOnClose);
    // Without a printer the page still goes somewhere: a PDF file the print dialog names.
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        m_pPrinter->setOutputFormat(QPrinter::PdfFormat);
        m_pPrinter->setOutputFileName(QDir::home().filePath(QStringLiteral("orve-print.pdf")));
    }

    auto* grid = new QGridLayout(this);
    struct Button
    {
        const char* name;
        const char* text;
        void (OvDlgScenePrinter::*slot)();
    };
    const Button buttons[] = {
        {"BtZoomIn", QT_TR_NOOP("Zoom In"), &OvDlgScenePrinter::slotZoomIn},
        {"BtZoomOut", QT_TR_NOOP("Zoom Out"), &OvDlgScenePrinter::slotZoomOut},
        {"BtFitWindow", QT_TR_NOOP("Fit to Window"), &OvDlgScenePrinter::slotFitWindow},
        {"BtFitWidth", QT_TR_NOOP("Fit to Width"), &OvDlgScenePrinter::slotFitWidth},
        {"BtFitHeight", QT_TR_NOOP("Fit to Height"), &OvDlgScenePrinter::slotFitHeight},
        {"BtActual", QT_TR_NOOP("Actual Size"), &OvDlgScenePrinter::slotActualSize},
    };
    int column = 0;
    // Each call takes the next column, so the order of calls is the order from left to right. The
    // texts are only marked by QT_TR_NOOP in the table and translated here.
    auto addButton = [&](const Button& b) {
        auto* button = new QPushButton(tr(b.text), this);
        button->setObjectName(QString::fromLatin1(b.name));
        grid->addWidget(button, 0, column++);
        connect(button, &QPushButton::released, this, b.slot);
    };
    for (const Button& b : buttons)
        addButton(b);
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column++);
    addButton({"BtPrint", QT_TR_NOOP("Print"), &OvDlgScenePrinter::slotPrint});
    grid->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum), 0, column++);

    m_pView = new QGraphicsView(this);
    m_pView->setObjectName(QStringLiteral("graphicsView"));
    m_pView->setOptimizationFlags(QGraphicsView::DontSavePainterState);
    m_pView->setViewportUpdateMode(QGraphicsView::SmartViewportUpdate);
    // Six buttons, a spacer, Print and a second spacer fill columns 0 to 8, so the view spans 9.
    grid->addWidget(m_pView, 1, 0, 1, 9);
    // A view does not take ownership of its scene, so the dialog holds it.
    m_pScene = std::make_unique<QGraphicsScene>();
    m_pView->setScene(m_pScene.get());
    m_pView->show();
}

OvDlgScenePrinter::~OvDlgScenePrinter()
{
    if (s_pInstance == this)
        s_pInstance = nullptr;
    // The view is a child widget, deleted by the base class after the members are gone. It lets go
    // of the scene here, before m_pScene destroys it.
    m_pView->setScene(nullptr);
}

QSize OvDlgScenePrinter::PageSize(int dpiX, int dpiY)
{
    // Inches times dots per inch, rounded to the nearest pixel: at 96 dpi, 792.96 gives 793 and
    // 1123.2 gives 1123.
    return QSize(int(dpiX * 8.26 + 0.5), int(dpiY * 11.7 + 0.5));
}

void OvDlgScenePrinter::UpdateGraphics(const QImage& image)
{
    if (!m_pScene) {
        m_pScene = std::make_unique<QGraphicsScene>();
        m_pView->setScene(m_pScene.get());
    }
    // Clearing deletes the items of the previous page, so repeated updates do not pile up.
    m_pScene->clear();
    const QSize page = PageSize(m_pView->logicalDpiX(), m_pView->logicalDpiY());
    const int w = page.width(), h = page.height();
    m_pScene->setSceneRect(0, 0, w, h);
    // The sheet lies at z 1, under the frame and the image at z 2.
    m_pScene->addRect(0, 0, w, h, QPen(Qt::black), QBrush(Qt::white))->setZValue(1);
    const QPen black(Qt::black);
    m_pScene->addLine(20, 20, w - 20, 20, black)->setZValue(2);
    m_pScene->addLine(w - 20, 20, w - 20, h - 20, black)->setZValue(2);
    m_pScene->addLine(w - 20, h - 20, 20, h - 20, black)->setZValue(2);
    m_pScene->addLine(20, h - 20, 20, 20, black)->setZValue(2);
    // The image starts 100 pixels down, so it gets 150 of the height, not 100, and stays
    // inside the inner frame.
    const QPixmap pixmap = QPixmap::fromImage(image).scaled(w - 100, h - 150, Qt::KeepAspectRatio, Qt::FastTransformation);
    QGraphicsPixmapItem* item = m_pScene->addPixmap(pixmap);
    // At 96 dpi the image may take 693 x 973, so from (50, 100) it reaches at most (743, 1073),
    // inside the frame lines at 773 and 1103. A square image becomes 693 x 693.
    item->setPos(50, 100);
    item->setZValue(2);
}

void OvDlgScenePrinter::RenderPage(QPainter* painter, const QRectF& target)
{
    // The source is the full scene rectangle, not the part the view happens to show.
    if (m_pScene)
        m_pScene->render(painter, target, m_pScene->sceneRect(), Qt::KeepAspectRatio);
}

bool OvDlgScenePrinter::PrintPage(QPrinter* printer, QString* why)
{
    if (!printer)
        return false;
    // A PDF printer without a file name also takes this direct path. A failure here leaves why
    // untouched, so the caller has no reason to show.
    if (printer->outputFormat() != QPrinter::PdfFormat || printer->outputFileName().isEmpty()) {
        QPainter painter;
        if (!painter.begin(printer))
            return false;
        RenderPage(&painter, QRectF(painter.viewport()));
        return painter.end();
    }
    // Qt's PDF output drops the failure of its writes and leaves an empty or cut file behind, and
    // a printer whose file failed once fails every later page. The page is made in memory with
    // the printer's settings, then written whole or not at all, with the system's reason.
    QBuffer pdf;
    pdf.open(QIODevice::WriteOnly);
    {
        // The painter must end before the buffer is read, as that completes the document. The
        // block also destroys the painter first and the writer next, while the buffer they write
        // to still exists.
        QPdfWriter writer(&pdf);
        writer.setPageLayout(printer->pageLayout());
        writer.setResolution(printer->resolution());
        writer.setCreator(printer->creator());
        writer.setTitle(printer->docName());
        QPainter painter;
        if (!painter.begin(&writer))
            return false;
        RenderPage(&painter, QRectF(painter.viewport()));
        if (!painter.end())
            return false;
    }
    OvWholeFile file(printer->outputFileName());
    // The chain stops at the first step that fails, and Why is then asked for the reason. Commit
    // comes last, after all the bytes are written.
    if (file.Open() && file.WriteAll(pdf.data()) && file.Commit())
        return true;
    if (why)
        *why = file.Why();
    return false;
}

// Scales on top of the current transform, so clicks add up: two make 1.21. One Zoom Out undoes one
// Zoom In.
void OvDlgScenePrinter::slotZoomIn()
{
    m_pView->scale(1.1, 1.1);
}

void OvDlgScenePrinter::slotZoomOut()
{
    m_pView->scale(1 / 1.1, 1 / 1.1);
}

void OvDlgScenePrinter::slotFitWindow()
{
    // The page keeps its true shape, as it prints; stretched to the dialog it came out flat.
    m_pView->fitInView(m_pView->sceneRect(), Qt::KeepAspectRatio);
}

void OvDlgScenePrinter::slotFitWidth()
{
    // scale multiplies the current transform, so the old zoom is dropped first. A view 1586 wide
    // over a page 793 wide then gives a factor of 2, however often this is pressed.
    m_pView->resetTransform();
    const qreal f = m_pView->width() / m_pView->sceneRect().width();
    m_pView->scale(f, f);
}

void OvDlgScenePrinter::slotFitHeight()
{
    m_pView->resetTransform();
    const qreal f = m_pView->height() / m_pView->sceneRect().height();
    m_pView->scale(f, f);
}

void OvDlgScenePrinter::slotActualSize()
{
    m_pView->resetTransform();
}

void OvDlgScenePrinter::slotPrint()
{
    // The dialog works on m_pPrinter itself, so what the user chooses is still set at the next
    // Print.
    QPrintDialog dialog(m_pPrinter.get(), this);
    if (OvUiPrompts::ExecDialog(&dialog) != QDialog::Accepted)
        return;
    QString why;
    if (PrintPage(m_pPrinter.get(), &why))
        return;
    const bool toFile = !m_pPrinter->outputFileName().isEmpty();
    const QString where = toFile ? tr("the file [%1]").arg(m_pPrinter->outputFileName())
                                 : tr("the printer [%1]").arg(m_pPrinter->printerName());
    // Passing where and why in one arg call fills both places at once, so a percent sign in a file
    // name is not taken for a place marker.
    OvUiPrompts::Warning(this, tr("Print"),
                         why.isEmpty() ? tr("The page could not be printed to %1.").arg(where)
                                       : tr("The page could not be printed to %1: %2.").arg(where, why));
    // A printer that failed keeps failing; the next Print starts from a fresh one with the
    // same settings.
    if (!toFile)
        renewPrinter();
}

// Carries over only the settings copied here; others return to their defaults. The old printer is
// read until the last line, then destroyed, so a pointer taken earlier from GetPrinter is no
// longer valid.
void OvDlgScenePrinter::renewPrinter()
{
    auto printer = std::make_unique<QPrinter>(QPrinter::ScreenResolution);
    printer->setPrinterName(m_pPrinter->printerName());
    printer->setPageLayout(m_pPrinter->pageLayout());
    printer->setCopyCount(m_pPrinter->copyCount());
    printer->setColorMode(m_pPrinter->colorMode());
    printer->setDuplex(m_pPrinter->duplex());
    m_pPrinter = std::move(printer);
}
