/*
 * Builds the page for loading an irregular surface and turns its settings into an
 * OvTaskIrreSurfaceLoaderParam. Choosing a file leads through PreviewFile to preview, which shows
 * the first rows and sets m_nColumnCount from the widest one. That count fills every column combo,
 * where entry 0 is "None" and entry k is the k-th column, while the parameter counts columns from
 * 0. Until a preview has found columns, IsParameterOK refuses the page and GetPageParameters hands
 * nothing over.
 */
#include "OvPageIrreSurfaceLoader.h"

#include "Ov3DObjectInfo.h"
#include "OvEventsLog.h"
#include "OvFileDialogs.h"
#include "OvIrreSurfaceTextReader.h"
#include "OvNumberField.h"
#include "OvSpinBox.h"
#include "OvTaskIrreSurfaceLoaderParam.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

// Returns the widget with its own type, so it can be created, named and assigned in one
// expression.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

// Creates all widgets in code and connects them at the end. Each widget has a parent, which
// deletes it, so the page needs no cleanup of its own. The column combos stay empty until the
// first preview.
OvPageIrreSurfaceLoader::OvPageIrreSurfaceLoader(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    setObjectName(QStringLiteral("OvPageIrreSurfaceLoaderClass"));
    setWindowTitle(QStringLiteral("OvPageIrreSurfaceLoader"));
    // Child widgets inherit this locale, so US English number format applies to them whatever the
    // system uses.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    auto* grid = new QGridLayout(this);
    TxtObjName = named(new QLineEdit(tr("Prospect"), this), "TxtObjName");
    grid->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    grid->addWidget(TxtObjName, 0, 1, 1, 2);
    lineEditFileName = named(new QLineEdit(this), "lineEditFileName");
    BtnLoadFile = named(new QPushButton(tr("Browse"), this), "BtnLoadFile");
    grid->addWidget(lineEditFileName, 1, 0, 1, 3);
    grid->addWidget(BtnLoadFile, 1, 3);

    auto* previewBox = named(new QGroupBox(tr("Data Preview"), this), "groupBox_4");
    auto* previewGrid = new QGridLayout(previewBox);
    tableWidget = named(new QTableWidget(previewBox), "tableWidget");
    tableWidget->setMinimumHeight(120);
    spinBoxDisplayRows = named(new OvSpinBox(previewBox), "spinBoxDisplayRows");
    // The range is set before the value, because a spin box clamps its value to the range. The
    // lower end of 1 means a preview always asks for at least one row.
    spinBoxDisplayRows->setRange(1, 2000);
    spinBoxDisplayRows->setSingleStep(20);
    spinBoxDisplayRows->setValue(100);
    BtnPrevRows = named(new QPushButton(tr("Previous"), previewBox), "BtnPrevRows");
    BtnNextRows = named(new QPushButton(tr("Next"), previewBox), "BtnNextRows");
    spinBoxScrollRow = named(new OvSpinBox(previewBox), "spinBoxScrollRow");
    spinBoxScrollRow->setRange(1, 9999);
    spinBoxScrollRow->setSingleStep(100);
    spinBoxScrollRow->setValue(100);
    previewGrid->addWidget(tableWidget, 0, 0, 1, 5);
    previewGrid->addWidget(new QLabel(tr("Max Display Rows"), previewBox), 1, 0);
    previewGrid->addWidget(spinBoxDisplayRows, 1, 1);
    previewGrid->addWidget(BtnPrevRows, 1, 2);
    previewGrid->addWidget(BtnNextRows, 1, 3);
    previewGrid->addWidget(spinBoxScrollRow, 1, 4);
    grid->addWidget(previewBox, 2, 0, 1, 4);

    tabWidget = named(new QTabWidget(this), "tabWidget");
    auto* reading = new QWidget(tabWidget);
    auto* readingGrid = new QGridLayout(reading);
    SpinColumnName = named(new OvSpinBox(reading), "SpinColumnName");
    SpinColumnName->setValue(1);
    spStartRow = named(new OvSpinBox(reading), "spStartRow");
    // Rows count from 1 here; GetPageParameters turns this into the number of rows to pass over.
    // The default of 2 fits a file whose first row holds the names.
    spStartRow->setRange(1, 32767);
    spStartRow->setValue(2);
    TxtInvalidValue = named(new QLineEdit(reading), "TxtInvalidValue");
    TxtInvalidValue->setValidator(new OvDoubleFieldValidator(TxtInvalidValue));
    // GetPageParameters reads the number back from this field, so the text shown is what counts,
    // not the constant.
    TxtInvalidValue->setText(QStringLiteral("%1").arg(OV_DEFAULT_INVALID_VALUE, 0, 'g'));
    readingGrid->addWidget(new QLabel(tr("Column Name Row at"), reading), 0, 0);
    readingGrid->addWidget(SpinColumnName, 0, 1);
    readingGrid->addWidget(new QLabel(tr("(0 mean no name)"), reading), 0, 2);
    readingGrid->addWidget(new QLabel(tr("Data Row start at"), reading), 1, 0);
    readingGrid->addWidget(spStartRow, 1, 1);
    readingGrid->addWidget(new QLabel(tr("Invalid value"), reading), 2, 0);
    readingGrid->addWidget(TxtInvalidValue, 2, 1, 1, 2);
    auto* delimiters = new QGroupBox(tr("Delimiters"), reading);
    auto* delimiterGrid = new QGridLayout(delimiters);
    ChkDelimTab = named(new QCheckBox(tr("Tab"), delimiters), "ChkDelimTab");
    ChkDelimSemic = named(new QCheckBox(tr("Semicolon"), delimiters), "ChkDelimSemic");
    ChkDelimComma = named(new QCheckBox(tr("Comma"), delimiters), "ChkDelimComma");
    ChkDelimSpace = named(new QCheckBox(tr("Space"), delimiters), "ChkDelimSpace");
    int column = 0;
    // All four start ticked. With Space among them the reader treats a run of delimiters as one,
    // so unticking Space is what makes empty fields between commas count.
    for (QCheckBox* box : {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace}) {
        box->setChecked(true);
        delimiterGrid->addWidget(box, 0, column++);
    }
    ChkDelimOther = named(new QCheckBox(tr("Other"), delimiters), "ChkDelimOther");
    TxtOtherDelim = named(new QLineEdit(delimiters), "TxtOtherDelim");
    // Matches the unticked box, as the toggled connection below only acts on a change.
    TxtOtherDelim->setEnabled(false);
    ChkDelimTrunc = named(new QCheckBox(tr("Truncate row head and tail spaces"), delimiters), "ChkDelimTrunc");
    ChkDelimTrunc->setChecked(true);
    delimiterGrid->addWidget(ChkDelimOther, 1, 0);
    delimiterGrid->addWidget(TxtOtherDelim, 1, 1);
    delimiterGrid->addWidget(ChkDelimTrunc, 2, 0, 1, 4);
    readingGrid->addWidget(delimiters, 3, 0, 1, 3);

    auto* geometry = new QWidget(tabWidget);
    auto* geometryGrid = new QGridLayout(geometry);
    CboLine = named(new QComboBox(geometry), "CboLine");
    CboStation = named(new QComboBox(geometry), "CboStation");
    CboXColumn = named(new QComboBox(geometry), "CboXColumn");
    CboYColumn = named(new QComboBox(geometry), "CboYColumn");
    CboZColumn = named(new QComboBox(geometry), "CboZColumn");
    // Both arrays must keep the same order, since i pairs a label with its combo and is also their
    // grid row.
    const char* const labels[] = {"Line", "Station", "X", "Y", "Z"};
    QComboBox* const combos[] = {CboLine, CboStation, CboXColumn, CboYColumn, CboZColumn};
    for (int i = 0; i < 5; ++i) {
        geometryGrid->addWidget(new QLabel(tr(labels[i]), geometry), i, 0);
        geometryGrid->addWidget(combos[i], i, 1);
    }
    // Starts without rows. Each row is one value column: its name as an item in column 0 and a
    // combo as cell widget in column 1.
    tableDataColumn = named(new QTableWidget(0, 2, geometry), "tableDataColumn");
    tableDataColumn->setHorizontalHeaderLabels({tr("Name"), tr("Attr. Column")});
    tableDataColumn->setColumnWidth(0, 50);
    tableDataColumn->setColumnWidth(1, 100);
    BtnAddColumn = named(new QPushButton(tr("Add"), geometry), "BtnAddColumn");
    BtnEraseColumn = named(new QPushButton(tr("Erase"), geometry), "BtnEraseColumn");
    BtnClearColumn = named(new QPushButton(tr("Clear"), geometry), "BtnClearColumn");
    geometryGrid->addWidget(new QLabel(tr("Columns and Z Values"), geometry), 0, 2, 1, 3);
    // The table spans grid rows 1 to 4 beside the combos, which leaves row 5 for its buttons.
    geometryGrid->addWidget(tableDataColumn, 1, 2, 4, 3);
    geometryGrid->addWidget(BtnAddColumn, 5, 2);
    geometryGrid->addWidget(BtnEraseColumn, 5, 3);
    geometryGrid->addWidget(BtnClearColumn, 5, 4);
    // The order matters: IsParameterOK brings up the Geometry tab by its index 1.
    tabWidget->addTab(reading, tr("Reading"));
    tabWidget->addTab(geometry, tr("Geometry"));
    tabWidget->setCurrentWidget(geometry);
    grid->addWidget(tabWidget, 3, 0, 1, 4);

    // The pressed signal fires when the mouse button goes down, not when it is released.
    connect(BtnLoadFile, &QPushButton::pressed, this, &OvPageIrreSurfaceLoader::slotLoadFile);
    connect(BtnAddColumn, &QPushButton::pressed, this, &OvPageIrreSurfaceLoader::slotAddColumn);
    connect(BtnEraseColumn, &QPushButton::pressed, this, &OvPageIrreSurfaceLoader::slotEraseColumn);
    connect(BtnClearColumn, &QPushButton::pressed, this, &OvPageIrreSurfaceLoader::slotClearColumn);
    // An "other" delimiter can only be typed once it is ticked.
    connect(ChkDelimOther, &QCheckBox::toggled, TxtOtherDelim, &QLineEdit::setEnabled);
}

