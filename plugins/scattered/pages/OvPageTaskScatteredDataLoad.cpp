/*
 * Builds a load page for scattered point files and turns its widgets into an
 * OvTaskScatteredAttrLoaderParam. Selecting a listed file drives the rest: the selection signal
 * reaches slotCurFileChanged, which previews the file, takes the widest row as the column count
 * and refills the column choosers from it. That count is shared state: the choosers offer only
 * columns up to it, and at zero the page is refused. Chooser entries are one-based with None at
 * index 0, while the parameter object receives zero-based columns with -1 for None.
 */
#include "OvPageTaskScatteredDataLoad.h"

#include "OvFileDialogs.h"
#include "OvNumberField.h"
#include "OvPreviewRowPager.h"
#include "OvScatteredPreviewTable.h"
#include "OvScatteredAttrTextReader.h"
#include "OvSpinBox.h"
#include "OvTaskScatteredAttrLoaderParam.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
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
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>

#include <algorithm>

namespace {

// Returns the widget with its own type, so that it can be created, named and assigned to a member
// in one expression. The object name is what findChild and style sheets look a widget up by.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPageTaskScatteredDataLoad::OvPageTaskScatteredDataLoad(OvSheetTaskBaseDialog* sheet) : OvPageTaskWidgetBase(sheet)
{
    // Child widgets inherit this locale unless they set their own, so it is set before they are
    // created.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(tr("Load Scattered Data"));
    resize(568, 577);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    grid->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    TxtObjName = named(new QLineEdit(QStringLiteral("Scattered Data"), this), "TxtObjName");
    grid->addWidget(TxtObjName, 0, 1);

    auto* filesBox = new QGroupBox(tr("Add files to be loaded"), this);
    auto* files = new QGridLayout(filesBox);
    ListFiles = named(new QListWidget(filesBox), "ListFiles");
    ListFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    files->addWidget(ListFiles, 0, 0, 3, 1);
    BtnAddFile = named(new QPushButton(tr("Add File..."), filesBox), "BtnAddFile");
    BtnRemoveFile = named(new QPushButton(tr("Erase"), filesBox), "BtnRemoveFile");
    BtnClearFiles = named(new QPushButton(tr("Clear"), filesBox), "BtnClearFiles");
    files->addWidget(BtnAddFile, 0, 1);
    files->addWidget(BtnRemoveFile, 1, 1);
    files->addWidget(BtnClearFiles, 2, 1);
    grid->addWidget(filesBox, 1, 0, 1, 2);

    auto* previewBox = new QGroupBox(tr("Data Preview"), this);
    auto* preview = new QGridLayout(previewBox);
    tableWidget = named(new QTableWidget(previewBox), "tableWidget");
    preview->addWidget(tableWidget, 0, 0, 1, 3);
    preview->addWidget(new QLabel(tr("Max Display Rows"), previewBox), 1, 0);
    spinBoxDisplayRows = named(new OvSpinBox(previewBox), "spinBoxDisplayRows");
    // The range has to come before the value: a QSpinBox starts with a maximum of 99 and would
    // clamp the 100 set below. fillPreviewRows reads the value each time it runs, so a new limit
    // takes effect at the next preview or page change.
    spinBoxDisplayRows->setRange(1, 2000);
    spinBoxDisplayRows->setSingleStep(20);
    spinBoxDisplayRows->setValue(100);
    preview->addWidget(spinBoxDisplayRows, 1, 1);
    auto* paging = new QHBoxLayout;
    BtnPrevRows = named(new QPushButton(tr("Previous"), previewBox), "BtnPrevRows");
    BtnNextRows = named(new QPushButton(tr("Next"), previewBox), "BtnNextRows");
    spinBoxScrollRow = named(new OvSpinBox(previewBox), "spinBoxScrollRow");
    spinBoxScrollRow->setRange(1, 9999);
    spinBoxScrollRow->setSingleStep(100);
    spinBoxScrollRow->setValue(100);
    paging->addStretch(1);
    paging->addWidget(BtnPrevRows);
    paging->addWidget(BtnNextRows);
    paging->addWidget(spinBoxScrollRow);
    preview->addLayout(paging, 1, 2);
    grid->addWidget(previewBox, 2, 0, 1, 2);
    // The pager works on these three widgets, so they must exist by now. The page is its parent
    // and deletes it.
    m_pPager = new OvPreviewRowPager(BtnPrevRows, BtnNextRows, spinBoxScrollRow, this);

    auto* tabs = named(new QTabWidget(this), "tabWidget");
    tabs->setMinimumHeight(260);
    auto* reading = new QWidget(tabs);
    auto* readingGrid = new QGridLayout(reading);
    ChkSkipLines = named(new QCheckBox(tr("Start import row at"), reading), "ChkSkipLines");
    TxtSkipLines = named(new QLineEdit(QStringLiteral("0"), reading), "TxtSkipLines");
    auto* skipValidator = OvNumberField::UseFieldLocale(new QIntValidator(TxtSkipLines));
    // Negative row counts cannot be entered; the upper limit stays at the largest int.
    skipValidator->setBottom(0);
    TxtSkipLines->setValidator(skipValidator);
    // Matches the unchecked box by hand, because stateChanged fires only when the box changes and
    // so would not set this initial state.
    TxtSkipLines->setEnabled(false);
    readingGrid->addWidget(ChkSkipLines, 0, 0);
    readingGrid->addWidget(TxtSkipLines, 0, 1);
    readingGrid->addWidget(new QLabel(tr("Invalid value"), reading), 0, 2);
    TxtInvalidValue = named(new QLineEdit(reading), "TxtInvalidValue");
    auto* invalidValidator = new OvDoubleFieldValidator(TxtInvalidValue);
    TxtInvalidValue->setValidator(invalidValidator);
    // A plain %1 formats in the C locale whatever the user's settings, so the field starts as
    // 1.70141e+38 with a decimal point.
    TxtInvalidValue->setText(QStringLiteral("%1").arg(1.70141e38, 0, 'g', 6));
    readingGrid->addWidget(TxtInvalidValue, 0, 3);
    ChkCheckCoordination = named(new QCheckBox(tr("Check coordinates duplication"), reading), "ChkCheckCoordination");
    readingGrid->addWidget(ChkCheckCoordination, 1, 0, 1, 4);
    readingGrid->addWidget(
        new QLabel(tr("Commas, tabs, semicolons and spaces separate the fields."), reading), 2, 0, 1, 4);
    readingGrid->setRowStretch(3, 1);
    tabs->addTab(reading, tr("Reading"));

    auto* geometry = new QWidget(tabs);
    auto* geometryGrid = new QGridLayout(geometry);
    auto* columnsBox = new QGroupBox(tr("Geometry Column"), geometry);
    auto* columns = new QGridLayout(columnsBox);
    CboXColumn = named(new QComboBox(columnsBox), "CboXColumn");
    CboYColumn = named(new QComboBox(columnsBox), "CboYColumn");
    CboZColumn = named(new QComboBox(columnsBox), "CboZColumn");
    const char* const axes[] = {"X", "Y", "Z"};
    QComboBox* const boxes[] = {CboXColumn, CboYColumn, CboZColumn};
    for (int a = 0; a < 3; ++a) {
        columns->addWidget(new QLabel(QLatin1String(axes[a]), columnsBox), a, 0);
        columns->addWidget(boxes[a], a, 1);
    }
    geometryGrid->addWidget(columnsBox, 0, 0);
    auto* shortBox = new QGroupBox(tr("Column count small than setted"), geometry);
    auto* shortLayout = new QVBoxLayout(shortBox);
    // Both radio buttons have shortBox as their parent, which makes them exclusive in Qt. With one
    // checked from the start, GetPageParameters reports mode 1 or 2.
    radioDiscardRow = named(new QRadioButton(tr("Discard the line"), shortBox), "radioDiscardRow");
    radioUseInvalid = named(new QRadioButton(tr("Using Invalid Value"), shortBox), "radioUseInvalid");
    radioDiscardRow->setChecked(true);
    shortLayout->addWidget(radioDiscardRow);
    shortLayout->addWidget(radioUseInvalid);
    geometryGrid->addWidget(shortBox, 1, 0);
    auto* layersBox = new QGroupBox(tr("Z Value and Column"), geometry);
    auto* layers = new QGridLayout(layersBox);
    tableDataColumn = named(new QTableWidget(0, 2, layersBox), "tableDataColumn");
    tableDataColumn->setHorizontalHeaderLabels({tr("Name"), tr("Data Column")});
    tableDataColumn->setColumnWidth(0, 50);
    tableDataColumn->setColumnWidth(1, 100);
    layers->addWidget(tableDataColumn, 0, 0, 4, 1);
    BtnAddColumn = named(new QPushButton(tr("Add"), layersBox), "BtnAddColumn");
    BtnEraseColumn = named(new QPushButton(tr("Erase"), layersBox), "BtnEraseColumn");
    BtnClearColumn = named(new QPushButton(tr("Clear"), layersBox), "BtnClearColumn");
    layers->addWidget(BtnAddColumn, 0, 1);
    layers->addWidget(BtnEraseColumn, 1, 1);
    layers->addWidget(BtnClearColumn, 2, 1);
    geometryGrid->addWidget(layersBox, 0, 1, 2, 1);
    tabs->addTab(geometry, tr("Geometry"));
    grid->addWidget(tabs, 3, 0, 1, 2);

    connect(BtnAddFile, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotAddFile);
    connect(BtnRemoveFile, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotEraseFile);
    connect(BtnClearFiles, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotClearFiles);
    connect(BtnAddColumn, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotAddColumn);
    connect(BtnEraseColumn, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotEraseColumn);
    connect(BtnClearColumn, &QPushButton::pressed, this, &OvPageTaskScatteredDataLoad::slotClearColumn);
    // AddFile relies on this connection: it only selects the new row, and the preview and the
    // column count follow from the signal.
    connect(ListFiles, &QListWidget::itemSelectionChanged, this, &OvPageTaskScatteredDataLoad::slotCurFileChanged);
    connect(ChkSkipLines, &QCheckBox::stateChanged, this, &OvPageTaskScatteredDataLoad::slotCheckSkipChange);
    // Paging only rereads rows. The returned width is ignored, so a wider row on a later page
    // changes neither the column count nor the choosers.
    connect(m_pPager, &OvPreviewRowPager::pageChanged, this, [this] { fillPreviewRows(CurrentFileName()); });
}

OvPageTaskScatteredDataLoad::~OvPageTaskScatteredDataLoad() = default;

void OvPageTaskScatteredDataLoad::RefreshData()
{
}

// The item text is the path itself, so it can be opened as it stands. With no current item the
// result is an empty string, which slotCurFileChanged takes as nothing to preview.
QString OvPageTaskScatteredDataLoad::CurrentFileName() const
{
    QListWidgetItem* item = ListFiles->currentItem();
    return item ? item->text() : QString();
}

// Ignores an empty, unreadable or already listed path without a message. Otherwise the file is
// appended and made current, which previews it through slotCurFileChanged before this method
// returns.
void OvPageTaskScatteredDataLoad::AddFile(const QString& path)
{
    const QFileInfo info(path);
    if (path.isEmpty() || !info.isFile() || !info.isReadable())
        return;
    for (int i = 0; i < ListFiles->count(); ++i) {
        if (ListFiles->item(i)->text().toUpper() == path.toUpper())
            return;
    }
    ListFiles->addItem(path);
    if (ListFiles->count() == 1)
        TxtObjName->setText(info.completeBaseName());
    // Lets pending events, such as the repaint of the list, run before the preview read. Those
    // events may change the list, so the count is read again for the row to select.
    QCoreApplication::processEvents();
    ListFiles->setCurrentRow(ListFiles->count() - 1);
}

void OvPageTaskScatteredDataLoad::slotAddFile()
{
    const QString file = OvUiPrompts::GetOpenFileName(nullptr, tr("Choose Scattered Points File"),
                                                      OvFileDialogFolders::OpenStartFolder(),
                                                      tr("Text File(*.txt);;any file(*.* *)"));
    if (file.isEmpty())
        return;
    OvFileDialogFolders::RememberOpenedFile(file);
    AddFile(file);
}

void OvPageTaskScatteredDataLoad::slotEraseFile()
{
    const int row = ListFiles->currentRow();
    // takeItem gives the item up to the caller, so it has to be deleted here. The row is -1 when
    // no item is current.
    if (row >= 0)
        delete ListFiles->takeItem(row);
    if (ListFiles->count() == 1 && ListFiles->currentRow() == 0) {
        const QFileInfo info(ListFiles->item(0)->text());
        if (info.isFile() || !info.isReadable())
            TxtObjName->setText(info.completeBaseName());
    }
}

void OvPageTaskScatteredDataLoad::slotClearFiles()
{
    ListFiles->clear();
    tableWidget->setRowCount(0);
    m_pPager->Reset();
    // With a count of zero IsParameterOK refuses the page until another file has been previewed.
    // The attribute rows are left alone here; the next first file clears them.
    m_nColumnCount = 0;
    QCoreApplication::processEvents();
}

void OvPageTaskScatteredDataLoad::slotAddColumn()
{
    const int row = tableDataColumn->rowCount();
    tableDataColumn->insertRow(row);
    // The number is one-based, so row 0 is named Col1. Its chooser starts at index 4, the first
    // column after the default x, y and z; with only 4 columns, row 1 asks for 5 and
    // FillColumnCombo lowers it to 4.
    const int k = row + 1;
    tableDataColumn->setItem(row, 0, new QTableWidgetItem(tr("Col%1").arg(k)));
    tableDataColumn->setItem(row, 1, new QTableWidgetItem);
    auto* chooser = new QComboBox(tableDataColumn);
    tableDataColumn->setCellWidget(row, 1, chooser);
    FillColumnCombo(chooser, k + 3);
    tableDataColumn->scrollToBottom();
}

void OvPageTaskScatteredDataLoad::slotEraseColumn()
{
    const int row = tableDataColumn->currentRow();
    if (row >= 0)
        tableDataColumn->removeRow(row);
}

void OvPageTaskScatteredDataLoad::slotClearColumn()
{
    tableDataColumn->setRowCount(0);
    // Once the name is forgotten, the next selection change reads even the same file again instead
    // of stopping at the name comparison in slotCurFileChanged.
    m_strPreviewFile.clear();
}

// Refills each attribute chooser for the current column count, keeping its choice, and drops the
// rows that have no chooser or no column chosen.
void OvPageTaskScatteredDataLoad::slotUpdateDataColumn()
{
    for (int row = 0; row < tableDataColumn->rowCount();) {
        auto* chooser = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(row, 1));
        if (chooser)
            FillColumnCombo(chooser, chooser->currentIndex());
        // Removing a row moves the next one up to the same index, so the index advances only when
        // the row is kept.
        if (!chooser || chooser->currentIndex() <= 0)
            tableDataColumn->removeRow(row);
        else
            ++row;
    }
}

