/*
 * Edits the list of pictures draped on a texture surface, on private copies. RefreshPages copies
 * the pictures out of the surface's info object, the slots change the copies, and GetProperties
 * writes them back and reports whether anything differs. Row r of the table stands for
 * m_vecImages[r], so each insertion or removal has to be made in both. Selecting a row drives the
 * display: slotCurrentImageChanged fills the coordinate boxes and the preview, and setCorner takes
 * an edited box back into the selected copy.
 */
#include "OvPageTextureSurface.h"

#include "OvEventsLog.h"
#include "OvFileDialogs.h"
#include "OvGlTextSurfaceBuilder.h"
#include "OvMdiWinsManager.h"
#include "OvNumberField.h"
#include "OvTextureImageFile.h"
#include "OvTextureSurface.h"
#include "OvTextureSurfaceImage.h"
#include "OvTextureSurfaceInfo.h"

#include <QCheckBox>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableWidget>

#include <cmath>

namespace {

// The largest side a picture is read at for the page: a preview shows no more.
constexpr int kPreviewSide = 2048;

// Returns the widget under its own type, so creating, naming and assigning fit in one expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

// The text a box shows a coordinate by.
QString shownCoordinate(double v)
{
    return QString::number(v, 'g', 10);
}

// Gives null at whichever step fails: no node, an embedded object that is not a texture surface,
// or a data object of another type.
OvTextureSurfaceInfo* textureInfo(OvObjNode* node)
{
    auto* surface = node ? dynamic_cast<OvTextureSurface*>(node->GetEmbedObject()) : nullptr;
    return surface ? dynamic_cast<OvTextureSurfaceInfo*>(surface->GetDataObjInfo()) : nullptr;
}

// Compares the limits exactly, without a tolerance, so the smallest edit of a coordinate counts as
// a change. The Z range counts too, though the page has no boxes for it.
bool sameImage(const OvTextureSurfaceImage& a, const OvTextureSurfaceImage& b)
{
    const Ov3DLimit& l = a.GetLimit();
    const Ov3DLimit& m = b.GetLimit();
    return a.GetImageID() == b.GetImageID() && a.GetImageName() == b.GetImageName() &&
           l.GetMinX() == m.GetMinX() && l.GetMinY() == m.GetMinY() && l.GetMinZ() == m.GetMinZ() &&
           l.GetMaxX() == m.GetMaxX() && l.GetMaxY() == m.GetMaxY() && l.GetMaxZ() == m.GetMaxZ();
}

// Whether a view drapes one of the pictures white, unread when last looked for.
bool anyDrapedWhite(const OvTextureSurfaceInfo& info)
{
    for (quint32 i = 0; i < info.GetImageCount(); ++i) {
        if (OvGlTextSurfaceBuilder::IsDrapedWhite(info.GetImage(i)->GetImageID()))
            return true;
    }
    return false;
}

} // namespace