OvPageIrreSurfaceLoader::~OvPageIrreSurfaceLoader() = default;

// Rebuilds a combo for the current column count and selects the given entry, or the last column
// when the entry lies beyond it. Callers pass the combo's own currentIndex() to keep a choice; it
// is read before clear() loses it.
void OvPageIrreSurfaceLoader::fillColumnCombo(QComboBox* combo, int index) const
{
    combo->clear();
    combo->addItem(QStringLiteral("None"));
    for (int k = 1; k <= m_nColumnCount; ++k)
        combo->addItem(QStringLiteral("Column %1").arg(k));
    // With 6 columns an index of 9 selects Column 6. An index of -1, from a combo not yet filled,
    // leaves nothing selected, which IsParameterOK refuses for every combo but Z.
    if (m_nColumnCount > 0)
        combo->setCurrentIndex(std::min(m_nColumnCount, index));
}

void OvPageIrreSurfaceLoader::slotLoadFile()
{
    const QString name =
        GetOpenFileName(nullptr, tr("Open Irregular Surface File"), tr("any file(*.* *);;CSV File(*.csv);;Txt File(*.txt)"));
    // An empty name needs no test here, since PreviewFile returns at once on it.
    PreviewFile(name);
}

// Takes over a file only if it exists, can be read and differs from the current one. The
// comparison ignores case, so choosing the same name again leaves the page and its settings alone.
void OvPageIrreSurfaceLoader::PreviewFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    if (fileName.isEmpty() || !info.isFile() || !info.isReadable() ||
        fileName.compare(m_strFileName, Qt::CaseInsensitive) == 0)
        return;
    // Only the last suffix is removed: "survey.2.csv" gives the object name "survey.2".
    TxtObjName->setText(info.completeBaseName());
    QCoreApplication::processEvents();
    lineEditFileName->setText(info.absoluteFilePath());
    // Must be set before preview, which reads the name from this member. It keeps the name as it
    // was given, for the comparison above, while the line edit holds the absolute path that goes
    // into the parameter.
    m_strFileName = fileName;
    preview();
}

