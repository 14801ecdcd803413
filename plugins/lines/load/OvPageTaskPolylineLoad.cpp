/*
 * Lets the user pick a text file, see how its lines are cut into columns, and pass the choices to
 * the load task. A new file or a changed delimiter leads to UpdateDataPreview, which cuts the
 * first lines with OvPolylineTextReader, fills the table and refills the three column combos. The
 * column count it records is what IsParameterOK checks first, and GetPageParameters writes nothing
 * until that check passes. The combos count columns from 1, with 0 for "None", while the task
 * parameter counts from 0, with -1 for no column.
 */
#include "OvPageTaskPolylineLoad.h"

#include "OvEventsLog.h"
#include "OvFileDialogs.h"
#include "OvSpinBox.h"
#include "OvTaskPolylineLoaderParam.h"
#include "OvUiPrompts.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QTableWidget>

#include <algorithm>

namespace {

// Returns the widget itself, so that it can be named where it is created.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPageTaskPolylineLoad::OvPageTaskPolylineLoad(OvSheetTaskBaseDialog* dialog) : OvPageTaskWidgetBase(dialog)
{
    setObjectName(QStringLiteral("OvPageTaskPolylineClass"));
    resize(552, 517);
    auto* grid = new QGridLayout(this);
    int row = 0;
    // Moves row on through the reference, so what follows is placed below the title. The title
    // spans all six columns of the grid.
    const auto header = [this, grid, &row](const QString& text) {
        auto* line = new QHBoxLayout;
        line->addWidget(new QLabel(text, this));
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setFrameShadow(QFrame::Sunken);
        line->addWidget(rule, 1);
        grid->addLayout(line, row++, 0, 1, 6);
    };

    TxtObjName = named(new QLineEdit(tr("Polyline"), this), "TxtObjName");
    TxtObjName->setMaximumWidth(200);
    grid->addWidget(new QLabel(tr("Object Name"), this), row, 0);
    grid->addWidget(TxtObjName, row++, 1, 1, 2);

    header(tr("Add files to be loaded"));
    TxtFileName = named(new QLineEdit(this), "TxtFileName");
    BtnBrowse = named(new QPushButton(tr("Browse..."), this), "BtnBrowse");
    grid->addWidget(TxtFileName, row, 0, 1, 5);
    grid->addWidget(BtnBrowse, row++, 5);

    header(tr("Geometry"));
    CboXColumn = named(new QComboBox(this), "CboXColumn");
    CboYColumn = named(new QComboBox(this), "CboYColumn");
    CboZColumn = named(new QComboBox(this), "CboZColumn");
    // Label and combo share a pair of grid columns: i * 2 puts the labels in 0, 2 and 4, and the
    // combos in 1, 3 and 5.
    const std::pair<const char*, QComboBox*> combos[] = {{"X", CboXColumn}, {"Y", CboYColumn}, {"Z", CboZColumn}};
    for (int i = 0; i < 3; ++i) {
        combos[i].second->setMinimumWidth(100);
        combos[i].second->setMaximumWidth(150);
        grid->addWidget(new QLabel(tr(combos[i].first), this), row, i * 2);
        grid->addWidget(combos[i].second, row, i * 2 + 1);
    }
    ++row;

    header(tr("Delimiters"));
    ChkDelimTab = named(new QCheckBox(tr("Tab"), this), "ChkDelimTab");
    ChkDelimSemic = named(new QCheckBox(tr("Semicolon"), this), "ChkDelimSemic");
    ChkDelimComma = named(new QCheckBox(tr("Comma"), this), "ChkDelimComma");
    ChkDelimSpace = named(new QCheckBox(tr("Space"), this), "ChkDelimSpace");
    int column = 0;
    // With all four ticked the space wins as separator, so tabs, semicolons and commas are turned
    // into spaces and runs of them count as one.
    for (QCheckBox* box : {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace}) {
        box->setChecked(true);
        grid->addWidget(box, row, column++);
    }
    ++row;
    ChkDelimOther = named(new QCheckBox(tr("Other"), this), "ChkDelimOther");
    TxtOtherDelim = named(new QLineEdit(this), "TxtOtherDelim");
    TxtOtherDelim->setMinimumWidth(50);
    TxtOtherDelim->setMaximumWidth(80);
    // Matches the unticked "Other" box; the toggled connection below keeps the two in step from
    // then on.
    TxtOtherDelim->setEnabled(false);
    ChkDelimTrunc = named(new QCheckBox(tr("Truncate row head and tail spaces"), this), "ChkDelimTrunc");
    ChkDelimTrunc->setChecked(true);
    grid->addWidget(ChkDelimOther, row, 0);
    grid->addWidget(TxtOtherDelim, row, 1);
    grid->addWidget(ChkDelimTrunc, row++, 2, 1, 4);

    header(tr("Checking"));
    SpinStartRow = named(new OvSpinBox(this), "SpinStartRow");
    // Counts lines from 1 as the user sees them; GetPageParameters turns this into the number of
    // lines to pass over.
    SpinStartRow->setRange(1, 100000);
    SpinStartRow->setValue(1);
    grid->addWidget(new QLabel(tr("Start importing row at"), this), row, 0, 1, 2);
    grid->addWidget(SpinStartRow, row++, 2);

    header(tr("Data Preview"));
    tableWidget = named(new QTableWidget(this), "tableWidget");
    tableWidget->setMinimumHeight(120);
    tableWidget->setMaximumHeight(500);
    // Scrolling per item makes the scroll bar count rows instead of pixels, which slotPreviousRows
    // and slotNextRows rely on when they add or subtract a number of rows.
    tableWidget->setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    grid->addWidget(tableWidget, row++, 0, 1, 6);

    spinBoxDisplayRows = named(new OvSpinBox(this), "spinBoxDisplayRows");
    spinBoxDisplayRows->setRange(1, 2000);
    spinBoxDisplayRows->setSingleStep(20);
    spinBoxDisplayRows->setValue(100);
    BtnPrevRows = named(new QPushButton(tr("Previous"), this), "BtnPrevRows");
    BtnNextRows = named(new QPushButton(tr("Next"), this), "BtnNextRows");
    spinBoxScrollRow = named(new OvSpinBox(this), "spinBoxScrollRow");
    spinBoxScrollRow->setRange(1, 9999);
    spinBoxScrollRow->setSingleStep(100);
    spinBoxScrollRow->setValue(100);
    grid->addWidget(new QLabel(tr("Max Display Rows"), this), row, 0);
    grid->addWidget(spinBoxDisplayRows, row, 1);
    grid->addWidget(BtnPrevRows, row, 2);
    grid->addWidget(BtnNextRows, row, 3);
    grid->addWidget(spinBoxScrollRow, row, 4);

    connect(BtnBrowse, &QPushButton::released, this, &OvPageTaskPolylineLoad::slotBrowseFile);
    connect(TxtFileName, &QLineEdit::editingFinished, this, &OvPageTaskPolylineLoad::slotCurFileChanged);
    // Connected after the boxes got their first state, so setting up the page does not start a
    // preview.
    for (QCheckBox* box : {ChkDelimTab, ChkDelimSemic, ChkDelimComma, ChkDelimSpace, ChkDelimOther, ChkDelimTrunc})
        connect(box, &QCheckBox::stateChanged, this, &OvPageTaskPolylineLoad::slotUpdateDelimiters);
    connect(ChkDelimOther, &QCheckBox::toggled, TxtOtherDelim, &QLineEdit::setEnabled);
    // Waits until the text is complete, so that the file is not read again for every character
    // typed. The 0 only fills the state argument, which the slot ignores.
    connect(TxtOtherDelim, &QLineEdit::editingFinished, this, [this] { slotUpdateDelimiters(0); });
    connect(BtnPrevRows, &QPushButton::clicked, this, &OvPageTaskPolylineLoad::slotPreviousRows);
    connect(BtnNextRows, &QPushButton::clicked, this, &OvPageTaskPolylineLoad::slotNextRows);
}

OvPageTaskPolylineLoad::~OvPageTaskPolylineLoad() = default;

// Must carry the same choices that GetPageParameters writes to the task parameter. The reader
// builds its delimiters from that parameter, and a difference would make the preview show other
// columns than the load uses.
OvPolylineTextReader::Delimiters OvPageTaskPolylineLoad::delimiters() const
{
    OvPolylineTextReader::Delimiters d;
    d.tab = ChkDelimTab->isChecked();
    d.semicolon = ChkDelimSemic->isChecked();
    d.comma = ChkDelimComma->isChecked();
    d.space = ChkDelimSpace->isChecked();
    d.other = ChkDelimOther->isChecked();
    d.otherText = TxtOtherDelim->text();
    d.trim = ChkDelimTrunc->isChecked();
    return d;
}

// A cancelled dialog returns an empty name and changes nothing, and neither does choosing the file
// already shown. Setting the text from code does not emit editingFinished, so the preview is
// started here.
void OvPageTaskPolylineLoad::slotBrowseFile()
{
    const QString name =
        GetOpenFileName(nullptr, tr("Choose Scattered Points Files"),
                        tr("Text File(*.txt);;Data File(*.dat);;CSV File(*.csv);;any file(*.* *)"));
    if (name.isEmpty() || name == TxtFileName->text())
        return;
    TxtFileName->setText(name);
    UpdateDataPreview(name);
}

// A path that is not a readable file is passed over without a message, since it may still be
// incomplete.
void OvPageTaskPolylineLoad::slotCurFileChanged()
{
    const QFileInfo info(TxtFileName->text());
    if (!info.isFile() || !info.isReadable())
        return;
    // Drops only the last suffix: "survey.v2.txt" names the object "survey.v2".
    TxtObjName->setText(info.completeBaseName());
    UpdateDataPreview(TxtFileName->text());
}

// The state is not used because delimiters() reads all the boxes afresh. Without a file name the
// preview just clears the table.
void OvPageTaskPolylineLoad::slotUpdateDelimiters(int)
{
    UpdateDataPreview(TxtFileName->text());
}

// The scroll bar clamps the value to its range, so no check is needed at either end: from row 30,
// a step of 100 back stops at 0.
void OvPageTaskPolylineLoad::slotPreviousRows()
{
    QScrollBar* bar = tableWidget->verticalScrollBar();
    bar->setValue(bar->value() - spinBoxScrollRow->value());
}

void OvPageTaskPolylineLoad::slotNextRows()
{
    QScrollBar* bar = tableWidget->verticalScrollBar();
    bar->setValue(bar->value() + spinBoxScrollRow->value());
}

void OvPageTaskPolylineLoad::UpdateDataPreview(const QString& fileName)
{
    // Emptied before anything can fail, so that rows of an earlier file are not left standing
    // under a new name.
    tableWidget->setRowCount(0);
    if (fileName.isEmpty() || spinBoxDisplayRows->value() <= 0)
        return;
    QList<QStringList> rows;
    QString error;
    if (!OvPolylineTextReader::Preview(fileName, delimiters(), spinBoxDisplayRows->value(), rows, error)) {
        OvUiPrompts::Critical(this, tr("Error!"), tr("Fail to open file for reading!"), QMessageBox::Ok);
        OutputEventsLog(OvEventsLog::eCritical, tr("Fail to open file [%1] for reading!").arg(fileName));
        return;
    }
    // Lines may differ in their number of fields, so the widest one sets the columns of the table
    // and the choices in the combos.
    int widest = 0;
    for (const QStringList& fields : rows)
        widest = std::max(widest, int(fields.size()));
    tableWidget->setColumnCount(widest);
    tableWidget->setRowCount(rows.size());
    // Shorter lines leave their last cells without an item. The table takes ownership of the items
    // it is given.
    for (int r = 0; r < rows.size(); ++r) {
        for (int c = 0; c < rows[r].size(); ++c)
            tableWidget->setItem(r, c, new QTableWidgetItem(rows[r][c]));
    }
    const int old = m_nColumnCount;
    m_nColumnCount = widest;
    // Reaching three columns from fewer binds x, y and z to columns 1, 2 and 3; otherwise the
    // user's choices are kept. Going from 0 to 5 columns sets 1, 2, 3, and going on from 5 to 4
    // changes nothing.
    const bool first = old < 3 && widest >= 3;
    // The current index is read as an argument, before FillColumnCombo clears the combo and loses
    // it.
    FillColumnCombo(CboXColumn, first ? 1 : CboXColumn->currentIndex());
    FillColumnCombo(CboYColumn, first ? 2 : CboYColumn->currentIndex());
    FillColumnCombo(CboZColumn, first ? 3 : CboZColumn->currentIndex());
}

// "None" takes index 0, so that index i stands for column i.
void OvPageTaskPolylineLoad::FillColumnCombo(QComboBox* combo, int index)
{
    combo->clear();
    combo->addItem(QStringLiteral("None"));
    for (int i = 1; i <= m_nColumnCount; ++i)
        combo->addItem(QStringLiteral("Column %1").arg(i));
    // A choice beyond the last column falls back to that column: index 3 with two columns left
    // becomes 2. If y is there too, IsParameterOK refuses the pair. An index of -1 passes through
    // and leaves the combo without a choice.
    combo->setCurrentIndex(std::min(index, m_nColumnCount));
}

// Fails without a log entry while no preview has found a column.
bool OvPageTaskPolylineLoad::IsParameterOK()
{
    if (m_nColumnCount <= 0)
        return false;
    const int x = CboXColumn->currentIndex();
    const int y = CboYColumn->currentIndex();
    const int z = CboZColumn->currentIndex();
    // A combo without a choice binds no column, like "None": x and y need one each. A z on
    // the column of x or y would read a coordinate as a value.
    const bool zApart = z <= 0 || (z != x && z != y);
    // Columns 1, 2 and 3 pass, and so do 1, 2 and "None"; 1, 2 and 2 do not.
    if (x != y && x > 0 && y > 0 && zApart)
        return true;
    OutputEventsLog(OvEventsLog::eWarning, tr("x, y or z geometry in the same column."));
    return false;
}

// Returns false for a parameter of another type or for choices that fail the check, and in both
// cases leaves the parameter untouched.
bool OvPageTaskPolylineLoad::GetPageParameters(OvTaskParameter* parameter)
{
    auto* param = dynamic_cast<OvTaskPolylineLoaderParam*>(parameter);
    if (!param || !IsParameterOK())
        return false;
    param->SetName(TxtObjName->text().isEmpty() ? QStringLiteral("Scattered Data") : TxtObjName->text());
    param->m_strFileName = TxtFileName->text();
    param->m_bTab = ChkDelimTab->isChecked();
    param->m_bSemicolon = ChkDelimSemic->isChecked();
    param->m_bComma = ChkDelimComma->isChecked();
    param->m_bSpace = ChkDelimSpace->isChecked();
    param->m_bOther = ChkDelimOther->isChecked();
    param->m_strOther = TxtOtherDelim->text();
    param->m_bTrim = ChkDelimTrunc->isChecked();
    // From the combo's count to the reader's: "Column 1" becomes 0. IsParameterOK has made sure
    // that x and y are at least 1, so neither turns negative.
    param->m_nXColumn = CboXColumn->currentIndex() - 1;
    param->m_nYColumn = CboYColumn->currentIndex() - 1;
    // "None" gives -1, and a combo without a choice would give -2; the max makes both -1, which
    // the reader takes as no z column.
    param->m_nZColumn = std::max(CboZColumn->currentIndex() - 1, -1);
    // Start row 1 passes over no line, and start row 5 passes over the first four.
    param->m_nStartRow = qint64(SpinStartRow->value()) - 1;
    return true;
}

void OvPageTaskPolylineLoad::RefreshData()
{
}
