/*
 * Lets the user pick a DSAA grid file, shows its header and first lines, and collects the map
 * points that place the section. Choosing a file runs from slotBrowseFile through SetFileName and
 * slotFileChanged to UpdateDataPreview, which fills the geometry boxes. Those boxes are also the
 * page's store: IsParameterOK and GetPageParameters parse their text again instead of keeping the
 * header. The control points live only in the table and are read through controlPoints.
 */
#include "OvElectricSectionPageLoadParam.h"

#include "OvDsaaGridFormat.h"
#include "OvElectricSectionTaskLoaderParam.h"
#include "OvGridFileHeader.h"
#include "OvNumberCellDelegate.h"
#include "OvNumberField.h"
#include "OvUiPrompts.h"

#include <QDoubleValidator>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTextCursor>
#include <QVBoxLayout>

#include <climits>
#include <vector>

OvElectricSectionPageLoadParam::OvElectricSectionPageLoadParam(OvSheetTaskBaseDialog* dialog)
    : OvPageTaskWidgetBase(dialog)
{
    setObjectName(QStringLiteral("OvElectricSectionPageLoadParamClass"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    TxtObjName = new QLineEdit(this);
    TxtObjName->setMaximumWidth(200);
    nameRow->addWidget(new QLabel(tr("Object Name"), this));
    nameRow->addWidget(TxtObjName);
    nameRow->addStretch();
    layout->addLayout(nameRow);
    auto* fileRow = new QHBoxLayout;
    TxtFileName = new QLineEdit(this);
    // The user cannot type a name here, so a new file comes in through SetFileName.
    TxtFileName->setReadOnly(true);
    BtnFileBrowse = new QPushButton(tr("Browse..."), this);
    fileRow->addWidget(TxtFileName);
    fileRow->addWidget(BtnFileBrowse);
    layout->addLayout(fileRow);
    auto* view = new QGroupBox(tr("Data View"), this);
    auto* viewLayout = new QVBoxLayout(view);
    TxtDataPreview = new QPlainTextEdit(view);
    TxtDataPreview->setReadOnly(true);
    viewLayout->addWidget(TxtDataPreview);
    layout->addWidget(view);

    auto* geometry = new QGroupBox(tr("Section Geometry"), this);
    auto* grid = new QGridLayout(geometry);
    const QString titles[] = {tr("Minimum"), tr("Maximum"), tr("Increasment"), tr("Cell Number")};
    // Column 0 is left for the row captions, so the first heading goes to column 1.
    for (int i = 0; i < 4; ++i)
        grid->addWidget(new QLabel(titles[i], geometry), 0, i + 1);
    const auto field = [geometry](const QString& text, bool readOnly) {
        auto* edit = new QLineEdit(text, geometry);
        edit->setReadOnly(readOnly);
        return edit;
    };
    TxtMinX = field(QString(), true);
    TxtMaxX = field(QString(), true);
    TxtIncreaseX = field(QString(), false);
    TxtCellX = field(QString(), true);
    TxtMinY = field(QString(), true);
    TxtMaxY = field(QString(), true);
    TxtIncreaseY = field(QString(), false);
    TxtCellY = field(QString(), true);
    TxtMinZ = field(QString(), true);
    TxtMaxZ = field(QString(), true);
    // The increments are not read-only like the other boxes, so they are disabled to keep the user
    // from editing them.
    TxtIncreaseX->setEnabled(false);
    TxtIncreaseY->setEnabled(false);
    grid->addWidget(new QLabel(tr("Length"), geometry), 1, 0);
    grid->addWidget(TxtMinX, 1, 1);
    grid->addWidget(TxtMaxX, 1, 2);
    grid->addWidget(TxtIncreaseX, 1, 3);
    grid->addWidget(TxtCellX, 1, 4);
    grid->addWidget(new QLabel(tr("Depth"), geometry), 2, 0);
    grid->addWidget(TxtMinY, 2, 1);
    grid->addWidget(TxtMaxY, 2, 2);
    grid->addWidget(TxtIncreaseY, 2, 3);
    grid->addWidget(TxtCellY, 2, 4);
    grid->addWidget(new QLabel(tr("Attribute"), geometry), 3, 0);
    grid->addWidget(TxtMinZ, 3, 1);
    grid->addWidget(TxtMaxZ, 3, 2);
    layout->addWidget(geometry);
    // Each validator is a child of its box and goes with it. Qt does not apply validators to
    // setText, so header text still has to be checked in IsParameterOK.
    for (QLineEdit* edit : {TxtMinX, TxtMaxX, TxtMinY, TxtMaxY, TxtMinZ, TxtMaxZ, TxtIncreaseX, TxtIncreaseY})
        edit->setValidator(new OvDoubleFieldValidator(edit));
    for (QLineEdit* edit : {TxtCellX, TxtCellY})
        edit->setValidator(OvNumberField::UseFieldLocale(new QIntValidator(1, INT_MAX, edit)));

    auto* points = new QGroupBox(tr("Control Points Setting (Horizontal) for Section"), this);
    auto* pointsLayout = new QHBoxLayout(points);
    tableDataColumn = new QTableWidget(0, 2, points);
    tableDataColumn->setMinimumWidth(300);
    tableDataColumn->setHorizontalHeaderLabels({tr("X   Coordinate"), tr("Y   Coordinate")});
    tableDataColumn->setItemDelegate(new OvNumberCellDelegate(tableDataColumn));
    pointsLayout->addWidget(tableDataColumn);
    auto* buttons = new QVBoxLayout;
    BtnAddColumn = new QPushButton(tr("Add"), points);
    BtnEraseColumn = new QPushButton(tr("Erase"), points);
    BtnClearColumn = new QPushButton(tr("Clear"), points);
    buttons->addWidget(BtnAddColumn);
    buttons->addWidget(BtnEraseColumn);
    buttons->addWidget(BtnClearColumn);
    buttons->addStretch();
    pointsLayout->addLayout(buttons);
    layout->addWidget(points);

    connect(BtnFileBrowse, &QPushButton::pressed, this, &OvElectricSectionPageLoadParam::slotBrowseFile);
    connect(TxtFileName, &QLineEdit::editingFinished, this, &OvElectricSectionPageLoadParam::slotFileChanged);
    connect(BtnAddColumn, &QPushButton::pressed, this, &OvElectricSectionPageLoadParam::slotAddColumn);
    connect(BtnEraseColumn, &QPushButton::pressed, this, &OvElectricSectionPageLoadParam::slotEraseColumn);
    connect(BtnClearColumn, &QPushButton::pressed, this, &OvElectricSectionPageLoadParam::slotClearColumn);
}

OvElectricSectionPageLoadParam::~OvElectricSectionPageLoadParam() = default;

// An empty name needs no test here, because SetFileName ignores it and the page keeps its present
// file.
void OvElectricSectionPageLoadParam::slotBrowseFile()
{
    SetFileName(OvUiPrompts::GetOpenFileName(nullptr, tr("Choose Section File"), QString(),
                                             tr("DSAA Grid File(*.grd);;any file(*.* *)")));
}

// A name that is empty, missing on disk or unreadable changes nothing on the page.
void OvElectricSectionPageLoadParam::SetFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || !info.isReadable())
        return;
    TxtFileName->setText(fileName);
    // Only the last suffix is dropped: "line.12.grd" suggests the name "line.12". A name typed
    // earlier is replaced.
    TxtObjName->setText(info.completeBaseName());
    // setText does not emit editingFinished, so the slot has to be called directly, after the box
    // holds the new name.
    slotFileChanged();
}