void OvPageTaskScatteredDataLoad::slotCheckSkipChange(int)
{
    TxtSkipLines->setEnabled(ChkSkipLines->isChecked());
}

void OvPageTaskScatteredDataLoad::slotCurFileChanged()
{
    tableWidget->setRowCount(0);
    // fillPreviewRows starts reading where the pager stands, so the position left by the previous
    // file must be dropped first.
    m_pPager->Reset();
    const QString name = CurrentFileName();
    if (name == m_strPreviewFile)
        return;
    m_strPreviewFile = name;
    if (name.isEmpty())
        return;
    const int widest = fillPreviewRows(name);
    // A file that cannot be opened leaves the column count and the choosers as they were. An empty
    // file gives 0 instead and goes on.
    if (widest < 0)
        return;
    // The earlier count is needed below, after the member has been overwritten. With several files
    // the count only grows: after a file of 6 columns, one of 4 leaves it at 6.
    const int old = m_nColumnCount;
    m_nColumnCount = ListFiles->count() == 1 ? widest : std::max(m_nColumnCount, widest);
    // A sole file sets the layout afresh: x, y and z go to columns 1, 2 and 3, and attribute rows
    // chosen for earlier files are dropped.
    if (ListFiles->count() == 1) {
        FillColumnCombo(CboXColumn, 1);
        FillColumnCombo(CboYColumn, 2);
        FillColumnCombo(CboZColumn, 3);
        slotClearColumn();
        return;
    }
    // Choices are kept if three columns were already on offer or the new file has fewer than
    // three. Going from 2 columns to 5 takes the other branch, since no full x, y, z choice was
    // possible before.
    if (old > 2 || widest < 3) {
        FillColumnCombo(CboXColumn, CboXColumn->currentIndex());
        FillColumnCombo(CboYColumn, CboYColumn->currentIndex());
        FillColumnCombo(CboZColumn, CboZColumn->currentIndex());
    } else {
        FillColumnCombo(CboXColumn, 1);
        FillColumnCombo(CboYColumn, 2);
        FillColumnCombo(CboZColumn, 3);
    }
    slotUpdateDataColumn();
}

