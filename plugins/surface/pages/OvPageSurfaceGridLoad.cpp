/*
 * Fills and validates the load page for grid files that have a readable header. SetFileName makes
 * a path current and calls the virtual RunHeaderProbe, which leads to ReadGridHeader; that fills
 * the geometry boxes, previews the file and sets m_bHeaderRead. The flag is the gate:
 * IsParameterOK refuses until it is set, and FillParameter copies name, path and grid into the
 * task parameter only after that check. Derived pages choose the probe and may add to the
 * parameter FillParameter returns. The format has to be set before the file, because setting a
 * format starts no probe.
 */
#include "OvPageSurfaceGridLoad.h"

#include "OvDlgSurfaceFormatSelect.h"
#include "OvGridFileWriter.h"
#include "OvGridFormats.h"
#include "OvNumberField.h"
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
#include <QTextCursor>
#include <QTextEdit>
#include <QTextStream>
#include <QVBoxLayout>

#include <utility>

namespace {

QString exact(double value)
{
    return QString::fromStdString(OvGridFileWriter::ExactText(value));
}

} // namespace

OvPageSurfaceGridLoad::OvPageSurfaceGridLoad(OvSheetTaskBaseDialog* sheet) : OvPageTaskWidgetBase(sheet)
{
    // A widget's locale passes to its children by default, so the boxes made below do not follow
    // the number format of the user's system.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    TxtObjName = new QLineEdit(this);
    TxtObjName->setObjectName(QStringLiteral("TxtObjName"));
    TxtObjName->setMaximumWidth(200);
    top->addWidget(TxtObjName, 0, 1);
    layout->addLayout(top);

    m_pGeometry = new OvSurfaceGeometryGroup(this);
    // The Txt members are copies of the group's own pointers. The group therefore has to exist
    // before them, and stay alive as long as the page uses them.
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

    // A minimum or maximum box that loses focus recomputes its axis's increment.
    connect(TxtMinX, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotXMinChanged);
    connect(TxtMinY, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotYMinChanged);
    connect(TxtMaxX, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotXMaxChanged);
    connect(TxtMaxY, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotYMaxChanged);
    connect(TxtIncreaseX, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotXIncreaseChanged);
    connect(TxtIncreaseX, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotXCellChanged);
    connect(TxtIncreaseY, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotYIncreaseChanged);
    connect(TxtIncreaseY, &QLineEdit::editingFinished, this, &OvPageSurfaceGridLoad::slotYCellChanged);
}

OvPageSurfaceGridLoad::~OvPageSurfaceGridLoad() = default;

// The name is stored before the file is checked, so an unreadable path still becomes the current
// one, with the flag cleared and the page refusing. Passing the same name again does nothing, even
// if the format has changed or the last probe failed.
void OvPageSurfaceGridLoad::SetFileName(const QString& fileName)
{
    if (fileName == m_strFileName)
        return;
    m_strFileName = fileName;
    m_bHeaderRead = false;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    // Only the last suffix is dropped: "top.v2.grd" gives the name "top.v2".
    TxtObjName->setText(info.completeBaseName());
    // The preview is filled by appending, so the previous file's text has to go first.
    TxtDataPreview->clear();
    RunHeaderProbe();
}

// With the initial m_nFormat of 0 nothing is read, so this base page needs SetFormat before
// SetFileName. Derived pages replace this choice of reader.
bool OvPageSurfaceGridLoad::RunHeaderProbe()
{
    return m_nFormat == 1 && ReadDsbbHeader();
}

bool OvPageSurfaceGridLoad::ReadDsbbHeader()
{
    return ReadGridHeader(1);
}

