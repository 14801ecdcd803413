/*
 * Lets the user pick a text file, look at its rows and say which columns hold what, then copies
 * the choices into an OvTaskMagneticDataParam. A new file goes from SetFileName to
 * UpdateDataPreview, which fills the table and takes m_nColumnCount from the widest row read. That
 * count sizes the column choosers, where entry 0 is "None" and entry n is column n, counted from
 * 1. GetPageParameters first asks IsParameterOK and then turns the entries into zero-based
 * columns.
 */
#include "OvPageTaskMagneticDataLoad.h"

#include "OvEventsLog.h"
#include "OvNumberField.h"
#include "OvPreviewRowPager.h"
#include "OvSpinBox.h"
#include "OvTaskMagneticDataParam.h"
#include "OvUiPrompts.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

OvPageTaskMagneticDataLoad::OvPageTaskMagneticDataLoad(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    setObjectName(QStringLiteral("OvPageTaskMagneticDataLoadClass"));
    auto* layout = new QVBoxLayout(this);
    auto* nameRow = new QHBoxLayout;
    TxtObjName = new QLineEdit(tr("Magnetic Data"), this);
    TxtObjName->setMaximumWidth(200);
    nameRow->addWidget(new QLabel(tr("Object Name"), this));
    nameRow->addWidget(TxtObjName);
    nameRow->addStretch();
    layout->addLayout(nameRow);
    auto* fileRow = new QHBoxLayout;
    lineEditFileName = new QLineEdit(this);
    lineEditFileName->setMinimumWidth(300);
    BtnLoadFile = new QPushButton(tr("Browse"), this);
    fileRow->addWidget(lineEditFileName);
    fileRow->addWidget(BtnLoadFile);
    layout->addLayout(fileRow);

    auto* preview = new QGroupBox(tr("Data Preview"), this);
    auto* previewLayout = new QVBoxLayout(preview);
    tableWidget = new QTableWidget(preview);
    tableWidget->setMinimumHeight(140);
    tableWidget->setMaximumHeight(550);
    previewLayout->addWidget(tableWidget);
    auto* rowsRow = new QHBoxLayout;
    spinBoxDisplayRows = new OvSpinBox(preview);
    spinBoxDisplayRows->setRange(1, 2000);
    spinBoxDisplayRows->setSingleStep(20);
    spinBoxDisplayRows->setValue(100);
    BtnPrevRows = new QPushButton(tr("Previous"), preview);
    BtnNextRows = new QPushButton(tr("Next"), preview);
    spinBoxScrollRow = new OvSpinBox(preview);
    spinBoxScrollRow->setRange(1, 9999);
    spinBoxScrollRow->setSingleStep(100);
    spinBoxScrollRow->setValue(100);
    rowsRow->addWidget(new QLabel(tr("Max Display Rows"), preview));
    rowsRow->addWidget(spinBoxDisplayRows);
    rowsRow->addStretch();
    rowsRow->addWidget(BtnPrevRows);
    rowsRow->addWidget(BtnNextRows);
    rowsRow->addWidget(spinBoxScrollRow);
    previewLayout->addLayout(rowsRow);
    layout->addWidget(preview);

    tabWidget = new QTabWidget(this);
    auto* reading = new QWidget(tabWidget);
    auto* readingLayout = new QFormLayout(reading);
    SpinColumnName = new OvSpinBox(reading);
    SpinColumnName->setRange(0, 99);
    SpinColumnName->setValue(1);
    auto* nameRowBox = new QHBoxLayout;
    nameRowBox->addWidget(SpinColumnName);
    nameRowBox->addWidget(new QLabel(tr("(0 mean no name)"), reading));
    readingLayout->addRow(tr("Column Name Row at"), nameRowBox);
    spStartRow = new OvSpinBox(reading);
    spStartRow->setRange(1, 32767);
    spStartRow->setValue(2);
    readingLayout->addRow(tr("Data Row start at"), spStartRow);
    TxtInvalidValue = new QLineEdit(reading);
    TxtInvalidValue->setValidator(new OvDoubleFieldValidator(TxtInvalidValue));
    // The field reads 1.70141e+38, which still fits the float that GetPageParameters stores, whose
    // largest value is about 3.4e38.
    TxtInvalidValue->setText(QStringLiteral("%1").arg(1.70141e38));
    readingLayout->addRow(tr("Invalid value"), TxtInvalidValue);
    auto* delimiters = new QGridLayout;
    ChkDelimTab = new QCheckBox(tr("Tab"), reading);
    ChkDelimSemic = new QCheckBox(tr("Semicolon"), reading);
    ChkDelimComma = new QCheckBox(tr("Comma"), reading);
    ChkDelimSpace = new QCheckBox(tr("Space"), reading);
    ChkDelimOther = new QCheckBox(tr("Other"), reading);
    TxtOtherDelim = new QLineEdit(reading);
    // Starts disabled to match ChkDelimOther, which is left unticked below; the connection at the
    // end reacts only to later toggles.
    TxtOtherDelim->setEnabled(false);
    ChkDelimTrunc = new QCheckBox(tr("Truncate row head and tail spaces"), reading);
    for (QCheckBox* box : {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace, ChkDelimTrunc})
        box->setChecked(true);
    delimiters->addWidget(ChkDelimTab, 0, 0);
    delimiters->addWidget(ChkDelimSemic, 0, 1);
    delimiters->addWidget(ChkDelimComma, 0, 2);
    delimiters->addWidget(ChkDelimSpace, 1, 0);
    delimiters->addWidget(ChkDelimOther, 1, 1);
    delimiters->addWidget(TxtOtherDelim, 1, 2);
    delimiters->addWidget(ChkDelimTrunc, 2, 0, 1, 3);
    readingLayout->addRow(tr("Delimiters"), delimiters);
    tabWidget->addTab(reading, tr("Reading"));

    auto* geometry = new QWidget(tabWidget);
    auto* geometryLayout = new QHBoxLayout(geometry);
    auto* columns = new QGroupBox(tr("Columns and Z Values"), geometry);
    auto* columnsLayout = new QVBoxLayout(columns);
    tableDataColumn = new QTableWidget(0, 2, columns);
    tableDataColumn->setHorizontalHeaderLabels({tr("Name"), tr("Attr. Column")});
    tableDataColumn->setColumnWidth(0, 50);
    tableDataColumn->setColumnWidth(1, 100);
    columnsLayout->addWidget(tableDataColumn);
    auto* buttons = new QHBoxLayout;
    BtnAddColumn = new QPushButton(tr("Add"), columns);
    BtnEraseColumn = new QPushButton(tr("Erase"), columns);
    BtnClearColumn = new QPushButton(tr("Clear"), columns);
    buttons->addWidget(BtnAddColumn);
    buttons->addWidget(BtnEraseColumn);
    buttons->addWidget(BtnClearColumn);
    columnsLayout->addLayout(buttons);
    geometryLayout->addWidget(columns);
    auto* boxes = new QFormLayout;
    CboLine = new QComboBox(geometry);
    CboStation = new QComboBox(geometry);
    CboXColumn = new QComboBox(geometry);
    CboYColumn = new QComboBox(geometry);
    const std::pair<QString, QComboBox*> named[] = {
        {tr("Line"), CboLine}, {tr("Station"), CboStation}, {tr("X"), CboXColumn}, {tr("Y"), CboYColumn}};
    for (const auto& entry : named) {
        entry.second->setMinimumWidth(120);
        entry.second->setMaximumWidth(190);
        // m_nColumnCount is still 0 here, so the choosers offer just "None" until a file has been
        // previewed.
        FillColumnCombo(entry.second, 0);
        boxes->addRow(entry.first, entry.second);
    }
    geometryLayout->addLayout(boxes);
    tabWidget->addTab(geometry, tr("Geometry"));
    // Index 1 is the Geometry tab, so both tabs must have been added by now.
    tabWidget->setCurrentIndex(1);
    layout->addWidget(tabWidget);

    connect(BtnLoadFile, &QPushButton::pressed, this, &OvPageTaskMagneticDataLoad::slotLoadFile);
    connect(BtnAddColumn, &QPushButton::pressed, this, &OvPageTaskMagneticDataLoad::slotAddColumn);
    connect(BtnEraseColumn, &QPushButton::pressed, this, &OvPageTaskMagneticDataLoad::slotEraseColumn);
    connect(BtnClearColumn, &QPushButton::pressed, this, &OvPageTaskMagneticDataLoad::slotClearColumn);
    m_pPager = new OvPreviewRowPager(BtnPrevRows, BtnNextRows, spinBoxScrollRow, this);
    // The returned width is dropped on purpose of paging alone: turning to a page with wider rows
    // changes the table but neither m_nColumnCount nor the choosers.
    connect(m_pPager, &OvPreviewRowPager::pageChanged, this, [this] { fillPreviewRows(); });
    // The other text can be typed only while "Other" is ticked.
    connect(ChkDelimOther, &QCheckBox::toggled, TxtOtherDelim, &QLineEdit::setEnabled);
}