// Compares the box with the last name handled, so that a repeated editingFinished does not read
// the file and show its errors again.
void OvElectricSectionPageLoadParam::slotFileChanged()
{
    if (TxtFileName->text() == m_strCurrentFile)
        return;
    TxtDataPreview->clear();
    // Must be set before the preview is updated, since UpdateDataPreview opens m_strCurrentFile
    // and not the box's text.
    m_strCurrentFile = TxtFileName->text();
    if (!m_strCurrentFile.isEmpty())
        UpdateDataPreview();
}

// Each early return leaves the geometry boxes blank. The cell counts then read as 0 and
// IsParameterOK refuses the page, so a file that failed cannot be loaded with the numbers of the
// one before.
void OvElectricSectionPageLoadParam::UpdateDataPreview()
{
    // Until this file's header is read, no geometry is shown.
    for (QLineEdit* edit : {TxtMinX, TxtMaxX, TxtIncreaseX, TxtCellX, TxtMinY, TxtMaxY, TxtIncreaseY, TxtCellY, TxtMinZ,
                            TxtMaxZ})
        edit->clear();
    QFile file(m_strCurrentFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("Cannot open file [%1] for reading.").arg(m_strCurrentFile),
                              QMessageBox::Ok);
        return;
    }
    // An empty file gets no message; the page just stays blank.
    if (file.size() == 0)
        return;
    OvDsaaGridHeader header;
    QString error;
    // ReadHeader is given the name and not this QFile, so the file opened above still stands at
    // its start when the preview lines are read below.
    if (!OvDsaaGridFormat::ReadHeader(m_strCurrentFile, header, error)) {
        OvUiPrompts::Critical(this, tr("Error!"), error, QMessageBox::Ok);
        return;
    }
    // Only shown, never loaded: as the surface load pages show them, in double precision
    // without the subtraction's noise; the span along an axis of one node, 0 along a reversed one.
    const auto increment = [](const QString& first, const QString& second, const QString& count) {
        const double low = OvNumberField::Value(first), high = OvNumberField::Value(second);
        const uint n = count.toUInt();
        // The && binds before the ?:, so "0" is shown only for several nodes with a descending
        // range, such as 100 to 0 over 11 nodes. One node goes to HeaderIncrementText whatever the
        // order of its limits.
        return n != 1 && low > high ? QStringLiteral("0") : OvNumberField::HeaderIncrementText(low, high, n);
    };
    // The header's own text is shown unchanged, so no digits are lost before GetPageParameters
    // turns it into numbers.
    TxtCellX->setText(header.colCount);
    TxtCellY->setText(header.rowCount);
    TxtMinX->setText(header.xMin);
    TxtMaxX->setText(header.xMax);
    TxtIncreaseX->setText(increment(header.xMin, header.xMax, header.colCount));
    TxtMinY->setText(header.yMin);
    TxtMaxY->setText(header.yMax);
    TxtIncreaseY->setText(increment(header.yMin, header.yMax, header.rowCount));
    TxtMinZ->setText(header.zMin);
    TxtMaxZ->setText(header.zMax);
    // Bounds the preview for large grids: at most 100 reads of 4096 bytes, about 400 KB. A longer
    // line is split and uses up several of the 100.
    QStringList lines;
    for (int n = 0; n < 100 && !file.atEnd(); ++n)
        lines << QString::fromUtf8(file.readLine(4096)).trimmed();
    TxtDataPreview->setPlainText(lines.join(QLatin1Char('\n')));
    TxtDataPreview->moveCursor(QTextCursor::Start);
}

