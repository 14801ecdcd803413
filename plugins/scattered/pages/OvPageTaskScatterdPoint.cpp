/*
 * Collects what a loading task needs to read scattered points from text files: the file list, the
 * delimiters, the X, Y and Z columns and the checks. Selecting a file or changing a delimiter
 * leads to PreviewFile, which fills the table and offers the columns it found in the three combo
 * boxes. Paging goes through fillPreviewRows alone and leaves the column choice as it is.
 * m_nColumnCount links the two halves: it stays 0 until a preview succeeds, and IsParameterOK
 * refuses the page until then. GetPageParameters finally copies the controls into the task,
 * turning the numbers counted from 1 on the page into numbers counted from 0.
 */
#include "OvPageTaskScatterdPoint.h"

#include "OvEventsLog.h"
#include "OvFileDialogs.h"
#include "OvNumberField.h"
#include "OvPreviewRowPager.h"
#include "OvScatteredPreviewTable.h"
#include "OvScatteredTextReader.h"
#include "OvSpinBox.h"
#include "OvTaskScatteredLoaderParam.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleValidator>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>

#include <limits>

namespace {

// Puts a caption and a line filling the remaining width across the four columns of the page's
// grid. The layout is created without a parent because addLayout takes ownership of it.
QLabel* heading(const QString& text, QWidget* parent, QGridLayout* layout, int row)
{
    auto* box = new QHBoxLayout;
    auto* label = new QLabel(text, parent);
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    box->addWidget(label);
    box->addWidget(line, 1);
    layout->addLayout(box, row, 0, 1, 4);
    return label;
}

// Returns the widget with its own type, so creating, naming and assigning it fit in one statement.
template <class W>
W* named(W* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPageTaskScatterdPoint::OvPageTaskScatterdPoint(OvSheetTaskBaseDialog* sheet) : OvPageTaskWidgetBase(sheet)
{
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(QStringLiteral("OvPageTaskScatterdPoint"));
    resize(574, 600);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);

    grid->addWidget(new QLabel(tr("Object Name"), this), 0, 0);
    TxtObjName = named(new QLineEdit(QStringLiteral("Scattered Data"), this), "TxtObjName");
    TxtObjName->setMaximumWidth(200);
    grid->addWidget(TxtObjName, 0, 1, 1, 3);

    heading(tr("Add files to be loaded"), this, grid, 1);
    auto* files = new QGridLayout;
    ListFiles = named(new QListWidget(this), "ListFiles");
    ListFiles->setMaximumHeight(85);
    ListFiles->setSelectionMode(QAbstractItemView::SingleSelection);
    ListFiles->setSelectionBehavior(QAbstractItemView::SelectRows);
    files->addWidget(ListFiles, 0, 0, 3, 1);
    BtnAddFile = named(new QPushButton(tr("Add File..."), this), "BtnAddFile");
    BtnRemoveFile = named(new QPushButton(tr("Erase"), this), "BtnRemoveFile");
    BtnClearFiles = named(new QPushButton(tr("Clear"), this), "BtnClearFiles");
    files->addWidget(BtnAddFile, 0, 1);
    files->addWidget(BtnRemoveFile, 1, 1);
    files->addWidget(BtnClearFiles, 2, 1);
    grid->addLayout(files, 2, 0, 1, 4);

    heading(tr("Geometry and Name"), this, grid, 3);
    auto* columns = new QGridLayout;
    CboXColumn = named(new QComboBox(this), "CboXColumn");
    CboYColumn = named(new QComboBox(this), "CboYColumn");
    CboZColumn = named(new QComboBox(this), "CboZColumn");
    TxtNameX = named(new QLineEdit(QStringLiteral("X"), this), "TxtNameX");
    TxtNameY = named(new QLineEdit(QStringLiteral("Y"), this), "TxtNameY");
    TxtNameZ = named(new QLineEdit(QStringLiteral("Z"), this), "TxtNameZ");
    QComboBox* const boxes[] = {CboXColumn, CboYColumn, CboZColumn};
    QLineEdit* const names[] = {TxtNameX, TxtNameY, TxtNameZ};
    const char* const axes[] = {"X", "Y", "Z"};
    for (int a = 0; a < 3; ++a) {
        boxes[a]->setMinimumWidth(100);
        boxes[a]->setMaximumWidth(150);
        columns->addWidget(new QLabel(QLatin1String(axes[a]), this), 0, 2 * a);
        columns->addWidget(boxes[a], 0, 2 * a + 1);
        columns->addWidget(new QLabel(tr("%1 Name").arg(QLatin1String(axes[a])), this), 1, 2 * a);
        columns->addWidget(names[a], 1, 2 * a + 1);
    }
    grid->addLayout(columns, 4, 0, 1, 4);

    heading(tr("Delimiters"), this, grid, 5);
    ChkDelimTab = named(new QCheckBox(tr("Tab"), this), "ChkDelimTab");
    ChkDelimSemic = named(new QCheckBox(tr("Semicolon"), this), "ChkDelimSemic");
    ChkDelimComma = named(new QCheckBox(tr("Comma"), this), "ChkDelimComma");
    ChkDelimSpace = named(new QCheckBox(tr("Space"), this), "ChkDelimSpace");
    QCheckBox* const delimiters[] = {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace};
    // The boxes are ticked before their signals are connected further down, so no preview is
    // attempted while the page is being built.
    for (int d = 0; d < 4; ++d) {
        delimiters[d]->setChecked(true);
        grid->addWidget(delimiters[d], 6, d);
    }
    ChkDelimOther = named(new QCheckBox(tr("Other"), this), "ChkDelimOther");
    TxtOtherDelim = named(new QLineEdit(this), "TxtOtherDelim");
    TxtOtherDelim->setMaximumWidth(80);
    TxtOtherDelim->setEnabled(false);
    ChkDelimTrunc = named(new QCheckBox(tr("Truncate row head and tail spaces"), this), "ChkDelimTrunc");
    ChkDelimTrunc->setChecked(true);
    grid->addWidget(ChkDelimOther, 7, 0);
    grid->addWidget(TxtOtherDelim, 7, 1);
    grid->addWidget(ChkDelimTrunc, 7, 2, 1, 2);

    heading(tr("Checking"), this, grid, 8);
    grid->addWidget(new QLabel(tr("Start importing row at"), this), 9, 0);
    SpinStartRow = named(new OvSpinBox(this), "SpinStartRow");
    // Counted from 1 for the user; GetPageParameters subtracts 1.
    SpinStartRow->setRange(1, 100000);
    grid->addWidget(SpinStartRow, 9, 1);
    grid->addWidget(new QLabel(tr("Invalid value"), this), 9, 2);
    TxtInvalidValue = named(new QLineEdit(QStringLiteral("-9999.99"), this), "TxtInvalidValue");
    // Only numbers: a word would silently stand for 0 and drop every point at z = 0.
    auto* validator = new OvDoubleFieldValidator(TxtInvalidValue);
    TxtInvalidValue->setValidator(validator);
    grid->addWidget(TxtInvalidValue, 9, 3);
    ChkCheckCoordination = named(new QCheckBox(tr("Check coordinates duplication"), this), "ChkCheckCoordination");
    grid->addWidget(ChkCheckCoordination, 10, 0, 1, 4);

    heading(tr("Data Preview"), this, grid, 11);
    tableWidget = named(new QTableWidget(this), "tableWidget");
    tableWidget->setMinimumHeight(120);
    tableWidget->setMaximumHeight(500);
    grid->addWidget(tableWidget, 12, 0, 1, 4);
    auto* rows = new QHBoxLayout;
    rows->addWidget(new QLabel(tr("Max Display Rows"), this));
    // Read each time the preview is filled, so a new limit shows at the next fill.
    spinBoxDisplayRows = named(new OvSpinBox(this), "spinBoxDisplayRows");
    spinBoxDisplayRows->setRange(1, 2000);
    spinBoxDisplayRows->setSingleStep(20);
    spinBoxDisplayRows->setValue(100);
    rows->addWidget(spinBoxDisplayRows);
    rows->addStretch(1);
    BtnPrevRows = named(new QPushButton(tr("Previous"), this), "BtnPrevRows");
    BtnNextRows = named(new QPushButton(tr("Next"), this), "BtnNextRows");
    spinBoxScrollRow = named(new OvSpinBox(this), "spinBoxScrollRow");
    spinBoxScrollRow->setRange(1, 9999);
    spinBoxScrollRow->setSingleStep(100);
    spinBoxScrollRow->setValue(100);
    rows->addWidget(BtnPrevRows);
    rows->addWidget(BtnNextRows);
    rows->addWidget(spinBoxScrollRow);
    grid->addLayout(rows, 13, 0, 1, 4);
    // The pager gets the two buttons and the row box and reports through pageChanged. It must
    // exist before the file slots can run, since they reset it.
    m_pPager = new OvPreviewRowPager(BtnPrevRows, BtnNextRows, spinBoxScrollRow, this);

    connect(BtnAddFile, &QPushButton::pressed, this, &OvPageTaskScatterdPoint::slotAddFile);
    connect(BtnRemoveFile, &QPushButton::pressed, this, &OvPageTaskScatterdPoint::slotEraseFile);
    connect(BtnClearFiles, &QPushButton::pressed, this, &OvPageTaskScatterdPoint::slotClearFiles);
    connect(ListFiles, &QListWidget::itemSelectionChanged, this, &OvPageTaskScatterdPoint::slotCurFileChanged);
    for (QCheckBox* box : {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace, ChkDelimOther, ChkDelimTrunc})
        connect(box, &QCheckBox::stateChanged, this, &OvPageTaskScatterdPoint::slotUpdateDelimiters);
    // A ticked "Other" needs its text.
    connect(ChkDelimOther, &QCheckBox::toggled, TxtOtherDelim, &QLineEdit::setEnabled);
    // editingFinished carries no argument while the slot expects an int, so a lambda passes a
    // dummy the slot ignores.
    connect(TxtOtherDelim, &QLineEdit::editingFinished, this, [this] { slotUpdateDelimiters(0); });
    // Turning a page refills only the table. Going through PreviewFile would reset the pager to
    // the start and rebuild the column boxes.
    connect(m_pPager, &OvPreviewRowPager::pageChanged, this, [this] { fillPreviewRows(CurrentFileName()); });
}

OvPageTaskScatterdPoint::~OvPageTaskScatterdPoint() = default;

void OvPageTaskScatterdPoint::RefreshData()
{
}

QString OvPageTaskScatterdPoint::CurrentFileName() const
{
    QListWidgetItem* item = ListFiles->currentItem();
    return item ? item->text() : QString();
}

// Appends the readable files that are not listed yet and skips the others without a message. Paths
// are compared ignoring case, so data.txt and DATA.TXT in one folder count as one entry. Each path
// is added before the next is tested, so duplicates within the argument are caught too.
void OvPageTaskScatterdPoint::AddFiles(const QStringList& files)
{
    // Taken before files are added, to tell below whether the user already had a file selected.
    const int row = ListFiles->currentRow();
    for (const QString& path : files) {
        const QFileInfo info(path);
        if (!info.isFile() || !info.isReadable())
            continue;
        bool listed = false;
        for (int i = 0; i < ListFiles->count() && !listed; ++i)
            listed = ListFiles->item(i)->text().toUpper() == path.toUpper();
        if (listed)
            continue;
        ListFiles->addItem(path);
        // The first file in the list also names the object; files added after it leave the name
        // alone.
        if (ListFiles->count() == 1)
            TxtObjName->setText(info.completeBaseName());
    }
    QCoreApplication::processEvents();
    // Selecting the first row sets off slotCurFileChanged and so its preview. An existing
    // selection is kept, and no new preview is started for it.
    if (row < 0 && ListFiles->count() > 0)
        ListFiles->setCurrentRow(0);
}

void OvPageTaskScatterdPoint::slotAddFile()
{
    const QStringList files =
        GetOpenFileNames(nullptr, tr("Choose Scattered Points Files"),
                         tr("Text File(*.txt);;Data File(*.dat);;CSV File(*.csv);;any file(*.* *)"));
    if (!files.isEmpty())
        AddFiles(files);
}

void OvPageTaskScatterdPoint::slotEraseFile()
{
    const int row = ListFiles->currentRow();
    // takeItem hands the item over to the caller, so it has to be deleted here. Without a current
    // row nothing is removed.
    if (row >= 0)
        delete ListFiles->takeItem(row);
    if (ListFiles->count() == 1 && ListFiles->currentRow() == 0) {
        const QFileInfo info(ListFiles->item(0)->text());
        if (info.isFile() || !info.isReadable())
            TxtObjName->setText(info.completeBaseName());
    }
}

void OvPageTaskScatterdPoint::slotClearFiles()
{
    ListFiles->clear();
    tableWidget->setRowCount(0);
    m_pPager->Reset();
    // Makes IsParameterOK fail until another preview has counted columns. It also lets PreviewFile
    // propose columns 1, 2 and 3 again for the next file that has at least three.
    m_nColumnCount = 0;
    QCoreApplication::processEvents();
}

void OvPageTaskScatterdPoint::slotCurFileChanged()
{
    tableWidget->setRowCount(0);
    m_pPager->Reset();
    const QString name = CurrentFileName();
    if (name == m_strPreviewFile)
        return;
    PreviewFile(name);
    // Set even if the file could not be opened, so selecting the same name again does not bring
    // the error box back.
    m_strPreviewFile = name;
}

// Goes straight to PreviewFile, because the file name is unchanged and the name test in
// slotCurFileChanged would stop the new split.
void OvPageTaskScatterdPoint::slotUpdateDelimiters(int)
{
    PreviewFile(CurrentFileName());
}

// Shows a file from its first page and updates the column boxes. An empty name or a file that
// can't be opened leaves the column count and the boxes unchanged.
void OvPageTaskScatterdPoint::PreviewFile(const QString& fileName)
{
    tableWidget->setRowCount(0);
    m_pPager->Reset();
    if (fileName.isEmpty())
        return;
    const int widest = fillPreviewRows(fileName);
    if (widest < 0)
        return;
    const int old = m_nColumnCount;
    // A single file sets the count by itself, so it can shrink when delimiters change. With
    // several files the widest preview counts: after files of 3 and 5 columns it stays 5 when the
    // first is shown again.
    m_nColumnCount = ListFiles->count() == 1 ? widest : std::max(m_nColumnCount, widest);
    // Columns 1, 2 and 3 are proposed only when the count first reaches three. Going from 0 to 5
    // columns proposes them; with 5 already known, or a file of 2, the current choices are kept.
    // This needs the count from before the update, hence old.
    if (old > 2 || widest < 3) {
        FillColumnCombo(CboXColumn, CboXColumn->currentIndex());
        FillColumnCombo(CboYColumn, CboYColumn->currentIndex());
        FillColumnCombo(CboZColumn, CboZColumn->currentIndex());
    } else {
        FillColumnCombo(CboXColumn, 1);
        FillColumnCombo(CboYColumn, 2);
        FillColumnCombo(CboZColumn, 3);
    }
}

// Fills the table from the pager's current position and returns the column count PreviewFile works
// with, or -1 if the file can't be opened. Only the splitting options are passed to the reader;
// the start row and the invalid value are not.
int OvPageTaskScatterdPoint::fillPreviewRows(const QString& fileName)
{
    tableWidget->setRowCount(0);
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly)) {
        OvUiPrompts::Critical(this, QStringLiteral("Error!"), QStringLiteral("Fail to open file for reading!"),
                              QMessageBox::Ok);
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to open file [%1] for reading!").arg(fileName));
        return -1;
    }
    OvTaskScatteredLoaderParam param;
    param.m_bDelimTab = ChkDelimTab->isChecked();
    param.m_bDelimSemicolon = ChkDelimSemic->isChecked();
    param.m_bDelimComma = ChkDelimComma->isChecked();
    param.m_bDelimSpace = ChkDelimSpace->isChecked();
    param.m_bDelimOther = ChkDelimOther->isChecked();
    param.m_strDelimOther = TxtOtherDelim->text();
    param.m_bTrimRow = ChkDelimTrunc->isChecked();
    OvScatteredTextReader reader(param);
    // The pager, the fill and the end test share the file's read position, so their order matters:
    // move to the page's first row, read the rows, then ask whether data is left for a further
    // page.
    m_pPager->SkipToFirstRow(file);
    const int widest = OvFillScatteredPreview(file, reader, spinBoxDisplayRows->value(), tableWidget);
    m_pPager->SetShown(fileName, tableWidget->rowCount(), !file.atEnd(), tableWidget);
    return widest;
}