OvPageTaskMagneticDataLoad::~OvPageTaskMagneticDataLoad() = default;

// The name goes on unchecked, because SetFileName drops an empty one.
void OvPageTaskMagneticDataLoad::slotLoadFile()
{
    SetFileName(OvUiPrompts::GetOpenFileName(nullptr, tr("Open Magnetic Data File"), QString(),
                                             tr("CSV File(*.csv);;Txt File(*.txt);;any file(*.* *)")));
}

// The comparison ignores case, so picking the current file again, even in other capitals, neither
// reads it again nor resets the object name.
void OvPageTaskMagneticDataLoad::SetFileName(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.exists() || !info.isReadable() ||
        fileName.toUpper() == m_strCurrentFile.toUpper())
        return;
    // completeBaseName cuts only the last suffix, so survey.2.csv suggests the name survey.2.
    TxtObjName->setText(info.completeBaseName());
    lineEditFileName->setText(fileName);
    // Must be set before the preview, which opens m_strCurrentFile and not the text of the line
    // edit.
    m_strCurrentFile = fileName;
    UpdateDataPreview();
}

void OvPageTaskMagneticDataLoad::UpdateDataPreview()
{
    if (m_strCurrentFile.isEmpty() || spinBoxDisplayRows->value() == 0)
        return;
    // fillPreviewRows asks the pager where to start, so the pager is reset before the read.
    m_pPager->Reset();
    const int widest = fillPreviewRows();
    // When the file cannot be opened, the previous count and choosers stay. An empty file gives 0
    // instead, which leaves only "None" in the choosers.
    if (widest < 0)
        return;
    const int before = m_nColumnCount;
    // FillColumnCombo reads this member, so it must change before the choosers are refilled; the
    // earlier count is kept for the test below.
    m_nColumnCount = widest;
    QComboBox* const geometry[] = {CboLine, CboStation, CboXColumn, CboYColumn};
    // Going from fewer than four columns to four or more proposes columns 1 to 4 for line,
    // station, X and Y. Otherwise the choices stay, limited to the new count: when 7 columns give
    // way to 5, a choice of 6 becomes 5.
    for (int i = 0; i < 4; ++i)
        FillColumnCombo(geometry[i], before < 4 && widest >= 4 ? i + 1 : geometry[i]->currentIndex());
    slotUpdateDataColumn();
}

