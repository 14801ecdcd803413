/*
 * Fills and validates the load page for grids read by OvDsaaGridFormat. A file arrives through
 * SetFileName, or through the name box and slotFileChanged; both clear m_bHeaderRead and the
 * preview before ReadDsaaHeader fills the boxes and sets the flag again. m_strFileName is the file
 * last taken up and TxtFileName the one shown, and the page accepts only while the two agree and
 * the header has been read. GetPageParameters then hands name, path and grid to the task
 * parameter.
 */
#include "OvPageSurfaceLoadParam.h"

#include "OvDsaaGridFormat.h"
#include "OvFileDialogs.h"
#include "OvSurfaceGeometryGroup.h"
#include "OvTaskSurfaceLoaderParam.h"
#include "OvUiPrompts.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

namespace {

// The object name lets the box be found with findChild; the parent owns the box.
QLineEdit* readOnlyBox(const char* name, QWidget* parent)
{
    auto* box = new QLineEdit(parent);
    box->setObjectName(QLatin1String(name));
    box->setReadOnly(true);
    return box;
}

} // namespace

OvPageSurfaceLoadParam::OvPageSurfaceLoadParam(OvSheetTaskBaseDialog* sheet) : OvPageTaskWidgetBase(sheet)
{
    // Child widgets inherit this locale by default, which keeps their number format independent of
    // the system's.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    // The starting text is only a placeholder: SetFileName and slotBrowseFile replace it with the
    // base name of a readable file.
    TxtObjName = new QLineEdit(QStringLiteral("Top Tarbert"), this);
    TxtObjName->setObjectName(QStringLiteral("TxtObjName"));
    TxtObjName->setMaximumWidth(200);
    top->addWidget(TxtObjName, 0, 1);
    TxtFileName = readOnlyBox("TxtFileName", this);
    top->addWidget(TxtFileName, 1, 0, 1, 2);
    BtnFileBrowse = new QPushButton(tr("Browse..."), this);
    BtnFileBrowse->setObjectName(QStringLiteral("BtnFileBrowse"));
    top->addWidget(BtnFileBrowse, 1, 2);
    layout->addLayout(top);

    m_pGeometry = new OvSurfaceGeometryGroup(this);
    // The group creates these boxes; the page keeps copies of the pointers so that it can fill and
    // connect them directly.
    OvSurfaceGeometryGroup* geometry = m_pGeometry;
    TxtMinX = geometry->TxtMinX;
    TxtMaxX = geometry->TxtMaxX;
    TxtIncreaseX = geometry->TxtIncreaseX;
    TxtCellX = geometry->TxtCellX;
    TxtMinY = geometry->TxtMinY;
    TxtMaxY = geometry->TxtMaxY;
    TxtIncreaseY = geometry->TxtIncreaseY;
    TxtCellY = geometry->TxtCellY;
    TxtMinZ = geometry->TxtMinZ;
    TxtMaxZ = geometry->TxtMaxZ;
    layout->addWidget(geometry);

    auto* previewGroup = new QGroupBox(tr("Data Preview"), this);
    auto* previewLayout = new QVBoxLayout(previewGroup);
    TxtDataPreview = new QTextEdit(previewGroup);
    TxtDataPreview->setObjectName(QStringLiteral("TxtDataPreview"));
    TxtDataPreview->setReadOnly(true);
    TxtDataPreview->setLineWrapMode(QTextEdit::NoWrap);
    previewLayout->addWidget(TxtDataPreview);
    layout->addWidget(previewGroup, 1);

    // A child hidden explicitly stays hidden when its page is shown.
    BtnFileBrowse->hide();
    connect(BtnFileBrowse, &QPushButton::pressed, this, &OvPageSurfaceLoadParam::slotBrowseFile);
    connect(TxtFileName, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotFileChanged);
    connect(TxtMinX, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotXMinChanged);
    connect(TxtMinY, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotYMinChanged);
    connect(TxtMaxX, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotXMaxChanged);
    connect(TxtMaxY, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotYMaxChanged);
    connect(TxtIncreaseX, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotXIncreaseChanged);
    connect(TxtIncreaseX, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotXCellChanged);
    connect(TxtIncreaseY, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotYIncreaseChanged);
    connect(TxtIncreaseY, &QLineEdit::editingFinished, this, &OvPageSurfaceLoadParam::slotYCellChanged);
}

OvPageSurfaceLoadParam::~OvPageSurfaceLoadParam() = default;

// An empty name is ignored, so the current file and its state remain.
void OvPageSurfaceLoadParam::SetFileName(const QString& fileName)
{
    if (fileName.isEmpty() || fileName == m_strFileName)
        return;
    m_strFileName = fileName;
    m_bHeaderRead = false;
    const QFileInfo info(fileName);
    if (!info.isFile() || !info.isReadable())
        return;
    // The name box changes only for a readable file. After a failed check it differs from
    // m_strFileName, or the flag is clear, and either makes IsParameterOK refuse.
    TxtFileName->setText(fileName);
    TxtObjName->setText(info.completeBaseName());
    TxtDataPreview->clear();
    ReadDsaaHeader();
}