OvPageTextureSurface::OvPageTextureSurface(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setObjectName(QStringLiteral("OvPageTextureSurfaceClass"));
    setWindowTitle(QStringLiteral("OvPageTextureSurface"));
    auto* grid = new QGridLayout(this);
    tableWidget = named(new QTableWidget(this), "tableWidget");
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableWidget->setSelectionBehavior(QAbstractItemView::SelectRows);
    tableWidget->setSelectionMode(QAbstractItemView::SingleSelection);
    ChkEnableRepeat = named(new QCheckBox(tr("Enable Image repeated"), this), "ChkEnableRepeat");
    BtnAdd = named(new QPushButton(tr("Add"), this), "BtnAdd");
    BtnErase = named(new QPushButton(tr("Erase"), this), "BtnErase");
    BtnClear = named(new QPushButton(tr("Clear"), this), "BtnClear");
    LabImgPreview = named(new QLabel(tr("Image Preview"), this), "LabImgPreview");
    LabImgPreview->setMinimumHeight(100);
    LabImgPreview->setMaximumWidth(280);
    LabImgPreview->setFrameStyle(QFrame::Panel | QFrame::Raised);
    auto* limits = named(new QGroupBox(tr("Image Coordinates"), this), "GroupLimitation");
    auto* limitGrid = new QGridLayout(limits);
    // One validator serves the four boxes. With a validator set, QLineEdit emits editingFinished
    // only for acceptable input, so half-typed text does not reach setCorner.
    auto* validator = new OvDoubleFieldValidator(this);
    const char* const labels[] = {"X Min", "Y Min", "X Max", "Y Max"};
    const char* const names[] = {"TxtXMin", "TxtYMin", "TxtXMax", "TxtYMax"};
    QLineEdit* boxes[4];
    for (int i = 0; i < 4; ++i) {
        boxes[i] = named(new QLineEdit(limits), names[i]);
        boxes[i]->setValidator(validator);
        // Fills the grid column by column: i = 1 (Y Min) goes to row 1, columns 0 and 1, and i = 2
        // (X Max) to row 0, columns 2 and 3.
        limitGrid->addWidget(new QLabel(tr(labels[i]), limits), i % 2, (i / 2) * 2);
        limitGrid->addWidget(boxes[i], i % 2, (i / 2) * 2 + 1);
    }
    TxtXMin = boxes[0];
    TxtYMin = boxes[1];
    TxtXMax = boxes[2];
    TxtYMax = boxes[3];
    LabTexturePreview = named(new QLabel(QStringLiteral("TextLabel"), this), "LabTexturePreview");
    LabTexturePreview->setMinimumSize(150, 150);
    LabTexturePreview->setFrameStyle(QFrame::Panel | QFrame::Raised);
    grid->addWidget(tableWidget, 0, 0, 1, 4);
    grid->addWidget(ChkEnableRepeat, 1, 0);
    grid->addWidget(BtnAdd, 1, 1);
    grid->addWidget(BtnErase, 1, 2);
    grid->addWidget(BtnClear, 1, 3);
    grid->addWidget(LabImgPreview, 2, 0, 2, 1);
    grid->addWidget(limits, 2, 1, 1, 3);
    grid->addWidget(LabTexturePreview, 3, 1, 1, 3);
    // Sets up the two columns as well as emptying the lists; it runs before the connections, so no
    // slot is triggered.
    slotClearItems();

    connect(tableWidget, &QTableWidget::itemSelectionChanged, this, &OvPageTextureSurface::slotCurrentImageChanged);
    connect(BtnAdd, &QPushButton::released, this, &OvPageTextureSurface::slotAddImage);
    connect(BtnErase, &QPushButton::released, this, &OvPageTextureSurface::slotEraseImage);
    connect(BtnClear, &QPushButton::released, this, &OvPageTextureSurface::slotClearItems);
    connect(TxtXMin, &QLineEdit::editingFinished, this, &OvPageTextureSurface::slotXMinEdited);
    connect(TxtYMin, &QLineEdit::editingFinished, this, &OvPageTextureSurface::slotYMinEdited);
    connect(TxtXMax, &QLineEdit::editingFinished, this, &OvPageTextureSurface::slotXMaxEdited);
    connect(TxtYMax, &QLineEdit::editingFinished, this, &OvPageTextureSurface::slotYMaxEdited);
}

OvPageTextureSurface::~OvPageTextureSurface() = default;

// The page keeps ownership: the pointer ends with its row, when that is erased or the list is
// cleared. A row out of range gives null.
const OvTextureSurfaceImage* OvPageTextureSurface::GetImage(int row) const
{
    return row >= 0 && row < GetImageCount() ? m_vecImages[size_t(row)].get() : nullptr;
}

// Checks the row against both the table and the vector, because a selection signal can arrive
// while one has already changed and the other has not.
OvTextureSurfaceImage* OvPageTextureSurface::currentImage() const
{
    const int r = tableWidget->currentRow();
    return r >= 0 && r < tableWidget->rowCount() && r < GetImageCount() ? m_vecImages[size_t(r)].get() : nullptr;
}

// The rows go before the pictures; a selection signal sent in between finds no valid row and is
// ignored.
void OvPageTextureSurface::slotClearItems()
{
    tableWidget->setRowCount(0);
    tableWidget->setColumnCount(2);
    tableWidget->setColumnWidth(0, 130);
    tableWidget->setColumnWidth(1, 600);
    m_vecImages.clear();
}

// Adds the table row only; the caller adds the matching picture to m_vecImages, and does so first.
void OvPageTextureSurface::appendRow(const QString& fileName)
{
    const QFileInfo file(fileName);
    const int r = tableWidget->rowCount();
    tableWidget->insertRow(r);
    tableWidget->setItem(r, 0, new QTableWidgetItem(file.baseName()));
    tableWidget->setItem(r, 1, new QTableWidgetItem(file.canonicalPath()));
}

// Without a selected picture the boxes and the preview stay as they are. The coordinates are
// filled before the file is read, so a picture that cannot be loaded can still have its corners
// edited.
void OvPageTextureSurface::slotCurrentImageChanged()
{
    const OvTextureSurfaceImage* image = currentImage();
    if (!image)
        return;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    image->GetImageCoordinate(minX, minY, maxX, maxY);
    OvNumberField::SetText(TxtXMin, shownCoordinate(minX));
    OvNumberField::SetText(TxtYMin, shownCoordinate(minY));
    OvNumberField::SetText(TxtXMax, shownCoordinate(maxX));
    OvNumberField::SetText(TxtYMax, shownCoordinate(maxY));
    QString why;
    const QString file = OvTextureImageFile::PathOf(*image);
    const QImage picture = OvTextureImageFile::Read(file, kPreviewSide, &why);
    if (picture.isNull()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Cannot load %1: %2.").arg(file, why));
        return;
    }
    // The lower bound of 1 keeps the target size valid while the label is still very small. The
    // picture is stretched to the label, not shown in its own proportions.
    LabImgPreview->setPixmap(QPixmap::fromImage(picture.scaled(std::max(1, LabImgPreview->width() - 2),
                                                               std::max(1, LabImgPreview->height()),
                                                               Qt::IgnoreAspectRatio, Qt::FastTransformation)));
}