// Entry 0 is "None", so the index of a column entry equals its number. An index beyond the last
// column is cut back, 5 becoming 3 with three columns, and a negative one leaves nothing selected.
// Callers pass the box's own index, which is read before clear() discards it.
void OvPageTaskScatterdPoint::FillColumnCombo(QComboBox* box, int index)
{
    box->clear();
    box->addItem(QStringLiteral("None"));
    if (m_nColumnCount <= 0)
        return;
    for (int k = 1; k <= m_nColumnCount; ++k)
        box->addItem(QStringLiteral("Column %1").arg(k));
    box->setCurrentIndex(index < 0 ? -1 : std::min(m_nColumnCount, index));
}

// X and Y must each name a column, while Z may stay at "None". Since X and Y are above 0 at that
// point, comparing them with a Z of 0 can't fail. A missing column count is refused without a log
// entry.
bool OvPageTaskScatterdPoint::IsParameterOK()
{
    if (m_nColumnCount <= 0)
        return false;
    const int x = CboXColumn->currentIndex(), y = CboYColumn->currentIndex(), z = CboZColumn->currentIndex();
    if (x > 0 && y > 0 && x != y && x != z && y != z)
        return true;
    OutputEventsLog(OvEventsLog::eWarning, QStringLiteral("x, y or z geometry in the same column."));
    return false;
}