// Adds a row, that is one control point, despite the name. The row counts at once: controlPoints
// turns down the whole table while one of its cells holds no number.
void OvElectricSectionPageLoadParam::slotAddColumn()
{
    // Both cells start empty: an untouched row is no point yet.
    const int row = tableDataColumn->rowCount();
    tableDataColumn->insertRow(row);
    tableDataColumn->setItem(row, 0, new QTableWidgetItem);
    tableDataColumn->setItem(row, 1, new QTableWidgetItem);
    tableDataColumn->scrollToBottom();
}

void OvElectricSectionPageLoadParam::slotEraseColumn()
{
    // currentRow is -1 when no cell is current, and then nothing is removed.
    const int row = tableDataColumn->currentRow();
    if (row >= 0)
        tableDataColumn->removeRow(row);
}

void OvElectricSectionPageLoadParam::slotClearColumn()
{
    // Dropping the rows keeps the column headings, which QTableWidget::clear would remove as well.
    tableDataColumn->setRowCount(0);
}

// Reads the rows in table order, which is the order of the points along the trace. On false,
// points holds just the rows before the bad one and must not be used. An empty table gives true
// with no points, so callers that need a trace check the size too.
bool OvElectricSectionPageLoadParam::controlPoints(std::vector<std::pair<double, double>>& points) const
{
    points.clear();
    for (int row = 0; row < tableDataColumn->rowCount(); ++row) {
        // Both flags start false, so a cell without an item counts as no number even though its
        // coordinate falls back to 0.
        bool xOk = false, yOk = false;
        QTableWidgetItem* x = tableDataColumn->item(row, 0);
        QTableWidgetItem* y = tableDataColumn->item(row, 1);
        const double px = x ? OvNumberField::Value(x->text(), &xOk) : 0.0;
        const double py = y ? OvNumberField::Value(y->text(), &yOk) : 0.0;
        if (!xOk || !yOk)
            return false;
        points.emplace_back(px, py);
    }
    return true;
}