// Compares the box with m_strFileName, so finishing an edit without a change does not read the
// file again. An empty name clears the preview and the flag and starts no probe, which leaves the
// page refusing.
void OvPageSurfaceLoadParam::slotFileChanged()
{
    const QString name = TxtFileName->text();
    if (name == m_strFileName)
        return;
    TxtDataPreview->clear();
    m_strFileName = name;
    m_bHeaderRead = false;
    if (!name.isEmpty())
        ReadDsaaHeader();
}

// A cancelled dialog gives an empty name and changes nothing. m_strFileName is deliberately not
// set here: slotFileChanged would then see no difference and skip the reading.
void OvPageSurfaceLoadParam::slotBrowseFile()
{
    const QString name = GetOpenFileName(nullptr, tr("Choose Surface File"), tr("Text File(*.txt);;any file(*.* *)"));
    const QFileInfo info(name);
    if (name.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    TxtFileName->setText(name);
    TxtObjName->setText(info.completeBaseName());
    // Lets the new names be painted before the header is read.
    QCoreApplication::processEvents();
    slotFileChanged();
}

// Sets the flag but does not clear it on failure; the callers clear it beforehand. They also empty
// the preview, since the lines are appended here.
bool OvPageSurfaceLoadParam::ReadDsaaHeader()
{
    OvDsaaGridHeader header;
    QString error;
    if (!OvDsaaGridFormat::ReadHeader(m_strFileName, header, error)) {
        // No geometry is shown that was not read from this file.
        m_pGeometry->Clear();
        OvUiPrompts::Critical(this, tr("Error!"), error);
        return false;
    }
    // The reader hands these over as text, and they go into the boxes without a conversion that
    // could lose digits.
    TxtCellX->setText(header.colCount);
    TxtCellY->setText(header.rowCount);
    TxtMinX->setText(header.xMin);
    TxtMaxX->setText(header.xMax);
    TxtMinY->setText(header.yMin);
    TxtMaxY->setText(header.yMax);
    TxtMinZ->setText(header.zMin);
    TxtMaxZ->setText(header.zMax);
    // Only shown, never loaded: as the other load pages show them, without the subtraction's noise.
    m_pGeometry->ShowHeaderIncrements();
    // Long numbers show from their first digit.
    for (QLineEdit* box : {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY, TxtMinZ, TxtMaxZ})
        box->setCursorPosition(0);

    // The preview opens the file on its own. If that fails the preview stays empty, but the header
    // already read still counts.
    QFile file(m_strFileName);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        QTextStream stream(&file);
        for (int i = 0; i < kMaxPreviewLines && !stream.atEnd(); ++i) {
            TxtDataPreview->append(stream.readLine(kMaxPreviewLineChars));
            // Keeps the window responsive while the lines come in. Events handled here may run
            // other slots of this page, which is why the flag is set only after the preview.
            QCoreApplication::processEvents();
        }
    }
    // Brings the first line back into view after the appending.
    QTextCursor cursor = TxtDataPreview->textCursor();
    cursor.movePosition(QTextCursor::Start);
    TxtDataPreview->setTextCursor(cursor);
    m_bHeaderRead = true;
    return true;
}

// Either end of an axis affects its increment, so the minimum and maximum slots make the same
// call.
void OvPageSurfaceLoadParam::slotXMinChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceLoadParam::slotXMaxChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceLoadParam::slotYMinChanged()
{
    m_pGeometry->UpdateIncrementY();
}

void OvPageSurfaceLoadParam::slotYMaxChanged()
{
    m_pGeometry->UpdateIncrementY();
}

void OvPageSurfaceLoadParam::slotXIncreaseChanged()
{
}

void OvPageSurfaceLoadParam::slotYIncreaseChanged()
{
}

void OvPageSurfaceLoadParam::slotXCellChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceLoadParam::slotYCellChanged()
{
    m_pGeometry->UpdateIncrementY();
}

// The name box must also match m_strFileName, because the geometry shown belongs to that file.
// With a.grd read and b.grd in the box, the page refuses until slotFileChanged has taken up b.grd.
bool OvPageSurfaceLoadParam::IsParameterOK()
{
    if (TxtFileName->text().isEmpty() || !m_bHeaderRead || TxtFileName->text() != m_strFileName)
        return false;
    return m_pGeometry->HoldsGrid();
}

// Writes nothing unless the parameter is a surface load parameter and the page accepts; a null
// parameter fails the cast.
bool OvPageSurfaceLoadParam::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskSurfaceLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    const QString name = TxtObjName->text();
    // An empty object name does not block the load here: the surface is then called "Surface".
    param->SetName(name.isEmpty() ? QStringLiteral("Surface") : name);
    // IsParameterOK has just shown this text to equal m_strFileName, so path and geometry come
    // from the same file.
    param->m_strFileName = TxtFileName->text();
    m_pGeometry->GetGrid(param);
    return true;
}

// Nothing to reload: the content follows the chosen file.
void OvPageSurfaceLoadParam::RefreshData()
{
}