// Both outcomes leave the boxes matching the current file: filled from its header, or emptied. The
// reader comes from the argument and not from m_nFormat, so a derived page can name its format
// directly.
bool OvPageSurfaceGridLoad::ReadGridHeader(int format)
{
    OvGridFileHeader header;
    QString error;
    if (!OvGridFormats::ReadHeader(format, m_strFileName, header, error)) {
        // No geometry is shown that was not read from this file.
        m_pGeometry->Clear();
        OvUiPrompts::Critical(this, tr("Error!"), error);
        return false;
    }
    // Most headers carry no value range; the reader takes it from the values.
    const bool hasRange = header.zMin <= header.zMax;
    // The spacings without the noise the subtraction of the extents leaves. A single node's
    // axis shows its span for Surfer 6 binary, CPS-3 and ZMAP headers, as the Surfer ASCII
    // page does; for the other formats (Surfer 7, IRAP classic, IRAP RMS, EarthVision) it
    // shows 0.
    const bool spanOfOneNode = format == OvDlgSurfaceFormatSelect::GS_Binary_DSBB ||
                               format == OvDlgSurfaceFormatSelect::CPS_3_Grid_ASCII ||
                               format == OvDlgSurfaceFormatSelect::Zmap_Grid_ASCII;
    // One function is picked for both axes. For a single column with xMin 5 and xMax 8, a ZMAP
    // header shows 3 and a Surfer 7 header shows 0.
    const auto increment = spanOfOneNode ? &OvNumberField::HeaderIncrementText : &OvNumberField::SpacingText;
    const QString dx = increment(header.xMin, header.xMax, header.cols, OvNumberField::kExtentDigits);
    const QString dy = increment(header.yMin, header.yMax, header.rows, OvNumberField::kExtentDigits);
    // The Z boxes stay empty when the minimum exceeds the maximum, as with 1 and 0. A flat grid
    // with 5 and 5 still shows its range.
    const std::pair<QLineEdit*, QString> boxes[] = {{TxtCellX, QString::number(header.cols)},
                                                    {TxtCellY, QString::number(header.rows)},
                                                    {TxtMinX, exact(header.xMin)},
                                                    {TxtMaxX, exact(header.xMax)},
                                                    {TxtMinY, exact(header.yMin)},
                                                    {TxtMaxY, exact(header.yMax)},
                                                    {TxtIncreaseX, dx},
                                                    {TxtIncreaseY, dy},
                                                    {TxtMinZ, hasRange ? exact(header.zMin) : QString()},
                                                    {TxtMaxZ, hasRange ? exact(header.zMax) : QString()}};
    for (const auto& box : boxes)
        OvSurfaceGeometryGroup::SetBoxText(box.first, box.second);
    previewFile(format);
    // Set last, because the preview lets events run: after SetFileName has cleared the flag,
    // anything handled meanwhile still finds the page not accepting.
    m_bHeaderRead = true;
    return true;
}

void OvPageSurfaceGridLoad::previewFile(int format)
{
    QFile file(m_strFileName);
    // A file that cannot be opened here only leaves the preview empty; ReadGridHeader still counts
    // the header as read.
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (OvGridFormats::IsBinary(format)) {
        // The readable runs of the file's first bytes, one to a line.
        for (const QByteArray& run : file.read(kBinaryPreviewBytes).split('\0')) {
            // Neighbouring zero bytes split into empty runs, which would show as blank lines.
            if (!run.isEmpty())
                TxtDataPreview->append(QString::fromLatin1(run));
        }
    } else {
        QTextStream stream(&file);
        for (int i = 0; i < kMaxPreviewLines && !stream.atEnd(); ++i) {
            // A longer line is split, not dropped: the rest comes with the next call and uses up
            // another preview line. A line of 5000 characters takes three, of 2000, 2000 and 1000.
            TxtDataPreview->append(stream.readLine(kMaxPreviewLineChars));
            if (i % 20 != 0)
                QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    // Appending can leave the view at the end of the text; moving the cursor to the start brings
    // the first lines back into sight.
    QTextCursor cursor = TxtDataPreview->textCursor();
    cursor.movePosition(QTextCursor::Start);
    TxtDataPreview->setTextCursor(cursor);
}

bool OvPageSurfaceGridLoad::IsParameterOK()
{
    if (TxtObjName->text().isEmpty() || !m_bHeaderRead)
        return false;
    return m_pGeometry->HoldsGrid();
}

bool OvPageSurfaceGridLoad::GetPageParameters(OvTaskParameter* parameter)
{
    return FillParameter(parameter) != nullptr;
}

// The cast also turns a null parameter into null. Both checks come before the first write, so a
// refused parameter stays as it was. The result is the caller's own object under its real type,
// not a new one.
OvTaskSurfaceLoaderParam* OvPageSurfaceGridLoad::FillParameter(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskSurfaceLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return nullptr;
    param->SetName(TxtObjName->text());
    param->m_strFileName = m_strFileName;
    m_pGeometry->GetGrid(param);
    return param;
}

// The page takes its content from SetFileName alone, so there is nothing to reload here.
void OvPageSurfaceGridLoad::RefreshData()
{
}

// Runs on the user's edits only: QLineEdit does not emit editingFinished when code sets the text,
// so filling the boxes from a header does not come through here.
void OvPageSurfaceGridLoad::slotXMinChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceGridLoad::slotYMinChanged()
{
    m_pGeometry->UpdateIncrementY();
}

void OvPageSurfaceGridLoad::slotXMaxChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceGridLoad::slotYMaxChanged()
{
    m_pGeometry->UpdateIncrementY();
}

// The increments are shown only; there is nothing to take from them.
void OvPageSurfaceGridLoad::slotXIncreaseChanged()
{
}

void OvPageSurfaceGridLoad::slotYIncreaseChanged()
{
}

// Connected to the increment box after slotXIncreaseChanged, and Qt calls slots in the order of
// connection, so this recomputation runs second.
void OvPageSurfaceGridLoad::slotXCellChanged()
{
    m_pGeometry->UpdateIncrementX();
}

void OvPageSurfaceGridLoad::slotYCellChanged()
{
    m_pGeometry->UpdateIncrementY();
}