int OvPageTaskMagneticDataLoad::fillPreviewRows()
{
    QFile file(m_strCurrentFile);
    if (!file.open(QIODevice::ReadOnly)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("Cannot open file [%1] for reading.").arg(m_strCurrentFile),
                              QMessageBox::Ok);
        return -1;
    }
    // A new preview replaces the previous one.
    tableWidget->clear();
    tableWidget->setRowCount(0);
    tableWidget->setColumnCount(0);
    m_pPager->SkipToFirstRow(file);
    // Read at each fill, so a changed number takes effect with the next page or file.
    const int limit = spinBoxDisplayRows->value();
    int widest = 0;
    for (int n = 0; n < limit && !file.atEnd(); ++n) {
        QString line = QString::fromUtf8(OvPreviewRowPager::ReadLine(file, kMaxPreviewLineBytes));
        // The preview splits at commas, tabs, semicolons and spaces alike, without asking the
        // delimiter boxes. Once these are all spaces, simplified() trims the ends and joins runs,
        // so "L1, 20;5.5" gives the three fields L1, 20 and 5.5.
        line.replace(QLatin1Char(','), QLatin1Char(' ')).replace(QLatin1Char('\t'), QLatin1Char(' '));
        line.replace(QLatin1Char(';'), QLatin1Char(' '));
        // An empty line still yields one empty field, so it takes up a row and counts as one
        // column wide.
        const QStringList fields = line.simplified().split(QLatin1Char(' '));
        // The table widens as longer rows arrive, and it must do so before setItem, which needs an
        // existing column.
        if (fields.size() > widest) {
            widest = fields.size();
            tableWidget->setColumnCount(widest);
        }
        const int row = tableWidget->rowCount();
        tableWidget->insertRow(row);
        for (int c = 0; c < fields.size(); ++c)
            tableWidget->setItem(row, c, new QTableWidgetItem(fields[c]));
    }
    // Called after the loop, when atEnd() tells whether lines remain beyond the ones shown.
    m_pPager->SetShown(m_strCurrentFile, tableWidget->rowCount(), !file.atEnd(), tableWidget);
    return widest;
}

// Clearing the box loses its choice, so a caller that wants to keep it passes the old
// currentIndex(). The index is limited to 0 through m_nColumnCount: with 5 columns, 8 selects
// column 5 and -1 selects "None".
void OvPageTaskMagneticDataLoad::FillColumnCombo(QComboBox* box, int index)
{
    if (!box)
        return;
    box->clear();
    box->addItem(tr("None"));
    if (m_nColumnCount <= 0)
        return;
    for (int i = 1; i <= m_nColumnCount; ++i)
        box->addItem(tr("Column ") + QString::number(i));
    box->setCurrentIndex(std::max(0, std::min(index, m_nColumnCount)));
}

