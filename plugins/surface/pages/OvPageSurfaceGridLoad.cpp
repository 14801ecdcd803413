#include "OvPageSurfaceGridLoad.h"

#include "OvGridFileWriter.h"
#include "OvGridFormats.h"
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

namespace {

QString exact(double value)
{
    return QString::fromStdString(OvGridFileWriter::ExactText(value));
}

} // namespace

OvPageSurfaceGridLoad::OvPageSurfaceGridLoad(OvSheetTaskBaseDialog* sheet) : OvPageTaskWidgetBase(sheet)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* layout = new QVBoxLayout(this);
    auto* top = new QGridLayout;
    top->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    TxtObjName = new QLineEdit(this);
    TxtObjName->setObjectName(QStringLiteral("TxtObjName"));
    TxtObjName->setMaximumWidth(200);
    top->addWidget(TxtObjName, 0, 1);
    layout->addLayout(top);

    auto* geometry = new OvSurfaceGeometryGroup(this);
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
}

OvPageSurfaceGridLoad::~OvPageSurfaceGridLoad() = default;

void OvPageSurfaceGridLoad::SetFileName(const QString& fileName)
{
    if (fileName == m_strFileName)
        return;
    m_strFileName = fileName;
    m_bHeaderRead = false;
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    TxtObjName->setText(info.completeBaseName());
    TxtDataPreview->clear();
    ReadGridHeader();
}

bool OvPageSurfaceGridLoad::ReadGridHeader()
{
    OvGridFileHeader header;
    QString error;
    if (!OvGridFormats::ReadHeader(m_nFormat, m_strFileName, header, error)) {
        OvUiPrompts::Critical(this, tr("Error!"), error);
        return false;
    }
    TxtCellX->setText(QString::number(header.cols));
    TxtCellY->setText(QString::number(header.rows));
    TxtMinX->setText(exact(header.xMin));
    TxtMaxX->setText(exact(header.xMax));
    TxtMinY->setText(exact(header.yMin));
    TxtMaxY->setText(exact(header.yMax));
    TxtIncreaseX->setText(exact(header.XSpacing()));
    TxtIncreaseY->setText(exact(header.YSpacing()));
    // Most headers carry no value range; the reader takes it from the values.
    const bool hasRange = header.zMin <= header.zMax;
    TxtMinZ->setText(hasRange ? exact(header.zMin) : QString());
    TxtMaxZ->setText(hasRange ? exact(header.zMax) : QString());
    previewFile();
    m_bHeaderRead = true;
    return true;
}

void OvPageSurfaceGridLoad::previewFile()
{
    QFile file(m_strFileName);
    if (!file.open(QIODevice::ReadOnly))
        return;
    if (OvGridFormats::IsBinary(m_nFormat)) {
        // The readable runs of the file's first bytes, one to a line.
        for (const QByteArray& run : file.read(kBinaryPreviewBytes).split('\0')) {
            if (!run.isEmpty())
                TxtDataPreview->append(QString::fromLatin1(run));
        }
    } else {
        QTextStream stream(&file);
        for (int i = 0; i < kMaxPreviewLines && !stream.atEnd(); ++i) {
            TxtDataPreview->append(stream.readLine(kMaxPreviewLineChars));
            if (i % 20 != 0)
                QCoreApplication::processEvents();
        }
    }
    QCoreApplication::processEvents();
    QTextCursor cursor = TxtDataPreview->textCursor();
    cursor.movePosition(QTextCursor::Start);
    TxtDataPreview->setTextCursor(cursor);
}

bool OvPageSurfaceGridLoad::IsParameterOK()
{
    if (TxtObjName->text().isEmpty() || !m_bHeaderRead)
        return false;
    if (TxtCellX->text().toUInt() == 0 || TxtCellY->text().toUInt() == 0)
        return false;
    return TxtMaxX->text().toDouble() >= TxtMinX->text().toDouble() &&
           TxtMaxY->text().toDouble() >= TxtMinY->text().toDouble();
}

bool OvPageSurfaceGridLoad::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskSurfaceLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text());
    param->m_strFileName = m_strFileName;
    param->m_nColCount = TxtCellX->text().toUInt();
    param->m_nRowCount = TxtCellY->text().toUInt();
    param->m_dXMin = TxtMinX->text().toDouble();
    param->m_dXMax = TxtMaxX->text().toDouble();
    param->m_dYMin = TxtMinY->text().toDouble();
    param->m_dYMax = TxtMaxY->text().toDouble();
    param->m_dZMin = TxtMinZ->text().toDouble();
    param->m_dZMax = TxtMaxZ->text().toDouble();
    return true;
}

void OvPageSurfaceGridLoad::RefreshData()
{
}