// Fills the preview table and then brings every combo into line with the number of columns found.
void OvPageIrreSurfaceLoader::preview()
{
    if (m_strFileName.isEmpty())
        return;
    QList<QStringList> rows;
    QString error;
    // Preview cuts rows by the reader's fixed rule for name rows, not by the delimiter boxes, so
    // the column count does not change with them. On failure the column count and the combos stay
    // as they were.
    if (!OvIrreSurfaceTextReader::Preview(m_strFileName, spinBoxDisplayRows->value(), rows, error)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("Fail to open file for reading!"), QMessageBox::Ok);
        return;
    }
    int widest = 0;
    for (const QStringList& fields : rows) {
        widest = std::max(widest, int(fields.size()));
        // The table is widened before the items are set, since an item needs an existing column to
        // be shown in.
        if (widest > tableWidget->columnCount())
            tableWidget->setColumnCount(widest);
        const int r = tableWidget->rowCount();
        tableWidget->insertRow(r);
        for (int c = 0; c < fields.size(); ++c)
            tableWidget->setItem(r, c, new QTableWidgetItem(fields[c]));
    }
    // Narrows the table again when it was wider than the widest row just read.
    tableWidget->setColumnCount(widest);
    const int previous = m_nColumnCount;
    m_nColumnCount = widest;
    // Crossing from at most 4 columns to 5 or more sets the usual layout: Line, Station, X and Y
    // on columns 1 to 4 and Z on None, which leaves column 5 for values. Otherwise the choices are
    // kept as far as they fit; going from 6 columns to 3 moves a Y on column 4 to column 3.
    if (previous <= 4 && widest >= 5) {
        fillColumnCombo(CboLine, 1);
        fillColumnCombo(CboStation, 2);
        fillColumnCombo(CboXColumn, 3);
        fillColumnCombo(CboYColumn, 4);
        fillColumnCombo(CboZColumn, 0);
    } else {
        for (QComboBox* combo : {CboLine, CboStation, CboXColumn, CboYColumn, CboZColumn})
            fillColumnCombo(combo, combo->currentIndex());
    }
    // Comes after m_nColumnCount is set, because the combos in the data table are refilled from
    // it.
    slotUpdateDataColumn();
}