void OvPageTaskMagneticDataLoad::slotAddColumn()
{
    const int row = tableDataColumn->rowCount();
    tableDataColumn->insertRow(row);
    tableDataColumn->setItem(row, 0, new QTableWidgetItem(tr("Col%1").arg(row + 1)));
    auto* box = new QComboBox;
    // Columns 1 to 4 are the defaults for line, station, X and Y, so the first value row proposes
    // column 5 and the next one column 6. Past the end, the last column is chosen.
    FillColumnCombo(box, row + 1 + 4);
    // The table takes ownership of the box, which was created without a parent and goes away with
    // its row.
    tableDataColumn->setCellWidget(row, 1, box);
    tableDataColumn->scrollToBottom();
}

void OvPageTaskMagneticDataLoad::slotEraseColumn()
{
    // currentRow() is -1 while no cell is current, and then nothing is erased.
    const int row = tableDataColumn->currentRow();
    if (row >= 0)
        tableDataColumn->removeRow(row);
}

void OvPageTaskMagneticDataLoad::slotClearColumn()
{
    tableDataColumn->setRowCount(0);
}

void OvPageTaskMagneticDataLoad::slotUpdateDataColumn()
{
    // Runs from the last row up, so that removing a row does not shift those still to be visited.
    for (int row = tableDataColumn->rowCount() - 1; row >= 0; --row) {
        auto* box = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(row, 1));
        if (!box) {
            tableDataColumn->removeRow(row);
            continue;
        }
        // Kept because the refill limits the choice: when 7 columns give way to 5, a choice of 6
        // comes back as 5, and only the kept 6 shows that its column is gone.
        const int index = box->currentIndex();
        FillColumnCombo(box, index);
        // A column beyond the new file's count falls back to "None" and the row goes.
        if (index > m_nColumnCount || box->currentIndex() == 0)
            tableDataColumn->removeRow(row);
    }
}

bool OvPageTaskMagneticDataLoad::IsParameterOK()
{
    if (m_nColumnCount <= 0)
        return false;
    const int line = CboLine->currentIndex(), station = CboStation->currentIndex();
    const int x = CboXColumn->currentIndex(), y = CboYColumn->currentIndex();
    if (line == station || line <= 0 || station <= 0 || x == y || x <= 0 || y <= 0)
        return false;
    if (tableDataColumn->rowCount() > 0)
        return true;
    OutputEventsLog(OvEventsLog::eWarning, tr("Invalid parameter, No data columns had been set."));
    return false;
}

// Writes nothing until the type and the choices have passed, so a refused call leaves the
// parameter as it was.
bool OvPageTaskMagneticDataLoad::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskMagneticDataParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Magnetic Data") : TxtObjName->text());
    param->m_strFileName = lineEditFileName->text();
    param->m_bTab = ChkDelimTab->isChecked();
    param->m_bSemicolon = ChkDelimSemic->isChecked();
    param->m_bComma = ChkDelimComma->isChecked();
    param->m_bSpace = ChkDelimSpace->isChecked();
    param->m_bOther = ChkDelimOther->isChecked();
    param->m_strOther = TxtOtherDelim->text();
    param->m_bTrim = ChkDelimTrunc->isChecked();
    // Entry 3 is column 3 on the page and becomes index 2. IsParameterOK has ruled out "None", so
    // these four cannot be negative.
    param->m_nLineColumn = CboLine->currentIndex() - 1;
    param->m_nStationColumn = CboStation->currentIndex() - 1;
    param->m_nXColumn = CboXColumn->currentIndex() - 1;
    param->m_nYColumn = CboYColumn->currentIndex() - 1;
    param->m_valueColumns.clear();
    param->m_valueNames.clear();
    for (int row = 0; row < tableDataColumn->rowCount(); ++row) {
        auto* box = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(row, 1));
        // Both lists get one entry per row and stay parallel. A row left at "None", or without a
        // box, passes -1.
        param->m_valueColumns.push_back(box ? box->currentIndex() - 1 : -1);
        QTableWidgetItem* name = tableDataColumn->item(row, 0);
        param->m_valueNames << (name ? name->text() : QString());
    }
    param->m_fInvalidValue = float(OvNumberField::Value(TxtInvalidValue));
    // The start row becomes zero-based, so 2 is passed as 1, while the name row keeps its number
    // because 0 there means no names.
    param->m_nDataStartRow = spStartRow->value() - 1;
    param->m_nColumnNameRow = SpinColumnName->value();
    return true;
}

void OvPageTaskMagneticDataLoad::RefreshData()
{
}