// The corner index follows the order of GetImageCoordinate: 0 is minimum X, 1 minimum Y, 2 maximum
// X, 3 maximum Y. All four are read and written back together, so the other three keep their
// values.
void OvPageTextureSurface::setCorner(QLineEdit* box, int corner)
{
    OvTextureSurfaceImage* image = currentImage();
    if (!image)
        return;
    double c[4];
    image->GetImageCoordinate(c[0], c[1], c[2], c[3]);
    // A box left as shown keeps the coordinate's digits beyond those it shows.
    if (box->text() != shownCoordinate(c[corner]))
        c[corner] = OvNumberField::Value(box);
    image->SetImageCoordinate(c[0], c[1], c[2], c[3]);
}

void OvPageTextureSurface::slotXMinEdited()
{
    setCorner(TxtXMin, 0);
}

void OvPageTextureSurface::slotYMinEdited()
{
    setCorner(TxtYMin, 1);
}

void OvPageTextureSurface::slotXMaxEdited()
{
    setCorner(TxtXMax, 2);
}

void OvPageTextureSurface::slotYMaxEdited()
{
    setCorner(TxtYMax, 3);
}

void OvPageTextureSurface::slotAddImage()
{
    const QString fileName = GetOpenFileName(
        nullptr, tr("Choose Image File"),
        QStringLiteral("Bitmap File(*.bmp);;PNG File(*.png);;JPG File(*.jpg);;GIF File(*.gif);;TIFF File(*.tiff "
                       "*.tif);;any file(*.* *)"));
    if (!fileName.isEmpty())
        AddImageFile(fileName);
}

// The picture is decoded once before anything is added, so an unreadable file leaves list and
// table as they were. The size limit keeps this check cheap in memory for large pictures.
bool OvPageTextureSurface::AddImageFile(const QString& fileName)
{
    QString why;
    if (OvTextureImageFile::Read(fileName, kPreviewSide, &why).isNull()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Cannot load %1: %2.").arg(fileName, why));
        return false;
    }
    auto image = std::make_unique<OvTextureSurfaceImage>();
    image->SetImageName(fileName);
    // A new image covers the whole surface.
    const OvTextureSurfaceInfo* info = textureInfo(GetEmbedNode());
    // Without a surface the picture gets the limits of a default Ov3DLimit.
    const Ov3DLimit extent = info ? info->limit : Ov3DLimit();
    image->SetImageCoordinate(extent.GetMinX(), extent.GetMinY(), extent.GetMaxX(), extent.GetMaxY());
    image->GetLimit().SetMinZ(extent.GetMinZ());
    image->GetLimit().SetMaxZ(extent.GetMaxZ());
    // The picture goes in before its row, and the row is selected last: the selection calls
    // slotCurrentImageChanged, which needs both.
    m_vecImages.push_back(std::move(image));
    appendRow(fileName);
    tableWidget->selectRow(tableWidget->rowCount() - 1);
    return true;
}

void OvPageTextureSurface::slotEraseImage()
{
    const int r = tableWidget->currentRow();
    if (r < 0 || r >= tableWidget->rowCount() || r >= GetImageCount())
        return;
    m_vecImages.erase(m_vecImages.begin() + r);
    {
        // Vector and table are out of step until the row is gone, so the table's signals are held
        // back meanwhile.
        const QSignalBlocker blocker(tableWidget);
        tableWidget->removeRow(r);
    }
    // The picture that moves up is selected, or the new last one. Of three, erasing row 0 selects
    // row 0 and erasing row 2 selects row 1; erasing the only one gives -1 and selects nothing.
    const int next = std::min(r, GetImageCount() - 1);
    if (next >= 0)
        tableWidget->selectRow(next);
}

// Discards edits not yet written back and reloads from the node. If the node has no texture info
// the list stays empty.
void OvPageTextureSurface::RefreshPages()
{
    slotClearItems();
    const OvTextureSurfaceInfo* info = textureInfo(GetEmbedNode());
    if (!info)
        return;
    ChkEnableRepeat->setChecked(info->IsRepeatEnable());
    {
        // Keeps the loading from starting a preview; the selection of the first row afterwards
        // does that once.
        const QSignalBlocker blocker(tableWidget);
        for (quint32 i = 0; i < info->GetImageCount(); ++i) {
            const OvTextureSurfaceImage* image = info->GetImage(i);
            if (!image)
                continue;
            // A deep copy per picture lets the page be edited without touching the surface.
            m_vecImages.push_back(std::make_unique<OvTextureSurfaceImage>(*image));
            appendRow(image->GetImageName());
        }
    }
    if (tableWidget->rowCount() > 0)
        tableWidget->selectRow(0);
}