void OvPageIrreSurfaceLoader::slotAddColumn()
{
    const int r = tableDataColumn->rowCount();
    tableDataColumn->insertRow(r);
    tableDataColumn->setItem(r, 0, new QTableWidgetItem(tr("Col%1").arg(r + 1)));
    auto* combo = new QComboBox(tableDataColumn);
    // The first value column proposes Column 5, after the four used by line, station, X and Y, and
    // each further one the next. With 6 columns the third row asks for 7 and gets Column 6.
    fillColumnCombo(combo, r + 1 + 4);
    // The table takes ownership of the combo, so removing the row also disposes of it.
    tableDataColumn->setCellWidget(r, 1, combo);
    tableDataColumn->scrollToBottom();
}

void OvPageIrreSurfaceLoader::slotEraseColumn()
{
    const int r = tableDataColumn->currentRow();
    // currentRow() is -1 when no cell is current, and then nothing is erased.
    if (r >= 0)
        tableDataColumn->removeRow(r);
}

void OvPageIrreSurfaceLoader::slotClearColumn()
{
    // Only the rows go; the two columns and their headers stay.
    tableDataColumn->setRowCount(0);
}

// Refills the combos of the data table after the column count has changed and drops rows that have
// no combo or are set to "None".
void OvPageIrreSurfaceLoader::slotUpdateDataColumn()
{
    for (int r = 0; r < tableDataColumn->rowCount();) {
        auto* combo = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(r, 1));
        if (combo)
            fillColumnCombo(combo, combo->currentIndex());
        // After a removal the next row moves up to r, so r only advances when the row is kept.
        if (!combo || combo->currentIndex() == 0)
            tableDataColumn->removeRow(r);
        else
            ++r;
    }
}