// Opens the file anew on each call, lets the pager skip to its first row, fills the table and then
// tells the pager how many rows are shown and whether more follow. The skip must precede the fill,
// which reads from the current position.
int OvPageTaskScatteredDataLoad::fillPreviewRows(const QString& fileName)
{
    tableWidget->setRowCount(0);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        OvUiPrompts::Critical(this, QStringLiteral("Error!"), QStringLiteral("Fail to open file for reading!"),
                              QMessageBox::Ok);
        return -1;
    }
    // The splitter runs on default parameters, so the rows to skip and the invalid value entered
    // on the page do not affect the preview.
    OvScatteredAttrTextReader splitter{OvTaskScatteredAttrLoaderParam()};
    m_pPager->SkipToFirstRow(file);
    const int widest = OvFillScatteredPreview(file, splitter, spinBoxDisplayRows->value(), tableWidget);
    m_pPager->SetShown(fileName, tableWidget->rowCount(), !file.atEnd(), tableWidget);
    return widest;
}

// Rebuilds a chooser as None plus one entry per column. Callers may pass the box's own current
// index, since it is read before clear() resets it.
void OvPageTaskScatteredDataLoad::FillColumnCombo(QComboBox* box, int index)
{
    box->clear();
    box->addItem(QStringLiteral("None"));
    if (m_nColumnCount <= 0)
        return;
    for (int k = 1; k <= m_nColumnCount; ++k)
        box->addItem(QStringLiteral("Column %1").arg(k));
    // An index past the end falls back to the last column. With 2 columns the default z of 3
    // becomes 2, the same as y, and IsParameterOK refuses that until the user changes it. A
    // negative index keeps the box without a selection.
    box->setCurrentIndex(index < 0 ? -1 : std::min(m_nColumnCount, index));
}