bool OvElectricSectionPageLoadParam::IsParameterOK()
{
    // toUInt gives 0 for blank or non-numeric text, so this one test covers a header that was not
    // read as well as a count of zero.
    if (TxtFileName->text().isEmpty() || TxtCellX->text().toUInt() == 0 || TxtCellY->text().toUInt() == 0)
        return false;
    // Length and depth boxes must read as finite numbers, one that does not would be taken as 0,
    // and span no more than the largest double.
    bool ok[4] = {};
    const double minX = OvNumberField::Value(TxtMinX, &ok[0]), maxX = OvNumberField::Value(TxtMaxX, &ok[1]);
    const double minY = OvNumberField::Value(TxtMinY, &ok[2]), maxY = OvNumberField::Value(TxtMaxY, &ok[3]);
    // Equal limits pass, as an axis with a single node has them; only a maximum below its minimum
    // is refused.
    if (!(ok[0] && ok[1] && ok[2] && ok[3]) || !OvGridFileHeader::IsPlaceableExtent(minX, maxX) ||
        !OvGridFileHeader::IsPlaceableExtent(minY, maxY) || maxX < minX || maxY < minY)
        return false;
    // The trace needs two numeric points that differ, or the section has no length.
    std::vector<std::pair<double, double>> points;
    if (!controlPoints(points) || points.size() < 2)
        return false;
    // Comparing with the first point is enough: if none differs from it, all are the same. (0,0),
    // (0,0), (5,0) passes at the third point, while (0,0) twice fails. The comparison is exact,
    // without a tolerance.
    for (size_t i = 1; i < points.size(); ++i)
        if (points[i] != points[0])
            return true;
    return false;
}

// Nothing is written to the parameter unless it has the expected type and the whole page is valid,
// so a false result leaves it as it was. A null parameter fails the cast and gives false too.
bool OvElectricSectionPageLoadParam::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvElectricSectionTaskLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Section") : TxtObjName->text());
    param->m_strFileName = TxtFileName->text();
    param->m_nCols = TxtCellX->text().toUInt();
    param->m_nRows = TxtCellY->text().toUInt();
    param->m_dLengthMin = OvNumberField::Value(TxtMinX);
    param->m_dLengthMax = OvNumberField::Value(TxtMaxX);
    param->m_dDepthMin = OvNumberField::Value(TxtMinY);
    param->m_dDepthMax = OvNumberField::Value(TxtMaxY);
    param->m_dValueMin = OvNumberField::Value(TxtMinZ);
    param->m_dValueMax = OvNumberField::Value(TxtMaxZ);
    std::vector<std::pair<double, double>> points;
    // The result can be ignored, because IsParameterOK has just read the same table successfully.
    controlPoints(points);
    // Cleared first, so that a parameter object filled before does not keep its old points ahead
    // of the new ones.
    param->m_controlPoints.clear();
    for (const auto& p : points)
        param->m_controlPoints.emplace_back(p.first, p.second);
    return true;
}

void OvElectricSectionPageLoadParam::RefreshData()
{
}