// An empty list passes with a warning only. Each pair of pictures is checked once, (0,1), (0,2)
// and (1,2) for three, and the first conflict ends the check.
bool OvPageTextureSurface::CheckParameterValid() const
{
    if (GetImageCount() != tableWidget->rowCount()) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Images count error."));
        return false;
    }
    if (m_vecImages.empty()) {
        OutputEventsLog(OvEventsLog::eWarning, tr("No Image found."));
        return true;
    }
    // Strict bounds let pictures share an edge: X from 0 to 10 beside X from 10 to 20 passes, as
    // 10 is not inside the first.
    const auto strictlyInside = [](double v, double low, double high) { return low < v && v < high; };
    for (int i = 0; i < GetImageCount(); ++i) {
        for (int j = i + 1; j < GetImageCount(); ++j) {
            const OvTextureSurfaceImage& a = *m_vecImages[size_t(i)];
            const OvTextureSurfaceImage& b = *m_vecImages[size_t(j)];
            if (!ChkEnableRepeat->isChecked() && a.GetImageName() == b.GetImageName()) {
                OutputEventsLog(OvEventsLog::eCritical,
                                tr("Image at row %1 and row %2 are the same file.").arg(i).arg(j));
                return false;
            }
            double ai[4], bj[4];
            a.GetImageCoordinate(ai[0], ai[1], ai[2], ai[3]);
            b.GetImageCoordinate(bj[0], bj[1], bj[2], bj[3]);
            const bool minCornerInside = strictlyInside(bj[0], ai[0], ai[2]) && strictlyInside(bj[1], ai[1], ai[3]);
            const bool maxCornerInside = strictlyInside(bj[2], ai[0], ai[2]) && strictlyInside(bj[3], ai[1], ai[3]);
            // Identical rectangles need their own test, since their corners lie on each other's
            // edges and not strictly inside.
            bool same = true;
            for (int k = 0; k < 4; ++k)
                same = same && std::fabs(ai[k] - bj[k]) < 1e-20;
            if (minCornerInside || maxCornerInside || same) {
                OutputEventsLog(OvEventsLog::eCritical,
                                tr("Images coordination overlapped at row %1 and row %2.").arg(i).arg(j));
                tableWidget->selectRow(i);
                return false;
            }
        }
    }
    return true;
}

// Returns true only when the written values differ from the earlier ones. False covers both an
// unchanged surface and a node that cannot take the values, so it is not an error code.
bool OvPageTextureSurface::GetProperties(OvObjNode* node)
{
    if (!node || !dynamic_cast<OvTextureSurface*>(node->GetEmbedObject()))
        return false;
    OvTextureSurfaceInfo* info = textureInfo(node);
    if (!info) {
        OutputEventsLog(OvEventsLog::eCritical, tr("Can not find texture surface data information."));
        return false;
    }
    // The images are written afresh: what they were before tells whether that changed them.
    const bool repeat = info->IsRepeatEnable();
    // Copies by value, because ClearImages below empties the list they are compared with.
    std::vector<OvTextureSurfaceImage> before;
    for (quint32 i = 0; i < info->GetImageCount(); ++i)
        before.push_back(*info->GetImage(i));
    info->EnableRepeat(ChkEnableRepeat->isChecked());
    info->ClearImages();
    for (const auto& image : m_vecImages) {
        // The info object gets its own copy, so the page can go on editing. AddImage takes
        // ownership only when it returns true; a refused copy is freed by the unique_ptr.
        auto copy = std::make_unique<OvTextureSurfaceImage>(*image);
        if (info->AddImage(copy.get()))
            copy.release();
    }
    bool changed = info->IsRepeatEnable() != repeat || info->GetImageCount() != before.size();
    // The index is valid in both lists, because differing counts have already set changed and keep
    // the loop from starting.
    for (quint32 i = 0; i < info->GetImageCount() && !changed; ++i)
        changed = !sameImage(before[i], *info->GetImage(i));
    // Unchanged, the dialog tells no view; yet a picture draped white may have been put back
    // since, as the preview shows: the views read it again, the project left unmodified. With
    // none draped white they are left alone, as rebuilding a large grid for nothing is felt.
    if (!changed && anyDrapedWhite(*info)) {
        if (OvMdiWinsManager* windows = GetMdiWindowsManager())
            windows->UpdateAllView(this, eObjectDataChanged, node);
    }
    return changed;
}