// Requires x and y and lets z stay at None, but no two may share a column: 1, 2 and None pass,
// while 1, 2 and 2 fail.
bool OvPageTaskScatteredDataLoad::IsParameterOK()
{
    if (m_nColumnCount <= 0)
        return false;
    const int x = CboXColumn->currentIndex(), y = CboYColumn->currentIndex(), z = CboZColumn->currentIndex();
    // The invalid value fills missing fields, so it must be a number.
    bool number = false;
    OvNumberField::Value(TxtInvalidValue, &number);
    return number && x > 0 && y > 0 && x != y && x != z && y != z;
}

bool OvPageTaskScatteredDataLoad::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskScatteredAttrLoaderParam*>(parameter);
    // Everything is checked before the first write, so a refused call leaves the parameter object
    // untouched.
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Scattered Data") : TxtObjName->text());
    param->m_listFiles.clear();
    for (int i = 0; i < ListFiles->count(); ++i)
        param->m_listFiles << ListFiles->item(i)->text();
    // Index 1 stands for the first column, so Column 4 becomes 3 and None becomes -1.
    param->m_nColumnX = CboXColumn->currentIndex() - 1;
    param->m_nColumnY = CboYColumn->currentIndex() - 1;
    param->m_nColumnZ = CboZColumn->currentIndex() - 1;
    param->m_vecDataColumns.clear();
    param->m_listDataNames.clear();
    for (int row = 0; row < tableDataColumn->rowCount(); ++row) {
        auto* chooser = qobject_cast<QComboBox*>(tableDataColumn->cellWidget(row, 1));
        QTableWidgetItem* name = tableDataColumn->item(row, 0);
        // Each row adds one entry to both lists, so a column and its name share the same position.
        // A row without a chooser still adds -1 to keep them aligned.
        param->m_vecDataColumns.push_back(chooser ? chooser->currentIndex() - 1 : -1);
        param->m_listDataNames << (name ? name->text() : QString());
    }
    param->m_nShortRowMode = radioDiscardRow->isChecked() ? 1 : radioUseInvalid->isChecked() ? 2 : 0;
    param->m_bCheckDuplication = ChkCheckCoordination->isChecked();
    param->m_dInvalidValue = OvNumberField::Value(TxtInvalidValue);
    // A number left in the disabled field is ignored while the box is unchecked, and an empty
    // field converts to 0.
    param->m_nSkipRows = ChkSkipLines->isChecked() ? TxtSkipLines->text().toLongLong() : 0;
    return true;
}