// Checks the choices that the reader relies on. Line and station must be set and differ, X and Y
// must be set, the three axes must differ from each other, and there must be at least one value
// column.
bool OvPageIrreSurfaceLoader::IsParameterOK()
{
    if (m_nColumnCount <= 0)
        return false;
    const int line = CboLine->currentIndex(), station = CboStation->currentIndex();
    // Entry 0 is "None" and -1 an empty combo, so only values above 0 name a column.
    if (line == station || line <= 0 || station <= 0) {
        tabWidget->setCurrentIndex(1);
        return false;
    }
    const int x = CboXColumn->currentIndex(), y = CboYColumn->currentIndex(), z = CboZColumn->currentIndex();
    // Z is not tested against 0, because it may stay on "None". Since X and Y are above 0, an
    // unset Z cannot clash with them.
    if (x == y || z == x || z == y || x <= 0 || y <= 0)
        return false;
    if (tableDataColumn->rowCount() == 0) {
        OutputEventsLog(OvEventsLog::eWarning, tr("Invalid parameter, No data column had been set."));
        tabWidget->setCurrentIndex(1);
        tableDataColumn->setFocus(Qt::OtherFocusReason);
        return false;
    }
    return true;
}

// Both checks come before the first write, so a false return leaves the parameter unchanged. A
// null parameter or one of another type also gives false, as the cast then yields null.
bool OvPageIrreSurfaceLoader::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskIrreSurfaceLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Irregular Surface") : TxtObjName->text());
    param->m_strFileName = lineEditFileName->text();
    param->m_nColumnNameRow = SpinColumnName->value();
    // The reader passes over rows up to and including this number: a spin value of 2 is stored as
    // 1, so row 2 is the first data row.
    param->m_nStartRow = qint64(spStartRow->value()) - 1;
    param->m_dInvalidValue = OvNumberField::Value(TxtInvalidValue);
    param->m_bDelimTab = ChkDelimTab->isChecked();
    param->m_bDelimSemicolon = ChkDelimSemic->isChecked();
    param->m_bDelimComma = ChkDelimComma->isChecked();
    param->m_bDelimSpace = ChkDelimSpace->isChecked();
    param->m_bDelimOther = ChkDelimOther->isChecked();
    param->m_strDelimOther = TxtOtherDelim->text();
    param->m_bTrimRow = ChkDelimTrunc->isChecked();
    // Takes away the "None" entry: Column 1 becomes index 0, and "None" becomes -1, which the
    // reader takes as not set.
    param->m_nColumnLine = CboLine->currentIndex() - 1;
    param->m_nColumnStation = CboStation->currentIndex() - 1;
    param->m_nColumnX = CboXColumn->currentIndex() - 1;
    param->m_nColumnY = CboYColumn->currentIndex() - 1;
    param->m_nColumnZ = CboZColumn->currentIndex() - 1;
    // Emptied first so that a parameter used before does not keep its old columns. The two lists
    // run in parallel, and entry r of both belongs to table row r.
    param->m_vecDataColumns.clear();
    param->m_listDataNames.clear();
    for (int r = 0; r < tableDataColumn->rowCount(); ++r) {
        auto* combo = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(r, 1));
        QTableWidgetItem* name = tableDataColumn->item(r, 0);
        // A row on "None" is passed on as -1, and the reader then fills that data set with the
        // invalid value.
        param->m_vecDataColumns.push_back(combo ? combo->currentIndex() - 1 : -1);
        param->m_listDataNames.append(name ? name->text() : QString());
    }
    return true;
}

void OvPageIrreSurfaceLoader::RefreshData()
{
}