bool OvPageTaskScatterdPoint::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskScatteredLoaderParam*>(parameter);
    // Checked before anything is written, so a refused page leaves the task parameters as they
    // were.
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Scattered Data") : TxtObjName->text());
    // The parameter object may already hold files, and the list is meant to match the page, not to
    // grow.
    param->m_listFiles.clear();
    for (int i = 0; i < ListFiles->count(); ++i)
        param->m_listFiles << ListFiles->item(i)->text();
    param->m_bDelimTab = ChkDelimTab->isChecked();
    param->m_bDelimSemicolon = ChkDelimSemic->isChecked();
    param->m_bDelimComma = ChkDelimComma->isChecked();
    param->m_bDelimSpace = ChkDelimSpace->isChecked();
    param->m_bDelimOther = ChkDelimOther->isChecked();
    param->m_strDelimOther = TxtOtherDelim->text();
    param->m_bTrimRow = ChkDelimTrunc->isChecked();
    // The combo index counts "None" as 0, so "Column 3" becomes 2 and "None" becomes -1.
    param->m_nColumnX = CboXColumn->currentIndex() - 1;
    param->m_nColumnY = CboYColumn->currentIndex() - 1;
    param->m_nColumnZ = CboZColumn->currentIndex() - 1;
    param->m_bCheckDuplication = ChkCheckCoordination->isChecked();
    // An emptied box means no invalid value, not 0 (which would drop every point at z = 0).
    bool number = false;
    // The flag separates a box without a number from a typed 0. NaN equals no value, itself
    // included, so no coordinate can match it in an equality test.
    const double invalid = OvNumberField::Value(TxtInvalidValue, &number);
    param->m_dInvalidValue = number ? invalid : std::numeric_limits<double>::quiet_NaN();
    param->m_nStartRow = SpinStartRow->value() - 1;
    return true;
}
